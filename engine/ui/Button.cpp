#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
} // namespace

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    applyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(gameObject());
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    applyTint();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
    applyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    applyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

// Canvas groups above can change without telling the button; keep its look in step.
void Button::Update() {
    if (IsInteractable() != lastShownInteractable_) applyTint();
}

// A switched-off control leaves its picture as it is drawn normally.
void Button::OnDisable() {
    pressed_ = false;
    if (targetGraphic) targetGraphic->stateTint = Color::White();
}

void Button::applyTint() {
    lastShownInteractable_ = IsInteractable();
    if (!targetGraphic) return;
    targetGraphic->stateTint = !lastShownInteractable_ ? kDisabledTint
                               : pressed_              ? kPressedTint
                                                       : Color::White();
}

} // namespace engine
