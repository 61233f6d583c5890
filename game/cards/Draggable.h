#pragma once
// Drags a hand card with the pointer: onto another group, onto the discard pile during the
// discard step, or back to where it came from. What a drop means is the card's holder's call.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "game/cards/CardHolder.h"

class Draggable : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    engine::Ref<engine::Transform> draggableParent;      // the drop zone that last received the card
    engine::Ref<engine::RectTransform> parentToReturnTo; // its group, or where it woke
    int siblingIndex = 0;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void savePreviousParrent();
    bool canDrop() const { return static_cast<bool>(draggableParent); }
    void GrowCard();
    void ShrinkCard();

protected:
    void Awake() override;

private:
    CardHolder* holder() const;
    engine::RectTransform* parentRect();
    void letPointerThrough(bool through);
    void returnHome();
};

// Marks where a dragged card may land: the discard area, or a group.
class DropZone : public engine::Behaviour, public engine::IDropHandler {
public:
    void OnDrop(engine::PointerEventData& e) override;
    void OnDrop(engine::GameObject& card);
};
