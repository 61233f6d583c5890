#pragma once
// The engine's scene state behind the static APIs: loaded scenes, the life-cycle queues
// and the destroy queue. One World exists while an App runs. Engine-internal.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

struct World {
    World();
    ~World();
    static World& get(); // the running app's world; throws when there is none
    static World* current();

    // Scenes
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active, persistent;
    std::string pendingLoad;
    Event<const Scene&> sceneLoaded;
    std::function<void()> onSceneLoadStarting; // the app checkpoints the preference store here
    bool RunPendingLoad();                     // frame step 1

    // Life cycle
    int buildDepth = 0;
    std::vector<Ref<GameObject>> built;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Behaviour*> updaters, lateUpdaters;
    void Refresh(GameObject& go); // wake/enable/disable a subtree after a change
    void RefreshComponent(Behaviour& b, bool objectActive);
    void EndBuild();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    // Destruction
    std::vector<Ref<GameObject>> destroyQueue;
    struct Delayed {
        double at;
        Ref<GameObject> object;
    };
    std::vector<Delayed> delayed;
    void QueueDestroy(GameObject& go);
    void RunDelayedDestroys();
    void RunDestroyQueue();
    void DestroyNow(GameObject& go);
    void KeepAcrossLoads(GameObject& go);

    // Named templates
    std::map<std::string, Template, std::less<>> resources;

    // The ui's layouts rebuild nothing (LayoutRebuilder::SetSuspended).
    bool layoutSuspended = false;

    // Components kept track of by class (detail::ComponentClass), once someone asked for them.
    const std::vector<Behaviour*>& Follow(uint32_t componentClass);
    void Added(Behaviour& component, uint32_t componentClass);
    void Removed(Behaviour& component, uint32_t componentClass);

private:
    struct Followed {
        bool on = false;
        std::vector<Behaviour*> components;
    };
    std::vector<Followed> followed_;
    void unregister(Behaviour& b);
    void disableTree(GameObject& go);
    void destroyCallbacks(GameObject& go);
    static void compact(std::vector<Behaviour*>& list, bool late);
};

// Calls a game callback, logging anything it lets escape instead of stopping the frame.
template <class F>
void Guarded(const char* what, F&& f);

} // namespace engine

#include "engine/core/Debug.h"

namespace engine {
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Report::Error(std::string("Exception in ") + what + ": " + e.what());
    } catch (...) {
        Report::Error(std::string("Exception in ") + what);
    }
}
} // namespace engine
