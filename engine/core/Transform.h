#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy. A parent owns
// its children; sibling order is drawing order (a later sibling is drawn over an earlier one).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform() override;
    GameObject& gameObject() const { return owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    // Keeps the world pose unless told otherwise; null makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    Transform* Find(std::string_view path) const; // a descendant by "child/grandchild" names
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();

    // Local pose, relative to the parent
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::Euler(degrees.x, degrees.y, degrees.z)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // World pose
    Vec3 position() const { return localToWorld().translation(); }
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 lossyScale() const;
    void Rotate(Vec3 eulerDegrees); // in the object's own frame
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return localToWorld().inverse().apply(world); }
    const Affine& localToWorld() const;

protected:
    // Hooks for RectTransform.
    virtual void OnHierarchyChanged() {}
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend struct World;
    void markWorldDirty();
    void setLocalPose(Vec3 p, Quat r, Vec3 s);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool worldDirty_ = true;
};

} // namespace engine
