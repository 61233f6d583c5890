/*
 * Holds a rectangle's size, pivot and anchors and works out its geometry on demand through the
 * chain of parents, so no derived size is cached here. The setters store new values, mark changes
 * and queue this rectangle for layout. Positions are kept as plain local positions; the anchored
 * form is computed against a reference point in the parent.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Changes.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutQueue.h"

namespace engine {

void RectTransform::setSizeDelta(Vec2 size) {
    if (size == sizeDelta_) return;
    Changes::Mark();
    sizeDelta_ = size;
    sizeChanged();
}

void RectTransform::setPivot(Vec2 pivot) {
    if (pivot != pivot_) Changes::Mark();
    pivot_ = pivot;
    sizeChanged();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    if (min != anchorMin_ || max != anchorMax_) Changes::Mark();
    anchorMin_ = min;
    anchorMax_ = max;
    sizeChanged();
}

void RectTransform::Stretch(float inset) {
    Changes::Mark();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-2 * inset, -2 * inset};
    // The reference depends on the anchors, so they must be set first; putting the pivot on it
    // makes anchoredPosition zero.
    Vec2 ref = anchorReference();
    setLocalPosition({ref.x, ref.y, localPosition().z});
    sizeChanged();
}

Vec2 RectTransform::size() const {
    Vec2 s = sizeDelta_;
    if (anchorMin_ != anchorMax_)
        if (auto* p = dynamic_cast<const RectTransform*>(parent())) {
            // A parent 1920 wide, anchors 0 to 1 and a sizeDelta of -40 give 1880. Under a parent
            // without a rectangle, sizeDelta alone is the size.
            Vec2 ps = p->size();
            s.x += ps.x * (anchorMax_.x - anchorMin_.x);
            s.y += ps.y * (anchorMax_.y - anchorMin_.y);
        }
    return s;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    const Affine& m = localToWorld();
    out[0] = m.apply({r.x, r.y, 0});
    out[1] = m.apply({r.x, r.y + r.height, 0});
    out[2] = m.apply({r.x + r.width, r.y + r.height, 0});
    out[3] = m.apply({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec3 local = localToWorld().inverse().apply({world.x, world.y, 0});
    Rect r = rect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

Vec2 RectTransform::anchorReference() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks a point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4, so in a
    // parent spanning -500 to 500 the reference is -100.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec2 RectTransform::anchoredPosition() const {
    return localPosition().xy() - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Vec2 ref = anchorReference();
    setLocalPosition({ref.x + p.x, ref.y + p.y, localPosition().z});
}

void RectTransform::sizeChanged() {
    LayoutQueue::Mark(*this);
}

void RectTransform::OnChildrenChanged() {
    LayoutQueue::Mark(*this);
}
void RectTransform::OnHierarchyChanged() {
    // The parent may have to arrange this rectangle among its children; with no parent, or a plain
    // Transform, the cast gives null and nothing is queued.
    if (auto* p = dynamic_cast<RectTransform*>(parent())) LayoutQueue::Mark(*p);
}

} // namespace engine
