/*
 * Keeps the pressed flag from pointer events and turns it, with the interactable state, into a
 * tint that the target graphic asks for through its tintSource link, made on enabling and undone
 * on disabling.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
} // namespace

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Otherwise a control re-enabled mid-press would still look pressed.
    if (!on) pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

Color Selectable::Tint() const {
    return !IsInteractable() ? kDisabledTint : pressed_ ? kPressedTint : Color::White();
}

void Selectable::bindTarget() {
    if (!targetGraphic) targetGraphic = defaultTarget();
    if (targetGraphic) targetGraphic->tintSource = this;
}

void Selectable::OnEnable() {
    bindTarget();
}

void Selectable::OnDisable() {
    pressed_ = false;
    // Another control may have taken the graphic over, so only its own link is cleared.
    if (targetGraphic && targetGraphic->tintSource == this) targetGraphic->tintSource = nullptr;
}

} // namespace engine
