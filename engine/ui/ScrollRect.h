#pragma once
// A scroll view: a content rectangle, larger than the viewport that shows it, moved by
// dragging it or by the mouse wheel. The viewport's RectMask2D clips it. Dragged beyond an
// end, the content follows with resistance and springs back when let go; the wheel stops at
// the ends.
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType {
        Unrestricted, // no ends
        Elastic,      // beyond an end while dragged, back after release
        Clamped,      // never beyond an end
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // this object's rectangle unless set
    bool horizontal = false, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;      // seconds the return from beyond an end takes
    float scrollSensitivity = 40; // canvas units per wheel notch
    Event<Vec2> onValueChanged;   // the normalized position, whenever the content moved

    // 0..1 on each axis: x 0 at the left end, y 1 at the top end and 0 at the bottom. A
    // content no larger than the viewport reads as at the left and the top.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);

    bool IsInteractable() const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e, float amount) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    RectTransform& view() const;
    Bounds viewBounds() const;
    Bounds contentBounds() const; // in the viewport's own units, as every position here
    Vec2 viewPoint(Vec2 world) const;
    Vec2 contentPivot() const;
    // What brings the content, moved by `delta`, back inside its ends.
    Vec2 offsetFor(Vec2 delta) const;
    void moveContent(Vec2 delta);
    void setAxis(int axis, float value);

    bool dragging_ = false, returning_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 returnFrom_; // how far beyond its ends the content was when the return began
    float returnElapsed_ = 0;
};

} // namespace engine
