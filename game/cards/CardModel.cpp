#include "game/cards/CardModel.h"

#include "engine/core/Singleton.h"
#include "game/cards/CardSpriteHolder.h"

void CardModel::Awake() {
    instance = this;
    // Cards made while the scene wakes already show a back.
    cardBack = CardSpriteHolder::instance ? CardSpriteHolder::instance->GetBackSprite() : nullptr;
}

void CardModel::Start() {
    if (!CardSpriteHolder::instance) return;
    cardFaces = CardSpriteHolder::instance->GetFaceSprite();
    cardBack = CardSpriteHolder::instance->GetBackSprite();
}

int CardModel::FaceIndex(int suite, int rank) {
    if (suite < 1 || suite > 4) return -1;
    int r = rank == 1 ? 14 : rank;
    return (suite - 1) * 13 + r - 2;
}

engine::SpritePtr CardModel::getCardFace(int suite, int rank) const {
    int i = FaceIndex(suite, rank);
    if (i < 0 || i >= int(cardFaces.size())) return nullptr;
    return cardFaces[size_t(i)];
}

std::string CardModel::getSuit(int i) {
    switch (i) {
    case 1:
        return "Club";
    case 2:
        return "Diamond";
    case 3:
        return "Heart";
    case 4:
        return "Spade";
    default:
        return std::to_string(i);
    }
}

std::string CardModel::getRank(int i) {
    switch (i) {
    case 0:
        return "Joker";
    case 11:
        return "Jack";
    case 12:
        return "Queen";
    case 13:
        return "King";
    case 14:
        return "Ace";
    case 15:
        return "<color=red>NC</color>";
    default:
        return std::to_string(i);
    }
}

void CardModel::ResetStatics() {
    instance = nullptr;
}
