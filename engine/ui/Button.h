#pragma once
// A pressable control: raises onClick when a press is released on it while it is
// interactable (its own flag and every canvas group above it). A default button is also
// clicked when the Enter key is released: a dialog's main button. A cancel button is clicked
// when the Escape key is pressed, and that press (with its release) is then used up: the
// scene's own back handler never sees it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    bool isDefault = false;
    bool isCancel = false;

    // The default button Enter presses: of the active, interactable ones the pointer could
    // reach (no canvas group above lets the pointer through), the one drawn last.
    static Button* TopmostDefault();
    // The cancel button Escape presses, chosen the same way.
    static Button* TopmostCancel();

    void OnPointerClick(PointerEventData& e) override;
};

} // namespace engine
