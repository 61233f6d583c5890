/*
 * Picks the button that Enter or Escape acts on and turns a pointer click into onClick. The two
 * static searches differ only in the role flag they pass as a pointer to member.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Children from the last drawn back, each before its parent, as the pointer's hit test goes.
Button* topmostIn(GameObject& go, bool Button::*role) {
    if (!go.activeSelf()) return nullptr;
    Transform& t = go.transform();
    for (int i = t.childCount() - 1; i >= 0; --i)
        if (Button* b = topmostIn(t.GetChild(i)->gameObject(), role)) return b;
    // Its own buttons come after its children, which are drawn over it.
    for (auto& c : go.components())
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->*role && b->isActiveAndEnabled() &&
                                                      b->IsInteractable() && CanvasGroup::BlocksRaycasts(go))
            return b;
    return nullptr;
}

Button* topmost(bool Button::*role) {
    auto canvases = CanvasesInDrawOrder();
    // Canvases come in drawing order, so walking them backwards makes the first match the one
    // drawn last.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Button* b = topmostIn((*it)->gameObject(), role)) return b;
    return nullptr;
}
} // namespace

Button* Button::TopmostDefault() {
    return topmost(&Button::isDefault);
}

Button* Button::TopmostCancel() {
    return topmost(&Button::isCancel);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
