/*
 * Card pictures are taken from CardSpriteHolder and handed out by suit and rank through the shared
 * instance. Awake fetches only the back, and Start fetches the faces and the back again.
 */
#include "game/cards/CardModel.h"

#include "engine/core/Singleton.h"
#include "game/cards/CardSpriteHolder.h"
#include "game/rules/CardValue.h"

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
    return CardValue::FaceIndex(suite, rank);
}

engine::SpritePtr CardModel::getCardFace(int suite, int rank) const {
    int i = FaceIndex(suite, rank);
    // An index outside the loaded faces gives no sprite, which is also the answer while cardFaces
    // is empty.
    if (i < 0 || i >= int(cardFaces.size())) return nullptr;
    return cardFaces[size_t(i)];
}

std::string CardModel::getSuit(int i) {
    return CardValue::SuitName(i);
}

std::string CardModel::getRank(int i) {
    return CardValue::RankName(i);
}

void CardModel::ResetStatics() {
    instance = nullptr;
}
