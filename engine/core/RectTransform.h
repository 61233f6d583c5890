#pragma once
// A transform with a rectangle: a size and a pivot (0..1 inside the rectangle) at the local
// position, plus anchors that stretch the size with the parent's. Canvas space is 1920 by
// 1080 reference units, origin bottom left, y up.
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    using Transform::Transform;

    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 size);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max);
    // Fill the parent's rectangle, inset by `inset` units on every side.
    void Stretch(float inset = 0);

    // The size after anchoring, and the rectangle in local units around the pivot.
    Vec2 size() const;
    Rect rect() const;
    // The rectangle's corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Whether a world point (z ignored) falls inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // Position of the pivot relative to its anchor point in the parent.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // Layouts listen here: the size changed or the children changed.
    bool layoutQueued() const { return layoutQueued_; }
    void setLayoutQueued(bool queued) { layoutQueued_ = queued; }
    bool hasLayoutController() const { return layoutControllers_ > 0; }
    void addLayoutController(int delta) { layoutControllers_ += delta; }

protected:
    void OnChildrenChanged() override;
    void OnHierarchyChanged() override;

private:
    Vec2 anchorReference() const;
    void sizeChanged();

    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    bool layoutQueued_ = false;
    int layoutControllers_ = 0; // layout groups and fitters on this object
};

} // namespace engine
