#pragma once
// A horizontal slider: the object's rectangle is the track, a fill stretches from its left
// edge to the value and a handle sits at the value. A press on the track moves the value to
// the pressed point and a drag carries it along, clamped to the ends; both only while the
// slider is interactable (its own flag and every canvas group above it).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    // Raised with the new value whenever it changes, from the pointer or from code.
    Event<float> onValueChanged;
    // Placed in their parents' rectangles, which are meant to span the track: the fill from
    // the left edge to the value, full height; the handle centred on the value at its own size.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    // Its targetGraphic is the handle's image unless set, shaded like a button's.

    // Plain fields; a value left outside a changed range is clamped (and raised) in LateUpdate.
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue], rounds when wholeNumbers, raises onValueChanged if it moved.
    void setValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    // A track with a plain background, a fill and a handle image, ready to style.
    static Slider& Create(std::string name, Transform& parent, Vec2 size, Vec2 handleSize = {20, 40});

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void Start() override;
    void LateUpdate() override;
    Graphic* defaultTarget() override;

private:
    void set(float v, bool notify);
    float clamped(float v) const;
    void moveTo(Vec2 canvasPoint);
    void placeVisuals();

    float value_ = 0;
};

} // namespace engine
