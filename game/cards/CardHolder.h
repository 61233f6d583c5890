#pragma once
// What a card on the table may ask of whoever holds it: the selection a tap toggles and the
// steps of a drag. The holder sets itself on the cards it takes (Card::holder); a card
// with no holder ignores taps and drags nothing but itself.
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"

class Card;

class CardHolder : public engine::Behaviour {
public:
    // Selection.
    virtual bool isSelected(const Card& card) const = 0;
    virtual void addSelectedCards(Card& card) = 0;
    virtual void removeSelectedCards(Card& card) = 0;
    virtual void removeAllSelectedCards() = 0;

    // Dragging: the container a dragged card moves into while it follows the pointer, the
    // start and end of a drag, which drop zone is the discard pile, a drop there (false when
    // the card may not be thrown now) and a drop on another zone of the hand.
    virtual engine::RectTransform* dragLayer() const = 0;
    virtual void cardDragStarted() {}
    virtual void cardDragEnded() {}
    virtual bool isDiscardArea(const engine::Transform&) const { return false; }
    virtual bool throwDroppedCard(Card&) { return false; }
    virtual void dropCard(Card&, engine::GameObject& /*zone*/) {}
};
