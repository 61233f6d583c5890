#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// Children from the last drawn back, each before its parent, as the pointer's hit test goes.
Button* topmostDefaultIn(GameObject& go) {
    if (!go.activeSelf()) return nullptr;
    Transform& t = go.transform();
    for (int i = t.childCount() - 1; i >= 0; --i)
        if (Button* b = topmostDefaultIn(t.GetChild(i)->gameObject())) return b;
    for (auto& c : go.components())
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isDefault && b->isActiveAndEnabled() &&
                                                      b->IsInteractable() && CanvasGroup::BlocksRaycasts(go))
            return b;
    return nullptr;
}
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

Button* Button::TopmostDefault() {
    auto canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Button* b = topmostDefaultIn((*it)->gameObject())) return b;
    return nullptr;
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
