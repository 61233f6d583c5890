#pragma once
// An object of the scene: a name, a tag, an active flag, one transform and its components.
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
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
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
    void attach(std::unique_ptr<Behaviour> component);
    static void hierarchyChanged() { ++hierarchyVersion_; }

    static inline uint64_t hierarchyVersion_ = 0;

    std::string name_, tag_ = "Untagged";
    bool activeSelf_ = true;
    bool building_ = false; // made by a scene or template builder that has not finished
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr; // for roots; children belong to their root's scene
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

// Destroys the object at the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0);
inline void Destroy(GameObject& object, float delay = 0) {
    Destroy(&object, delay);
}
// Keeps a root object (and everything below it) across scene loads.
void DontDestroyOnLoad(GameObject& object);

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
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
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
