// Whole rounds, the human against the bot at the real table, the human pressing its controls:
// every round ends with a declaration, and no card is lost or doubled at any frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "engine/core/Random.h"
#include "engine/platform/Ads.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/support/GameFixture.h"

namespace {

using State = Enums::GameState;

class BotRoundTest : public testing_support::GameTest {
protected:
    Bot* bot() { return BoardManager::instance ? BoardManager::instance->BotAt(0) : nullptr; }
    static bool Shown(engine::GameObject* control) { return control && control->activeInHierarchy(); }

    // What a plain human does with the controls it is shown: pass in the opening, draw from the
    // stock, declare when offered, otherwise throw its highest unmelded card. The stock is
    // turned over unshuffled, so two plain players can go round and round the same cards (a
    // few seeds do): once the stock has been turned `turnedToBreak` times, the human throws an
    // unmelded card at random instead, as a person tired of the loop would.
    static constexpr int turnedToBreak = 2;
    void HumanPlays(bool atRandom = false) {
        User& u = *User::instance;
        if (Shown(u.doneButton)) return u.OnDone();
        // A player acts once the hand is revealed and grouped.
        if (BoardManager::currentTurn != u.playerID || u.isPlayed || u.groupedCards.empty()) return;
        if (u.canDrawCard) {
            if (Shown(u.newCardButton))
                u.OnDrawFromStockPile();
            else if (Shown(u.PassButton))
                u.OnPass();
            else if (Shown(u.faceupCardButton))
                u.OnDrawFromWastePile();
            return;
        }
        if (!u.canDiscardCard || u.cardsObj.size() != 11) return; // the drawn card is still in flight
        if (Shown(u.BigGinButton)) return u.OnBigGin();
        if (Shown(u.GinButton)) return u.OnGin();
        if (Shown(u.KnockButton)) return u.OnKnock();
        Card* worst = nullptr;
        auto unmelded = u.GetUnmeldedCard();
        if (atRandom && !unmelded.empty())
            worst = unmelded[size_t(engine::Random::Range(0, int(unmelded.size())))].get();
        for (auto& c : unmelded)
            if (!atRandom && (!worst || c->CV.Rank > worst->CV.Rank)) worst = c.get();
        if (!worst) worst = u.cardsObj.back().get();
        worst->selectCard();
        u.OnDiscardCard();
    }

    static void CardsBelow(engine::Transform& t, std::vector<Card*>& out) {
        for (auto& c : t.gameObject().components())
            if (typeid(*c) == typeid(Card)) out.push_back(static_cast<Card*>(c.get()));
        for (int i = 0; i < t.childCount(); ++i)
            CardsBelow(*t.GetChild(i), out);
    }

    static bool Doomed(const engine::GameObject& go) {
        for (const engine::Transform* t = &go.transform(); t; t = t->parent())
            if (t->gameObject().destroyRequested()) return true;
        return false;
    }

    // Stock, pile, both hands and the cards in flight hold each of the 52 cards once; a card of
    // a hand is never on its way out with a discarded object.
    std::string Conserved() {
        std::vector<CardValue> all = Dealer::instance->deck.cardValuesList;
        all.insert(all.end(), Waste::instance->wastePile.begin(), Waste::instance->wastePile.end());
        std::vector<const Card*> held;
        for (auto* hand : {&User::instance->cardsObj, &bot()->cardsObj})
            for (auto& c : *hand) {
                if (!c || Doomed(c->gameObject()))
                    return "a card of a hand is gone: " + (c ? c->CV.ToString() : "?");
                all.push_back(c->CV);
                held.push_back(c.get());
            }
        for (auto& o : Waste::instance->wastePileObjects)
            if (o) held.push_back(o->GetComponent<Card>());
        // The rest with a value are in flight, below a pile or a seat (the dealer's flying
        // backs have none).
        std::vector<Card*> seen;
        for (engine::Transform* t :
             {&Stock::instance->stock->transform(), Dealer::instance->deckTransform,
              Waste::instance->wastePileTransform, &User::instance->transform(), &bot()->transform()})
            CardsBelow(*t, seen);
        for (Card* c : seen)
            if (c->CV.Suit != 0 && !Doomed(c->gameObject()) &&
                std::find(held.begin(), held.end(), c) == held.end())
                all.push_back(c->CV);
        if (all.size() != 52) return std::to_string(all.size()) + " cards";
        std::sort(all.begin(), all.end(),
                  [](const CardValue& a, const CardValue& b) { return a.CompareTo(b) < 0; });
        for (size_t i = 0; i < 52; ++i)
            if (all[i].Suit != int(i / 13) + 1 || all[i].Rank != int(i % 13) + 1)
                return "not one of each: " + all[i].ToString();
        return "";
    }
};

TEST_F(BotRoundTest, TwoHundredSeededRoundsEachEndWithADeclarationAndKeepAllCards) {
    engine::AdsService::Adsenabled = false; // an ad left up would hold the next table still
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        BoardManager::round = 0;
        LoadTable();
        std::string fault;
        bool over = false;
        int frames = 0, after = 0, turned = 0;
        std::optional<size_t> stockBefore;
        for (; frames < 60 * 600 && after < 90; ++frames) {
            Frames(1);
            if (!bot()) continue;
            if ((fault = Conserved()) != "") break;
            // A stock that grows after the deal was turned over from the discard pile.
            size_t stock = Dealer::instance->deck.cardValuesList.size();
            if (stockBefore && stock > *stockBefore) ++turned;
            stockBefore = stock;
            HumanPlays(turned >= turnedToBreak);
            over = over || (BoardManager::instance->gameState != State::Running &&
                            BoardManager::instance->gameState != State::None && User::instance->knocked &&
                            bot()->knocked);
            if (over) ++after; // the thrown card lands while the table winds up
        }
        ASSERT_EQ(fault, "") << "seed " << seed << " frame " << frames;
        ASSERT_TRUE(over) << "seed " << seed << ": no declaration in " << frames << " frames";
        EXPECT_NE(BoardManager::instance->knockPlayerId, 0) << "seed " << seed;
    }
}

} // namespace
