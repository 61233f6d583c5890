#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
} // namespace

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
    if (targetGraphic) targetGraphic->tintSource = this;
}

// A switched-off control leaves its picture as it is drawn normally.
void Button::OnDisable() {
    pressed_ = false;
    if (targetGraphic && targetGraphic->tintSource == this) targetGraphic->tintSource = nullptr;
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(gameObject());
}

void Button::setInteractable(bool on) {
    interactable_ = on;
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

Color Button::Tint() const {
    return !IsInteractable() ? kDisabledTint : pressed_ ? kPressedTint : Color::White();
}

} // namespace engine
