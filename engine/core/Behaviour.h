#pragma once
// A component: game code derives from Behaviour and overrides the life-cycle calls it needs.
//
// Awake and OnEnable run when an active object is created (after its builder has set it up)
// or first activated; Start runs before the first Update; OnDisable when the component or
// its object stops being active; OnDestroy when the object is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
struct Task;
}

class Behaviour : public Object {
public:
    Behaviour();
    ~Behaviour() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    RectTransform& rectTransform() const { return gameObject_->rectTransform(); }
    const std::string& name() const { return gameObject_->name(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Timed sequences tied to this component: they end when its object is destroyed or
    // deactivated.
    using CoroutineId = uint64_t;
    CoroutineId StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    // A call after `seconds` of game time; CancelInvoke drops every pending one.
    void Invoke(std::function<void()> call, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // A handler for BroadcastMessage(message).
    void OnMessage(std::string message, std::function<void()> handler);
    bool HandleMessage(std::string_view message);

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }

    // Engine side.
    void ReleaseTask(detail::Task& task);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the frame loop that the component has no per-frame work.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend struct World;
    void cancelTasks(bool invokes);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false, started_ = false, live_ = false;
    bool wantsUpdate_ = true, wantsLateUpdate_ = true;
    int32_t updateSlot_ = -1, lateSlot_ = -1;
    std::vector<std::unique_ptr<detail::Task>> tasks_;
    uint64_t nextTaskId_ = 0;
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

} // namespace engine
