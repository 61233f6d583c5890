/*
 * Places objects in the hierarchy and works out their world poses on demand. Local position,
 * rotation and scale are what is stored; the world matrix is a cache that setLocalPose and
 * SetParent mark dirty down the subtree and localToWorld rebuilds at the next read. Sibling lists
 * own their objects through unique_ptr, and the list is the parent's children_ or, for a root, the
 * scene's roots_. Moves in the hierarchy end by calling hooks and refreshing the World, since
 * activity may differ under a new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Changes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Transform::~Transform() {
    // Runs before the members go, so this transform is marked before children_ frees the objects
    // below it.
    markDestroyed();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[size_t(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_.scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_.scene()->roots_;
    int from = GetSiblingIndex();
    // The target is a place in the finished list. Moving A to 2 in A B C D first leaves B C D,
    // then gives B C A D. SetAsLastSibling relies on the clamp to bring its huge index down to the
    // last place.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto item = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
    Changes::Mark();
    if (parent_) parent_->OnChildrenChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* t = parent; t; t = t->parent_)
        if (t == this) return; // an object cannot move below itself
    // Read before the relink, because localToWorld would afterwards go through the new parent.
    Affine world = localToWorld();
    Scene* scene = owner_.scene();

    auto& from = parent_ ? parent_->children_ : scene->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &owner_; });
    // Ownership waits in a local between the two lists; erasing the entry while it still held the
    // object would free it.
    auto self = std::move(*it);
    from.erase(it);
    Transform* old = parent_;
    if (parent) {
        parent->children_.push_back(std::move(self));
        // Only roots hold a scene pointer, so it is cleared here and set again when the object
        // becomes a root.
        owner_.scene_ = nullptr;
    } else {
        Scene* target = scene ? scene : World::get().active.get();
        target->roots_.push_back(std::move(self));
        owner_.scene_ = target;
    }
    parent_ = parent;

    if (worldPositionStays) {
        Affine local = parent ? parent->localToWorld().inverse() * world : world;
        Vec3 s = lossyScale();
        Quat r = rotation();
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        Quat pr = parent ? parent->rotation() : Quat{};
        Quat inv{-pr.x, -pr.y, -pr.z, pr.w};
        setLocalPose(local.translation(), inv * r,
                     {ps.x != 0 ? s.x / ps.x : 0, ps.y != 0 ? s.y / ps.y : 0, ps.z != 0 ? s.z / ps.z : 0});
    } else {
        // The local numbers stay as they are, so the world pose has to be worked out again from
        // the new parent.
        markWorldDirty();
    }
    if (old) old->OnChildrenChanged();
    if (parent) parent->OnChildrenChanged();
    OnHierarchyChanged();
    if (auto* w = World::current()) w->Refresh(owner_);
}

// Goes down one name at a time and takes the first sibling that matches, without turning back: for
// "a/b" with two children named "a", only the first is searched for "b". An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : at->children_)
            if (c->name() == head) {
                next = &c->transform();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself, since the walk starts here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

void Transform::markWorldDirty() {
    if (worldDirty_) return; // children of a dirty transform are dirty already
    worldDirty_ = true;
    for (auto& c : children_)
        c->transform().markWorldDirty();
}

void Transform::setLocalPose(Vec3 p, Quat r, Vec3 s) {
    // Layouts set the same pose every frame; only a real move needs another frame, or the
    // world poses below to be worked out again.
    bool same = p == localPosition_ && r == localRotation_ && s == localScale_;
    localPosition_ = p;
    localRotation_ = r;
    localScale_ = s;
    if (same) return;
    Changes::Mark();
    worldDirty_ = false; // force the walk below even if this node was dirty already
    markWorldDirty();
}

void Transform::setLocalPosition(Vec3 p) {
    setLocalPose(p, localRotation_, localScale_);
}
void Transform::setLocalRotation(Quat r) {
    setLocalPose(localPosition_, r, localScale_);
}
void Transform::setLocalScale(Vec3 s) {
    setLocalPose(localPosition_, localRotation_, s);
}

const Affine& Transform::localToWorld() const {
    if (worldDirty_) {
        Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
        // Reading a child cleans its ancestors first, so a clean node never sits under a dirty
        // one. The early return in markWorldDirty depends on that.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    if (!parent_) return setLocalRotation(world);
    Quat pr = parent_->rotation();
    // Negating x, y and z inverts a unit quaternion, which takes the parent's rotation off the
    // left.
    setLocalRotation(Quat{-pr.x, -pr.y, -pr.z, pr.w} * world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = s * t->localScale_;
    return s;
}

void Transform::Rotate(Vec3 e) {
    setLocalRotation(localRotation_ * Quat::Euler(e.x, e.y, e.z));
}

} // namespace engine
