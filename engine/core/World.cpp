/*
 * Drives components through their life and swaps scenes. RefreshComponent decides when one wakes,
 * goes live or goes quiet; a component live for the first time waits in pendingStart until
 * RunStarts calls Start and gives it a slot in the update lists. Objects made while buildDepth is
 * above zero are woken by the outermost EndBuild, so a scene or template is whole before its first
 * Awake. Destruction runs its callbacks over the whole subtree before memory is freed. Component
 * callbacks go through Guarded, so one that throws is logged and the rest still run.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Changes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* g_world = nullptr;
} // namespace

World::World()
    : active(std::make_unique<Scene>("")), persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    g_world = this;
}

World::~World() {
    // Tear down with callbacks, as a scene unload would, then free.
    for (Scene* s : {active.get(), persistent.get()})
        while (s->rootCount() > 0)
            DestroyNow(s->root(s->rootCount() - 1));
    // Cleared last, so that callbacks of the teardown above can still reach World::get().
    if (g_world == this) g_world = nullptr;
}

World* World::current() {
    return g_world;
}
World& World::get() {
    if (!g_world) throw std::logic_error("no engine app is running");
    return *g_world;
}

// Life cycle -------------------------------------------------------------------------------

void World::RefreshComponent(Behaviour& b, bool objectActive) {
    if (!b.alive()) return;
    Changes::Mark(); // a component came, went, or its object's activity changed
    // Awake comes once, the first time the object is active, even if the component itself is
    // disabled. The flag is set before the call, so a refresh from inside Awake cannot run it
    // again.
    if (objectActive && !b.awoken_) {
        b.awoken_ = true;
        Guarded("Awake", [&] { b.Awake(); });
        objectActive = b.gameObject().activeInHierarchy(); // Awake may deactivate its object
    }
    bool live = objectActive && b.enabled_ && !b.gameObject().destroyQueued_;
    // Only a change of state goes further, which makes repeated refreshes harmless. live_ is
    // stored before the callbacks for the same reason: a nested refresh compares against the new
    // state.
    if (live == b.live_) return;
    b.live_ = live;
    if (live) {
        Guarded("OnEnable", [&] { b.OnEnable(); });
        // A component that has not started gets no update slot yet. One switched off and on again
        // before its Start is queued twice, and RunStarts drops the second entry by started_.
        if (!b.started_)
            pendingStart.emplace_back(b);
        else {
            if (b.wantsUpdate_) b.updateSlot_ = int32_t(updaters.size()), updaters.push_back(&b);
            if (b.wantsLateUpdate_) b.lateSlot_ = int32_t(lateUpdaters.size()), lateUpdaters.push_back(&b);
        }
    } else {
        // The slot is given up before OnDisable runs, so a throwing callback cannot leave the
        // component in the update lists.
        unregister(b);
        b.cancelTasks(false);
        Guarded("OnDisable", [&] { b.OnDisable(); });
    }
}

void World::Refresh(GameObject& go) {
    GameObject::hierarchyChanged(); // called for every move in the hierarchy
    if (go.building_) return;
    Changes::Mark();
    bool objectActive = go.activeInHierarchy();
    // Walks by index and reads the size again each time, because a callback may add components and
    // move the vector.
    for (size_t i = 0; i < go.components_.size(); ++i)
        RefreshComponent(*go.components_[i], objectActive);
    for (int i = 0; i < go.transform().childCount(); ++i)
        Refresh(go.transform().GetChild(i)->gameObject());
}

void World::EndBuild() {
    // Builds nest. With buildDepth at 2 the inner call brings it to 1 and returns; the outer one
    // brings it to 0 and wakes everything.
    if (--buildDepth > 0) return;
    // Taken out first, because an Awake below may start a build of its own and fill the list
    // again.
    auto made = std::move(built);
    built.clear();
    // Every flag is cleared before any callback runs. Otherwise Refresh would still skip an object
    // of this build that an earlier Awake had just changed.
    for (auto& r : made)
        if (auto* go = r.get()) go->building_ = false;
    for (auto& r : made)
        if (auto* go = r.get()) {
            bool objectActive = go->activeInHierarchy();
            for (size_t i = 0; i < go->components_.size(); ++i)
                RefreshComponent(*go->components_[i], objectActive);
        }
}

// Leaves a null in the list instead of erasing, so the indexes of a running update loop and the
// slots of other components stay right. compact closes the gaps afterwards.
void World::unregister(Behaviour& b) {
    if (b.updateSlot_ >= 0) updaters[size_t(b.updateSlot_)] = nullptr, b.updateSlot_ = -1;
    if (b.lateSlot_ >= 0) lateUpdaters[size_t(b.lateSlot_)] = nullptr, b.lateSlot_ = -1;
}

void World::RunStarts() {
    // Components that go live during these Starts land in the emptied queue and wait for the next
    // call.
    auto starting = std::move(pendingStart);
    pendingStart.clear();
    for (auto& r : starting) {
        Behaviour* b = r.get();
        // Passes over entries that were destroyed, disabled since, or already started. A disabled
        // one isn't lost: started_ is still false, so going live queues it again.
        if (!b || !b->live_ || b->started_) continue;
        b->started_ = true;
        Guarded("Start", [&] { b->Start(); });
        if (!b->live_) continue; // Start may disable it
        if (b->wantsUpdate_) b->updateSlot_ = int32_t(updaters.size()), updaters.push_back(b);
        if (b->wantsLateUpdate_) b->lateSlot_ = int32_t(lateUpdaters.size()), lateUpdaters.push_back(b);
    }
}

// Closes the gaps and renumbers the slots together: A, null, C becomes A in slot 0 and C in slot
// 1. A slot left at its old number would make unregister clear another component's entry.
void World::compact(std::vector<Behaviour*>& list, bool late) {
    size_t out = 0;
    for (Behaviour* b : list)
        if (b) {
            (late ? b->lateSlot_ : b->updateSlot_) = int32_t(out);
            list[out++] = b;
        }
    list.resize(out);
}

void World::RunUpdates() {
    // The count is fixed up front, so a component added during the loop gets its first Update in
    // the next call.
    size_t n = updaters.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updaters[i];
        if (!b) continue;
        Guarded("Update", [&] { b->Update(); });
        // Drops a component that does not want updates once its call is over. The comparison
        // passes over one that gave up its slot during the call.
        if (!b->wantsUpdate_ && updaters[i] == b) updaters[i] = nullptr, b->updateSlot_ = -1;
    }
    compact(updaters, false);
}

void World::RunLateUpdates() {
    size_t n = lateUpdaters.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = lateUpdaters[i];
        if (!b) continue;
        Guarded("LateUpdate", [&] { b->LateUpdate(); });
        if (!b->wantsLateUpdate_ && lateUpdaters[i] == b) lateUpdaters[i] = nullptr, b->lateSlot_ = -1;
    }
    compact(lateUpdaters, true);
}

// Destruction ------------------------------------------------------------------------------

void World::QueueDestroy(GameObject& go) {
    if (go.destroyQueued_) return;
    // The flag counts at once: RefreshComponent no longer lets the object's components go live,
    // though the callbacks and the freeing wait for RunDestroyQueue.
    go.destroyQueued_ = true;
    GameObject::hierarchyChanged();
    destroyQueue.emplace_back(go);
}

void World::RunDelayedDestroys() {
    double now = Time::time();
    // Clearing the reference marks an entry as handed over. The erase below then removes it
    // together with entries whose object is already gone.
    for (auto& d : delayed)
        if (d.at <= now + 1e-9)
            if (auto* go = d.object.get()) QueueDestroy(*go), d.object = nullptr;
    std::erase_if(delayed, [](const Delayed& d) { return !d.object; });
}

void World::RunDestroyQueue() {
    // Goes round again because OnDestroy may queue further objects. One freed earlier along with
    // its parent reads null and is passed over.
    while (!destroyQueue.empty()) {
        auto batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& r : batch)
            if (auto* go = r.get()) DestroyNow(*go);
    }
}

// Covers the whole subtree before destroyCallbacks starts, so no OnDestroy runs while a component
// below is still live.
void World::disableTree(GameObject& go) {
    for (auto& c : go.components_)
        if (c->live_) {
            c->live_ = false;
            unregister(*c);
            Guarded("OnDisable", [&] { c->OnDisable(); });
        }
    for (int i = 0; i < go.transform().childCount(); ++i)
        disableTree(go.transform().GetChild(i)->gameObject());
}

void World::destroyCallbacks(GameObject& go) {
    // A component whose object was never active had no Awake, and so gets no OnDestroy either.
    for (auto& c : go.components_)
        if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    for (int i = 0; i < go.transform().childCount(); ++i)
        destroyCallbacks(go.transform().GetChild(i)->gameObject());
}

void World::DestroyNow(GameObject& go) {
    Changes::Mark();
    // Set here too, since scene loads and the World's own teardown come in without QueueDestroy.
    go.destroyQueued_ = true;
    GameObject::hierarchyChanged();
    disableTree(go);
    destroyCallbacks(go);
    // Take the object out of its parent or scene; freeing it frees the subtree, and every
    // Ref to any of it reads null from here on.
    Transform* parent = go.transform().parent();
    auto& list = parent ? parent->children_ : go.scene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &go; });
    if (it == list.end()) return;
    // Held until the list is closed up and the parent has been told, so OnChildrenChanged sees the
    // children without this object.
    auto doomed = std::move(*it);
    list.erase(it);
    if (parent) parent->OnChildrenChanged();
    doomed.reset();
}

void World::KeepAcrossLoads(GameObject& object) {
    // The whole tree moves, even when the object asked for is deep inside it, because only roots
    // belong to a scene directly.
    GameObject& root = object.transform().root()->gameObject();
    Scene* from = root.scene_;
    if (from == persistent.get()) return;
    GameObject::hierarchyChanged();
    auto it =
        std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == &root; });
    persistent->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    root.scene_ = persistent.get();
}

// Components by class -------------------------------------------------------------------------

const std::vector<Behaviour*>& World::Follow(uint32_t componentClass) {
    if (componentClass >= followed_.size()) followed_.resize(componentClass + 1);
    Followed& f = followed_[componentClass];
    // The first request for a class pays for a walk over both scenes; after that Added and Removed
    // keep the list current. The list sits inside followed_, so a later Follow of a higher class
    // number may move it: use the reference at once.
    if (f.on) return f.components;
    f.on = true;
    struct Walk {
        uint32_t cls;
        std::vector<Behaviour*>& out;
        void operator()(GameObject& go) const {
            for (size_t i = 0; i < go.components_.size(); ++i)
                if (go.classes_[i] == cls) out.push_back(go.components_[i].get());
            for (int i = 0; i < go.transform().childCount(); ++i)
                (*this)(go.transform().GetChild(i)->gameObject());
        }
    } walk{componentClass, f.components};
    for (Scene* s : {active.get(), persistent.get()})
        for (int i = 0; i < s->rootCount(); ++i)
            walk(s->root(i));
    return f.components;
}

void World::Added(Behaviour& component, uint32_t componentClass) {
    // Nothing is noted for a class nobody has asked for; the walk in Follow finds such components
    // later.
    if (componentClass < followed_.size() && followed_[componentClass].on)
        followed_[componentClass].components.push_back(&component);
}

void World::Removed(Behaviour& component, uint32_t componentClass) {
    if (componentClass >= followed_.size() || !followed_[componentClass].on) return;
    auto& list = followed_[componentClass].components;
    auto it = std::find(list.begin(), list.end(), &component);
    if (it == list.end()) return;
    *it = list.back();
    // The last entry fills the gap, so order is not kept: removing A from A B C leaves C B.
    list.pop_back();
}

const std::vector<Behaviour*>& GameObject::componentsOfClass(uint32_t componentClass) {
    return World::get().Follow(componentClass);
}

// Scenes -----------------------------------------------------------------------------------

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

bool World::RunPendingLoad() {
    if (pendingLoad.empty()) return false;
    // Emptied before the load, so a LoadScene called from a callback or the builder stays pending
    // for the next call.
    std::string name = std::exchange(pendingLoad, {});
    auto it = builders.find(name);
    if (onSceneLoadStarting) onSceneLoadStarting();
    while (active->rootCount() > 0)
        DestroyNow(active->root(active->rootCount() - 1));
    // Clears what the callbacks above queued before the new scene exists.
    RunDestroyQueue();
    delayed.clear();
    active = std::make_unique<Scene>(name);
    GameObject::hierarchyChanged();
    // Holds back every Awake until the builder is done. Listeners of sceneLoaded therefore run
    // after Awake and OnEnable, while Start still waits for RunStarts.
    ++buildDepth;
    Guarded("the scene builder", [&] { it->second(); });
    EndBuild();
    sceneLoaded.Invoke(*active);
    return true;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    World::get().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return World::get().builders.contains(name);
}

void SceneManager::LoadScene(std::string_view name) {
    World& w = World::get();
    if (!w.builders.contains(name)) {
        Report::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    // Only notes the name; the swap happens in RunPendingLoad. A second call before then replaces
    // the first.
    w.pendingLoad = std::string(name);
}

const Scene& SceneManager::GetActiveScene() {
    return *World::get().active;
}
Event<const Scene&>& SceneManager::sceneLoaded() {
    return World::get().sceneLoaded;
}

// Templates --------------------------------------------------------------------------------

void BuildDeferred(const std::function<void()>& build) {
    World& w = World::get();
    ++w.buildDepth;
    Guarded("a builder", build);
    // Reached even when the builder throws, because Guarded catches it. Without that buildDepth
    // would stay raised and nothing built later would wake.
    w.EndBuild();
}

GameObject* Instantiate(const Template& prefab, Transform* parent) {
    if (!prefab) {
        Report::Error("Instantiate: the template is empty");
        return nullptr;
    }
    // As BuildDeferred, without wrapping the build in a function object for every copy.
    World& w = World::get();
    GameObject* made = nullptr;
    ++w.buildDepth;
    Guarded("a builder", [&] {
        made = &GameObject::Create(prefab.name() + "(Clone)", parent);
        prefab.buildInto(*made);
    });
    w.EndBuild();
    // If the template's builder throws partway, the unfinished copy is still returned; null means
    // it was never created.
    return made;
}

void Resources::Register(Template prefab) {
    // Copied out first, because the move below empties the template it comes from.
    std::string name = prefab.name();
    World::get().resources[name] = std::move(prefab);
}

const Template* Resources::Load(std::string_view name) {
    auto& r = World::get().resources;
    auto it = r.find(name);
    if (it == r.end()) {
        Report::Error("Resources.Load: no template named '" + std::string(name) + "'");
        return nullptr;
    }
    // Points into the map, whose entries stay in place as others are added; Clear ends its life.
    return &it->second;
}

void Resources::Clear() {
    World::get().resources.clear();
}

} // namespace engine
