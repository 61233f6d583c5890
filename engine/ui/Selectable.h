#pragma once
// What the pressable controls share: interactable through their own flag and every canvas
// group above them, and a target graphic shaded darker while pressed and faded while not
// interactable, worked out when drawn, since canvas groups above can change without telling.
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour, public TintSource, public IPointerDownHandler, public IPointerUpHandler {
public:
    Graphic* targetGraphic = nullptr; // the control's own image unless set

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    Color Tint() const override;

protected:
    void OnEnable() override;
    void OnDisable() override; // a switched-off control leaves its picture as drawn normally
    // Takes the default target when none is set, and shades it.
    void bindTarget();
    virtual Graphic* defaultTarget() { return GetComponent<Graphic>(); }
    bool pressed() const { return pressed_; }

private:
    bool interactable_ = true, pressed_ = false;
};

} // namespace engine
