#pragma once
// A pressable control: raises onClick when a press is released on it while it is
// interactable (its own flag and every canvas group above it). Its target graphic darkens
// while pressed and fades while not interactable.
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Event<> onClick;
    Graphic* targetGraphic = nullptr; // the image on the same object unless set

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void applyTint();
    bool interactable_ = true, pressed_ = false, lastShownInteractable_ = true;
};

} // namespace engine
