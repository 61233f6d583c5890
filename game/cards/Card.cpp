/*
 * A card's picture follows two things: isFaceUp picks the sprite in ViewCard, and the holder's
 * selection sets its height in selectCard. Taps arrive through a button subscription that lasts
 * only while the card is enabled. The selection itself lives in the holder, so the card asks it on
 * each tap.
 */
#include "game/cards/Card.h"

#include "engine/ui/Button.h"
#include "game/cards/CardModel.h"
#include "game/cards/Draggable.h"
#include "game/rules/Rules.h"

void Card::Awake() {
    if (cardImage && CardModel::instance) cardImage->sprite = CardModel::instance->cardBack;
}

void Card::OnEnable() {
    if (auto* button = GetComponent<engine::Button>())
        click_ = button->onClick.Subscribe([this] { OnClick(); });
}

void Card::OnDisable() {
    click_.reset();
}

void Card::ViewCard() {
    if (!cardImage) return;
    if (CardModel::instance)
        cardImage->sprite = isFaceUp ? CardModel::instance->getCardFace(CV.Suit, CV.Rank)
                                     : CardModel::instance->getCardBack();
    cardImage->transform().setLocalPosition({0, 0, 0});
}

void Card::selectCard() {
    CardHolder* hand = holder.get();
    if (!hand) return;
    engine::Transform& picture = cardImage->transform();
    if (hand->isSelected(*this)) {
        hand->removeSelectedCards(*this);
        picture.setLocalPosition({0, 0, 0});
    } else {
        // The raise is added to the current position, while deselecting puts the picture back at
        // zero, the rest position ViewCard also uses.
        hand->addSelectedCards(*this);
        engine::Vec3 p = picture.localPosition();
        picture.setLocalPosition({p.x, p.y + rules::kSelectedCardRaise, p.z});
    }
}

void Card::saveGroupParent(engine::GameObject* parent) {
    groupParent = parent;
    if (auto* drag = GetComponent<Draggable>()) drag->savePreviousParrent();
}
