/*
 * Builds and tears down the object tree and keeps the world told of its components. Ownership runs
 * downwards: a scene holds its root objects, a parent transform holds its children, and an object
 * holds its components, so dropping one owner destroys all below it. Changes to the tree move a
 * shared version number, which is what lets the answer of activeInHierarchy be kept between calls.
 */
#include "engine/core/GameObject.h"

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// The numbers run from 0 without gaps, so ComponentCast can use them as indexes into its offsets
// array.
uint32_t detail::NextComponentClass() {
    static uint32_t next = 0;
    return next++;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    transform_ = std::make_unique<RectTransform>(*this);
}

GameObject::~GameObject() {
    markDestroyed();
    // Children first, then this object's own components and transform.
    transform_->children_.clear();
    // The world hears of each component while it still exists; components_ and classes_ run in
    // parallel, so one index serves both.
    if (World* w = World::current())
        for (size_t i = 0; i < components_.size(); ++i)
            w->Removed(*components_[i], classes_[i]);
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World& w = World::get();
    hierarchyChanged();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject& ref = *go;
    // While a builder runs, the object is only noted in `built`, and attach holds back the refresh
    // of its components until building_ is off.
    if (w.buildDepth > 0) {
        ref.building_ = true;
        w.built.emplace_back(ref);
    }
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(std::move(go));
        parent->OnChildrenChanged();
    } else {
        // Only a root stores its scene, so scene() climbs to the root to read it. A root needs an
        // active scene; a child does not.
        ref.scene_ = w.active.get();
        w.active->roots_.push_back(std::move(go));
    }
    return ref;
}

// The cast is unchecked and holds because the constructor makes a RectTransform for every object.
RectTransform& GameObject::rectTransform() const {
    return static_cast<RectTransform&>(*transform_);
}

Scene* GameObject::scene() const {
    const Transform* t = transform_.get();
    while (t->parent())
        t = t->parent();
    return t->gameObject().scene_;
}

bool GameObject::activeInHierarchy() const {
    // Asked many times a frame; any change of an activity flag or a parent moves the version.
    if (activeVersion_ == hierarchyVersion_) return activeInHierarchy_;
    bool active = true;
    // Stops at the first inactive object on the way up, since one is enough to switch off all
    // below it.
    for (const Transform* t = transform_.get(); t && active; t = t->parent())
        active = t->gameObject().activeSelf_;
    activeInHierarchy_ = active;
    activeVersion_ = hierarchyVersion_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The flag and the version change before the calls below, so activeInHierarchy asked from
    // within them works out the new state.
    hierarchyChanged();
    if (Transform* p = transform_->parent()) p->OnChildrenChanged();
    if (auto* w = World::current()) w->Refresh(*this);
}

void GameObject::attach(std::unique_ptr<Behaviour> component, uint32_t componentClass) {
    // The owner is set before the world hears of the component, which may then be asked for its
    // object.
    component->gameObject_ = this;
    hierarchyChanged();
    Behaviour& b = *component;
    if (components_.empty()) { // most objects have a few components: one allocation each
        components_.reserve(4);
        classes_.reserve(4);
    }
    components_.push_back(std::move(component));
    classes_.push_back(componentClass);
    if (World* w = World::current()) w->Added(b, componentClass);
    if (!building_)
        if (auto* w = World::current()) w->RefreshComponent(b, activeInHierarchy());
}

void GameObject::BroadcastMessage(std::string_view message) {
    if (!activeInHierarchy()) return;
    // The size is read again on each pass, so a component added by a handler is reached too. Each
    // child checks its activity anew, so a handler that deactivates this object also stops the
    // message from going further down.
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->isActiveAndEnabled()) components_[i]->HandleMessage(message);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject().BroadcastMessage(message);
}

namespace {
template <class F>
GameObject* visitActive(GameObject& go, F& match) {
    // activeSelf is enough here: the walk starts at a root and never goes below an inactive
    // object.
    if (!go.activeSelf()) return nullptr;
    if (match(go)) return &go;
    for (int i = 0; i < go.transform().childCount(); ++i)
        if (auto* hit = visitActive(go.transform().GetChild(i)->gameObject(), match)) return hit;
    return nullptr;
}

template <class F>
GameObject* searchScenes(F match) {
    World& w = World::get();
    for (Scene* s : {w.active.get(), w.persistent.get()})
        for (int i = 0; s && i < s->rootCount(); ++i)
            if (auto* hit = visitActive(s->root(i), match)) return hit;
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return searchScenes([&](GameObject& go) { return go.name() == name; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    searchScenes([&](GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(&go);
        // Never reporting a match keeps the walk going through every active object.
        return false;
    });
    return out;
}

void Destroy(GameObject* object, float delay) {
    if (!object || !object->alive()) return;
    World& w = World::get();
    // With a game time of 12 and a delay of 1.5 the object falls due at 13.5; a zero or negative
    // delay queues it at once.
    if (delay > 0)
        w.delayed.push_back({Time::time() + delay, Ref<GameObject>(object)});
    else
        w.QueueDestroy(*object);
}

void DontDestroyOnLoad(GameObject& object) {
    World::get().KeepAcrossLoads(object);
}

} // namespace engine
