#include "game/players/bot/Bot.h"

#include <numeric>

#include "game/cards/Draggable.h"
#include "game/table/Dealer.h"

void Bot::addCard(const CardValue& cardValue) {
    engine::GameObject* go = Dealer::instance ? engine::Instantiate(Dealer::instance->cardTemplate, handCard) : nullptr;
    Card* card = go ? go->GetComponent<Card>() : nullptr;
    if (!card) return;
    card->CV = cardValue;
    if (auto* d = card->GetComponent<Draggable>()) d->setEnabled(false);
    cardsObj.emplace_back(card);
}

engine::Routine Bot::TurnHandler() { co_return; }

void Bot::DeclaredGame() { knocked = true; }

void Bot::updatePlayer(int dp) {
    if (dp == 0) return;
    botDp = dp;
}

int Bot::GetTotalScore() const { return std::accumulate(score.begin(), score.end(), 0); }
