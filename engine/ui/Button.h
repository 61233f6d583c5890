#pragma once
// A pressable control: raises onClick when a press is released on it while it is
// interactable (its own flag and every canvas group above it). A default button is also
// clicked when the Enter key is released: a dialog's main button.
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Behaviour,
               public TintSource,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Event<> onClick;
    Graphic* targetGraphic = nullptr; // the image on the same object unless set
    bool isDefault = false;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool IsInteractable() const;

    // The default button Enter presses: of the active, interactable ones the pointer could
    // reach (no canvas group above lets the pointer through), the one drawn last.
    static Button* TopmostDefault();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // Darker while pressed, faded while not interactable; worked out when drawn, since
    // canvas groups above can change without telling the button.
    Color Tint() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable_ = true, pressed_ = false;
};

} // namespace engine
