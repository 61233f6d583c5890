#pragma once
// A card on the table: a face or the back, its value, the group and the holder it is in, and
// the tap that toggles it in its holder's selection.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "game/cards/CardHolder.h"
#include "game/rules/CardValue.h"

class Card : public engine::Behaviour {
public:
    engine::Image* cardImage = nullptr;
    engine::Ref<engine::GameObject> groupParent; // the group object holding the card, if any
    engine::Ref<CardHolder> holder;              // set by the hand that takes the card
    CardValue CV;
    bool isFaceUp = false;

    // Shows the face or the back and puts the picture back at rest.
    void ViewCard();
    void OnClick() { selectCard(); }
    void selectCard();
    // Records the group and makes it the place a dragged card returns to.
    void saveGroupParent(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription click_;
};
