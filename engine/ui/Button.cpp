#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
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

Button* Button::TopmostDefault() {
    auto canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Button* b = topmostDefaultIn((*it)->gameObject())) return b;
    return nullptr;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
