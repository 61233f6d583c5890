/*
 * Turns card text into hands for a bot, and the bot's analysis back into text that tests can
 * compare. BotTest works through the lab, which seats a bot without a deal, and collects the lab's
 * log lines in the fixture's log. BotTableTest instead loads the real table, stacks the deck and
 * runs frames until the deal event arrives. Its Deal comes before the helpers that wait for a
 * turn, since they read the loaded table's players.
 */
#include "tests/game/bot/BotFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"
#include "tests/game/human/HandFixture.h"

namespace testing_support {

std::vector<CardValue> Hand(const std::string& text) {
    return Cards(text);
}

std::string Text(const std::vector<CardValue>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}

std::string Describe(const BotView& view) {
    std::string s;
    for (auto& g : view.groups) {
        s += (s.empty() ? "[" : " / [") + Text(g.cards) + "] " + BotView::MeldName(g.meld);
        if (g.canBeSeq) s += " seq";
        if (g.canBeSet) s += " set";
        if (!g.missingCards.empty()) s += " wants " + Text(g.missingCards);
        if (!g.discardCard.empty()) s += " throws " + Text(g.discardCard);
    }
    return s;
}

BotTest::BotTest()
    : lab([this] { Frames(1); },
          [this](engine::LogLevel level, std::string_view text) {
              log.push_back({level, std::string(text)});
          }) {}

void BotTest::Deal(const std::string& hand) {
    lab.Deal(Hand(hand));
}

void BotTest::Hold(const std::string& cards) {
    lab.Seat();
    for (auto& c : Hand(cards))
        bot().addCard(c);
}

// The first match in hand order wins, so the second of two equal cards can't be reached by name.
// An unknown name fails the test but goes on with the first held card, which needs a hand that
// isn't empty.
Card& BotTest::CardOf(const std::string& name) {
    for (auto& c : bot().cardsObj)
        if (c && c->CV.ToString() == name) return *c;
    ADD_FAILURE() << name << " is not in the bot's hand";
    return *bot().cardsObj.front();
}

BotCardGroup& BotTest::Group(const std::string& cards) {
    std::vector<engine::Ref<Card>> chosen;
    for (auto& c : Hand(cards))
        chosen.emplace_back(CardOf(c.ToString()));
    return *bot().createGroup(chosen);
}

void BotTest::Draw(const std::string& card) {
    BotLab::PlaceDrawnCard(bot(), Hand(card).at(0));
}

void BotTest::HoldDrawnCard() {
    BoardManager::currentTurn = bot().playerID;
    bot().canDiscardCard = true;
    bot().CalculatePoints();
}

BotTableTest::BotTableTest() {
    dealt = Dealer::OnCardDealt.Subscribe([this] { ++deals; });
}

std::vector<CardValue>& BotTableTest::stock() {
    return Dealer::instance->deck.cardValuesList;
}
std::vector<CardValue>& BotTableTest::pile() {
    return Waste::instance->wastePile;
}

void BotTableTest::Deal(int opener, const std::string& botHand, const std::string& userHand,
                        const std::string& upcard, const std::string& stockTop) {
    BoardManager::currentTurn = opener;
    deals = 0; // a table loaded again deals again
    LoadTable();
    std::vector<CardValue> b = Hand(botHand), u = Hand(userHand), order;
    // The dealer deals from the seat after its own.
    for (size_t k = 0; k < 10; ++k) {
        // With opener 1 the order runs u[0], b[0], u[1], b[1], so the opener gets the second card
        // of each pair. Both hands need at least ten cards.
        order.push_back(opener == 1 ? u[k] : b[k]);
        order.push_back(opener == 1 ? b[k] : u[k]);
    }
    for (auto& c : Hand(upcard + " " + stockTop))
        order.push_back(c);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (std::none_of(order.begin(), order.end(), [&](const CardValue& c) {
                    return c.equals({suit, rank});
                }))
                order.emplace_back(suit, rank);
    // The fill adds only absent cards, so one card written twice makes 53 entries and stops here.
    ASSERT_EQ(order.size(), 52u);
    // The deck is replaced after the load and before the frames below, which carry out the deal.
    stock() = order;
    // At 60 fps, 1200 frames are 20 seconds; without a deal by then the count stays 0 and fails
    // the check below.
    for (int i = 0; i < 1200 && deals == 0; ++i)
        Frames(1);
    ASSERT_EQ(deals, 1);
}

// The condition is asked before the first frame, so one that already holds gives 0, and callers
// test for at least 0. A limit of 10 caps the frames at 2400, 40 seconds at 60 fps.
double BotTableTest::SecondsUntil(const std::function<bool()>& done, double limit) {
    double start = engine::Time::time();
    // Counted in frames too: game time stands still under a full-screen ad.
    for (int frames = 0; !done(); ++frames) {
        if (engine::Time::time() - start > limit || frames > limit * 240) return -1;
        Frames(1);
    }
    return engine::Time::time() - start;
}

bool BotTableTest::MyTurn() {
    return BoardManager::currentTurn == user().playerID && user().canDrawCard && !user().groupedCards.empty();
}

void BotTableTest::HumanTakesUpcard() {
    ASSERT_GE(SecondsUntil([&] { return MyTurn(); }), 0);
    ASSERT_TRUE(Shown(user().faceupCardButton));
    user().OnDrawFromWastePile();
    ASSERT_GE(SecondsUntil([&] { return user().cardsObj.size() == 11; }), 0);
}

void BotTableTest::HumanPasses() {
    ASSERT_GE(SecondsUntil([&] { return MyTurn(); }), 0);
    ASSERT_TRUE(Shown(user().PassButton));
    user().OnPass();
}

int BotTableTest::Labels(const std::string& text) {
    int n = 0;
    for (engine::Text* t : bot().gameObject().GetComponentsInChildren<engine::Text>()) {
        // The name and the pending destruction are read from the text's parent, so a label about
        // to go isn't counted.
        engine::GameObject& go = t->transform().parent()->gameObject();
        n += go.name() == "DeclareLabel(Clone)" && !go.destroyRequested() && t->text == text;
    }
    return n;
}

} // namespace testing_support
