#pragma once
// An object of the scene: a name, a tag, an active flag, one transform and its components.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class RectTransform;
class Scene;

namespace detail {
// How components are found by type and by class: after the class.
uint32_t NextComponentClass();
template <class T>
uint32_t ComponentClass();
template <class T>
class ComponentCast;
template <class T>
class ComponentList;
} // namespace detail

class GameObject : public Object {
public:
    // A new object under `parent`, or a root of the active scene. Every transform is a
    // RectTransform, so any object can take part in the user interface.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    RectTransform& rectTransform() const;
    Scene* scene() const;

    // Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), detail::ComponentClass<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (T* t = GetComponentAt<T>(i)) return t;
        return nullptr;
    }
    // Component `index` of components() as a T, or null when it is none.
    template <class T>
    T* GetComponentAt(size_t index) const {
        return detail::ComponentCast<T>::From(components_[index].get(), classes_[index]);
    }
    // The first component made as a T itself, not as a class derived from it.
    template <class T>
    T* GetComponentOfClass() const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (classes_[i] == detail::ComponentClass<T>()) return static_cast<T*>(components_[i].get());
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // Delivers a named message to every active component of this object and the ones below it.
    void BroadcastMessage(std::string_view message);

    // Searches among active objects of every loaded scene.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Every live component made as a T itself, in every scene, active or not, in no set order.
    // The first call for a T searches the scenes; from then on the running app keeps the list
    // as components are added and destroyed, so a search asked every frame costs nothing.
    template <class T>
    static detail::ComponentList<T> FindComponentsOfClass() {
        return detail::ComponentList<T>(componentsOfClass(detail::ComponentClass<T>()));
    }

    bool destroyRequested() const { return destroyQueued_; }

    // Changes whenever an object is made, destroyed or queued for destruction, moves in the
    // hierarchy, is activated or deactivated, or gains a component, and never comes back to an
    // earlier value: a search of the hierarchy may keep its answer while it stays the same.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
    friend class Transform;
    friend class Behaviour;
    friend class SceneManager;
    friend struct World;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Behaviour> component, uint32_t componentClass);
    static void hierarchyChanged() { ++hierarchyVersion_; }
    static const std::vector<Behaviour*>& componentsOfClass(uint32_t componentClass);

    static inline uint64_t hierarchyVersion_ = 0;

    std::string name_, tag_ = "Untagged";
    bool activeSelf_ = true;
    bool building_ = false; // made by a scene or template builder that has not finished
    bool destroyQueued_ = false;
    mutable bool activeInHierarchy_ = false; // as last worked out,
    mutable uint64_t activeVersion_ = ~0ull; // at this hierarchyVersion
    Scene* scene_ = nullptr;                 // for roots; children belong to their root's scene
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    std::vector<uint32_t> classes_; // of each component, by detail::ComponentClass
};

// Destroys the object at the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0);
inline void Destroy(GameObject& object, float delay = 0) {
    Destroy(&object, delay);
}
// Keeps a root object (and everything below it) across scene loads.
void DontDestroyOnLoad(GameObject& object);

namespace detail {
// Components are looked up by type many times a frame. Each class of component gets a number
// when it is first added, and each type looked for keeps, by that number, where the type sits
// in such a component (learnt once with dynamic_cast; it is the same for every object of one
// class): a lookup reads an array instead of walking the class hierarchy and comparing names.
template <class T>
uint32_t ComponentClass() {
    static const uint32_t id = NextComponentClass();
    return id;
}

template <class T>
class ComponentCast {
public:
    static T* From(Behaviour* component, uint32_t componentClass) {
        if (componentClass < offsets_.size()) {
            int32_t offset = offsets_[componentClass];
            if (offset == kNotA) return nullptr;
            if (offset != kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
        }
        return learn(component, componentClass);
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN, kNotA = INT32_MAX;
    static T* learn(Behaviour* component, uint32_t componentClass) {
        T* cast = dynamic_cast<T*>(component);
        if (componentClass >= offsets_.size()) offsets_.resize(componentClass + 1, kUnknown);
        offsets_[componentClass] =
            cast ? int32_t(reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component))
                 : kNotA;
        return cast;
    }
    static inline std::vector<int32_t> offsets_;
};

// A view of components all made as a T, for reading in a loop.
template <class T>
class ComponentList {
public:
    explicit ComponentList(const std::vector<Behaviour*>& list) : list_(list) {}
    size_t size() const { return list_.size(); }
    T* operator[](size_t i) const { return static_cast<T*>(list_[i]); }
    struct iterator {
        std::vector<Behaviour*>::const_iterator at;
        T* operator*() const { return static_cast<T*>(*at); }
        iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at != other.at; }
    };
    iterator begin() const { return {list_.begin()}; }
    iterator end() const { return {list_.end()}; }

private:
    const std::vector<Behaviour*>& list_;
};
} // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (auto* t = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (size_t i = 0; i < components_.size(); ++i)
        if (T* t = GetComponentAt<T>(i)) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i) {
        auto more = transform_->GetChild(i)->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
