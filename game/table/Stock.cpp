#include "game/table/Stock.h"

#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/cards/CardModel.h"
#include "game/table/Dealer.h"
#include "game/table/GameSpeed.h"

void Stock::Awake() {
    engine::MakeSingleton(*this, instance);
}

void Stock::showPile(bool shown) {
    for (engine::Image* i : {dummy1, dummy2, dummy3})
        if (i) i->setEnabled(shown);
    if (!stock) return;
    if (auto* counter = stock->GetComponentInChildren<engine::Text>(true)) {
        counter->setEnabled(shown);
        // The pill behind the count goes with it: an empty pill reads as a missing number.
        if (auto* above = counter->transform().parent(); above && above != &stock->transform())
            if (auto* pill = above->gameObject().GetComponent<engine::Image>()) pill->setEnabled(shown);
    }
}

void Stock::Start() {
    showPile(false);
    StartCoroutine(showBacks());
}

// The card model loads the chosen back first; real time, so a paused table still shows its pile.
engine::Routine Stock::showBacks() {
    co_await engine::RealSeconds(GameSpeed::RealWait(1));
    for (engine::Image* i : {dummy1, dummy2, dummy3})
        if (i && CardModel::instance) i->sprite = CardModel::instance->cardBack;
    showPile(true);
}

std::optional<CardValue> Stock::drawCard() {
    Dealer* dealer = Dealer::instance.get();
    if (!dealer || !dealer->deck.hasCardValues()) {
        engine::Debug::LogError("No More Cards");
        if (stock) stock->SetActive(false);
        return std::nullopt;
    }
    CardValue card = dealer->dealCardValue();
    if (!dealer->deck.hasCardValues() && stock) stock->SetActive(false);
    return card;
}

void Stock::ResetStatics() {
    instance = nullptr;
}
