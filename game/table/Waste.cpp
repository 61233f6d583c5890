/*
 * Keeps the discards twice: as values in wastePile and as card objects in wastePileObjects. Both
 * lists grow and shrink at the back, so the last entry is the top card. addCard records the value
 * before it builds the object, and drawCard takes the value before it has removeCard destroy the
 * object.
 */
#include "game/table/Waste.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "game/cards/Card.h"
#include "game/cards/Draggable.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"

void Waste::Awake() {
    engine::MakeSingleton(*this, instance);
}

void Waste::addCard(const CardValue& cardValue) {
    wastePile.push_back(cardValue);
    if (!Dealer::instance) return;
    engine::GameObject* go = engine::Instantiate(Dealer::instance->cardTemplate, wastePileTransform);
    if (!go) return;
    float x = float(engine::Random::Range(-10, 10)), y = float(engine::Random::Range(-20, 21));
    go->transform().setLocalPosition({x, y, 0});
    float tilt = float(engine::Random::Range(-10, 10));
    if (MoveObject::instance)
        MoveObject::instance->StartCoroutine(
            MoveObject::instance->Rotation(go->transform(), {0, 0, tilt}, 0.05f));
    if (auto* card = go->GetComponent<Card>()) {
        card->CV = cardValue;
        card->isFaceUp = true;
        card->ViewCard();
    }
    // Pile cards can be neither selected nor dragged.
    if (auto* button = go->GetComponent<engine::Button>()) button->setEnabled(false);
    if (auto* drag = go->GetComponent<Draggable>()) drag->setEnabled(false);
    wastePileObjects.emplace_back(go);
}

std::optional<CardValue> Waste::drawCard() {
    if (wastePile.empty()) {
        engine::Debug::LogError("No More Cards");
        return std::nullopt;
    }
    // Copied, because pop_back destroys the element that back() refers to.
    CardValue top = wastePile.back();
    wastePile.pop_back();
    removeCard();
    return top;
}

// Removes only the object on top and leaves wastePile alone, so a caller taking a card must pop
// the value too, as drawCard does. An object already gone just loses its entry.
void Waste::removeCard() {
    if (wastePileObjects.empty()) return;
    if (auto* go = wastePileObjects.back().get()) engine::Destroy(go);
    wastePileObjects.pop_back();
}

void Waste::ResetStatics() {
    instance = nullptr;
}
