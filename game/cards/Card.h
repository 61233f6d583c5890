#pragma once
// A card on the table: a face or the back, its value, the group that holds it, and the
// tap that toggles it in the human's selection.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "game/cards/CardValue.h"

class Card : public engine::Behaviour {
public:
    engine::Image* cardImage = nullptr;
    engine::Ref<engine::GameObject> groupParent; // the group object holding the card, if any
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
