#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {
Slider& Slider::Create(std::string name, Transform& parent, Vec2 size, Vec2 handleSize) {
    GameObject& track = GameObject::Create(std::move(name), &parent);
    track.rectTransform().setSizeDelta(size);
    track.AddComponent<Image>().color = Color::Rgba8(60, 60, 60);
    GameObject& fill = GameObject::Create("Fill", &track.transform());
    fill.AddComponent<Image>().color = Color::Rgba8(230, 180, 40);
    GameObject& handle = GameObject::Create("Handle", &track.transform());
    handle.rectTransform().setSizeDelta(handleSize);
    handle.AddComponent<Image>();
    auto& slider = track.AddComponent<Slider>();
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &handle.rectTransform();
    slider.placeVisuals();
    return slider;
}

Graphic* Slider::defaultTarget() {
    return handleRect ? handleRect->gameObject().GetComponent<Graphic>() : nullptr;
}

// A scene builder gives the handle after AddComponent has run OnEnable, so Start looks again.
void Slider::Start() {
    bindTarget();
    placeVisuals();
}

// Catches what changes without telling the slider: the range fields and the track's size.
void Slider::LateUpdate() {
    set(value_, true);
    placeVisuals();
}

float Slider::clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clamped(v);
    if (v == value_) return;
    value_ = v;
    placeVisuals();
    if (notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float n) {
    setValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void Slider::placeVisuals() {
    float n = normalizedValue();
    if (fillRect) {
        fillRect->setAnchors({0, 0}, {n, 1});
        fillRect->setSizeDelta({0, 0});
        fillRect->setAnchoredPosition({0, 0});
    }
    if (handleRect) {
        handleRect->setAnchors({n, 0.5f}, {n, 0.5f});
        handleRect->setAnchoredPosition({0, 0});
    }
}

void Slider::moveTo(Vec2 p) {
    Rect r = rectTransform().rect();
    if (r.width <= 0) return;
    Vec3 local = transform().InverseTransformPoint({p.x, p.y, 0});
    // Scaled before dividing, so a point at a whole fraction of the track gives its value exactly.
    setValue(minValue + (maxValue - minValue) * (local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (pressed()) moveTo(e.position);
}

// Follows the pointer off the track too: the value stays clamped at the ends.
void Slider::OnDrag(PointerEventData& e) {
    if (pressed() && IsInteractable()) moveTo(e.position);
}

} // namespace engine
