/*
 * Scrolls by measuring content and viewport in one space, the viewport's own units, and shifting
 * the content by a displacement in those units. Dragging, the wheel, the normalized setters and
 * the return after release each work out such a displacement, mostly corrected by offsetFor, and
 * hand it to moveContent, which alone writes the position and raises onValueChanged. A drag sets
 * dragging_ and stores its starting points, later drag events are measured from them, and
 * LateUpdate starts the return once the flag is cleared.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Canvas units of rounding that still count as at the end.
constexpr float kSettled = 1e-3f;

// A displacement carries no translation.
Vec3 linear(const Affine& a, Vec3 v) {
    return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
            a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
            a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

// How far content pulled `over` beyond an end actually goes: less and less the further it
// is pulled, never more than the viewport's size.
float rubber(float over, float viewSize) {
    // With a viewport of 400, a pull of 100 gives (1 - 1 / 1.1375) * 400, about 48 units; the
    // result nears 400 but does not pass it.
    float pulled = (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize;
    return over < 0 ? -pulled : pulled;
}

float& axisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

RectTransform& ScrollRect::view() const {
    RectTransform* v = viewport.get();
    return v ? *v : rectTransform();
}

Vec2 ScrollRect::viewPoint(Vec2 world) const {
    return view().InverseTransformPoint({world.x, world.y, 0}).xy();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    Rect r = view().rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    Vec3 c[4];
    content->GetWorldCorners(c);
    // Starts from a real corner, not from zero, so the box doesn't stretch to the viewport's
    // origin. Taking the minimum and maximum of four corners also holds for content that is
    // rotated or flipped against the viewport.
    Bounds b{viewPoint(c[0].xy()), viewPoint(c[0].xy())};
    for (const Vec3& corner : c) {
        Vec2 p = viewPoint(corner.xy());
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vec2 ScrollRect::contentPivot() const {
    Vec3 p = content->position();
    return viewPoint({p.x, p.y});
}

// A content no larger than the viewport rests at the left and the top.
Vec2 ScrollRect::offsetFor(Vec2 delta) const {
    Bounds v = viewBounds(), c = contentBounds();
    // Tests the bounds as they would be after the move. With a view of 0..100 and content at
    // -50..150, a delta of 70 gives 20..220, so off.x is -20 and the left edges meet. An axis that
    // is switched off keeps a zero correction.
    c.min = c.min + delta, c.max = c.max + delta;
    Vec2 off;
    if (horizontal) {
        if (c.min.x > v.min.x || c.max.x - c.min.x <= v.max.x - v.min.x)
            off.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            off.x = v.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < v.max.y || c.max.y - c.min.y <= v.max.y - v.min.y)
            off.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y)
            off.y = v.min.y - c.min.y;
    }
    return off;
}

void ScrollRect::moveContent(Vec2 delta) {
    // The delta goes from viewport units to world and then into the parent's units, as the two may
    // be scaled or rotated differently.
    Vec3 world = linear(view().localToWorld(), {delta.x, delta.y, 0});
    Transform* parent = content->parent();
    Vec3 local = parent ? linear(parent->localToWorld().inverse(), world) : world;
    Vec2 before = content->anchoredPosition();
    content->setAnchoredPosition(before + local.xy());
    // Compared with the position read back, so a move of zero, such as a wheel notch at an end,
    // raises nothing.
    if (!(content->anchoredPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 1};
    Bounds v = viewBounds(), c = contentBounds();
    Vec2 p{0, 1};
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = axisOf(c.max, axis) - axisOf(c.min, axis);
        float viewSize = axisOf(v.max, axis) - axisOf(v.min, axis);
        // For a view of 0..400 and content at -300..700 this is 300 / 600 = 0.5. The size test
        // above keeps the divisor positive.
        if (contentSize > viewSize)
            axisOf(p, axis) = (axisOf(v.min, axis) - axisOf(c.min, axis)) / (contentSize - viewSize);
    }
    return p;
}

void ScrollRect::setAxis(int axis, float value) {
    if (!content) return;
    Bounds v = viewBounds(), c = contentBounds();
    float contentSize = axisOf(c.max, axis) - axisOf(c.min, axis);
    float viewSize = axisOf(v.max, axis) - axisOf(v.min, axis);
    if (contentSize <= viewSize) return;
    Vec2 delta;
    // The inverse of normalizedPosition: with a view of 0..400 and content at -300..700, a value
    // of 0.25 gives 0 - 150 + 300 = 150, which puts the content's left edge at -150.
    axisOf(delta, axis) =
        axisOf(v.min, axis) - Clamp01(value) * (contentSize - viewSize) - axisOf(c.min, axis);
    // Drops a return under way, whose stored starting distance no longer matches the new place.
    returning_ = false;
    moveContent(delta);
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    // The axes move one after the other, each measured afresh, so one call can raise
    // onValueChanged twice.
    setAxis(0, p.x);
    setAxis(1, p.y);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setAxis(0, x);
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setAxis(1, y);
}

bool ScrollRect::IsInteractable() const {
    return CanvasGroup::IsInteractable(gameObject());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !IsInteractable()) return;
    dragging_ = true;
    returning_ = false;
    // From the press, not from where the drag threshold was crossed: the content stays under
    // the finger that took it.
    pointerStart_ = viewPoint(e.pressPosition);
    contentStart_ = contentPivot();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    // A drag refused at its beginning leaves dragging_ false, so its later events are ignored
    // here.
    if (!dragging_ || !content) return;
    Vec2 now = contentPivot();
    Vec2 target = contentStart_ + (viewPoint(e.position) - pointerStart_);
    if (!horizontal) target.x = now.x;
    if (!vertical) target.y = now.y;
    if (movementType != MovementType::Unrestricted) {
        // offsetFor expects a displacement from where the content is now, not from where the drag
        // began.
        Vec2 off = offsetFor(target - now);
        target = target + off;
        if (movementType == MovementType::Elastic) {
            Bounds v = viewBounds();
            // The target already rests at the end here; subtracting the damped offset puts part of
            // the pull back. An off.x of -100 in a viewport 400 wide leaves the content about 48
            // beyond its left end.
            if (off.x != 0) target.x -= rubber(off.x, v.max.x - v.min.x);
            if (off.y != 0) target.y -= rubber(off.y, v.max.y - v.min.y);
        }
    }
    moveContent(target - now);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e, float) {
    if (!content || !IsInteractable()) return;
    // Notches towards the bottom and the right end; a row alone takes the common wheel.
    float down = -e.scrollDelta.y, right = e.scrollDelta.x;
    if (horizontal && !vertical && right == 0) right = down;
    // The content moves against the direction of travel: one notch down gives +40 on y at the
    // default sensitivity, lifting the content to show what lies below.
    Vec2 delta{horizontal ? -right * scrollSensitivity : 0, vertical ? down * scrollSensitivity : 0};
    // Applies to Elastic as well, so the wheel lands exactly on an end instead of overshooting.
    if (movementType != MovementType::Unrestricted) delta = delta + offsetFor(delta);
    returning_ = false;
    moveContent(delta);
}

void ScrollRect::OnDisable() {
    dragging_ = returning_ = false;
}

// The return eases out over `elasticity` seconds of unscaled time, so a paused game's
// menus still settle, and ends exactly at the end.
void ScrollRect::LateUpdate() {
    if (!content || dragging_ || movementType == MovementType::Unrestricted) return;
    Vec2 off = offsetFor({});
    if (std::abs(off.x) < kSettled && std::abs(off.y) < kSettled) {
        returning_ = false;
        return;
    }
    // A zero elasticity must leave here, before it is used as a divisor below.
    if (movementType == MovementType::Clamped || elasticity <= 0) {
        moveContent(off);
        return;
    }
    if (!returning_) {
        returning_ = true;
        returnElapsed_ = 0;
        // The offset points back to the end, so its negative is how far beyond the content lies.
        returnFrom_ = off * -1;
    }
    returnElapsed_ += Time::unscaledDeltaTime();
    float u = std::min(returnElapsed_ / elasticity, 1.0f);
    float left = (1 - u) * (1 - u) * (1 - u);
    // off alone would reach the end; the added part leaves a shrinking remainder. From 30 beyond,
    // half the time leaves 30 * 0.125 = 3.75. Since off is measured anew each frame, the return
    // still finishes at the end if the sizes change meanwhile.
    moveContent(off + returnFrom_ * left);
    if (u >= 1) returning_ = false;
}

} // namespace engine
