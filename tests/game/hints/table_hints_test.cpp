// The hints on the real table: read from what the human sees only, shown on the human's turn
// while the switch is on, and hidden otherwise.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/hints/HintsSetting.h"
#include "game/hints/TableHints.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"
#include "tests/support/GameFixture.h"

namespace {

using hints::Phase;

class TableHintsTest : public testing_support::GameTest {
protected:
    // A table whose first turn is the human's, run until the human may draw.
    void DealToHuman(bool hintsOn) {
        hints::SetEnabled(hintsOn);
        UserPrefs::Coins(10000);
        BoardManager::currentTurn = 2;
        LoadTable();
        RunUntil([] { return BoardManager::currentTurn == 2 && User::instance->canDrawCard; });
    }
    template <class Done>
    void RunUntil(Done done, int frames = 2400) {
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        ASSERT_TRUE(done());
        Frames(1); // the hints follow in the frame's late update
    }
    User& user() { return *User::instance; }
    Bot& bot() { return *BoardManager::instance->BotAt(0); }
    TableHints& table() { return *TableHints::instance; }

    // Deals the bot other hidden cards from the stock and turns the stock round: nothing the
    // human sees changes.
    void SwapHiddenCards() {
        auto& stock = Dealer::instance->deck.cardValuesList;
        ASSERT_GE(stock.size(), bot().cardsObj.size());
        for (size_t i = 0; i < bot().cardsObj.size(); ++i)
            std::swap(bot().cardsObj[i]->CV, stock[i]);
        std::reverse(stock.begin(), stock.end());
    }
};

TEST_F(TableHintsTest, TheSameViewWithOtherHiddenCardsGivesTheSameHint) {
    DealToHuman(true);
    for (Phase phase : {Phase::Draw, Phase::Discard}) {
        SCOPED_TRACE(phase == Phase::Draw ? "before the draw" : "after the draw");
        if (phase == Phase::Discard) {
            // Take the upcard, as the opening turn offers, and wait for it to land.
            user().OnDrawFromWastePile();
            RunUntil([this] {
                return user().cardsObj.size() == 11 &&
                       TableHints::ReadTable(table().history()).phase == Phase::Discard;
            });
        }
        hints::VisibleState seen = TableHints::ReadTable(table().history());
        ASSERT_EQ(seen.phase, phase);
        hints::Hint hint = hints::Advise(seen);
        std::vector<CardValue> botCards;
        for (auto& c : bot().cardsObj)
            botCards.push_back(c->CV);

        SwapHiddenCards();
        std::vector<CardValue> swapped;
        for (auto& c : bot().cardsObj)
            swapped.push_back(c->CV);
        ASSERT_FALSE(std::equal(botCards.begin(), botCards.end(), swapped.begin(),
                                [](const CardValue& a, const CardValue& b) { return a.equals(b); }))
            << "the bot holds other cards now";
        Frames(1);
        EXPECT_TRUE(TableHints::ReadTable(table().history()) == seen);
        EXPECT_TRUE(hints::Advise(TableHints::ReadTable(table().history())) == hint);
        EXPECT_TRUE(table().hint() == hint) << "the table shows the same hint";
        EXPECT_TRUE(table().Shown());
    }
}

TEST_F(TableHintsTest, ShownOnTheHumansTurnOnlyAndOnWhatItRecommends) {
    DealToHuman(true);
    ASSERT_TRUE(table().Shown());
    ASSERT_NE(table().Target(), nullptr);
    hints::Draw draw = table().hint().draw;
    ASSERT_TRUE(draw == hints::Draw::FaceUp || draw == hints::Draw::Pass) << "the opening offers no stock";
    if (draw == hints::Draw::Pass)
        EXPECT_EQ(table().Target(), &user().PassButton->transform());
    else
        EXPECT_EQ(table().Target(), &Waste::instance->wastePileObjects.back()->transform());

    user().OnDrawFromWastePile();
    RunUntil([this] { return table().hint().discard.has_value(); });
    // The outline sits on the recommended card of the hand.
    const CardValue thrown = *table().hint().discard;
    Card* marked = nullptr;
    for (auto& c : user().cardsObj)
        if (c->CV.equals(thrown)) marked = c.get();
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(table().Target(), &marked->cardImage->transform());
    Frames(2); // the hand's layout settles after the late update that placed the outline
    EXPECT_NEAR(table().marker->transform().position().x, marked->cardImage->transform().position().x, 0.5);
    EXPECT_NEAR(table().marker->transform().position().y, marked->cardImage->transform().position().y, 0.5);

    // Throw it: the turn passes on, and nothing is shown on the bot's turn.
    user().removeAllSelectedCards();
    marked->selectCard();
    user().OnDiscardCard();
    RunUntil([] { return BoardManager::currentTurn == 1; });
    for (int i = 0; i < 30 && BoardManager::currentTurn == 1; ++i) {
        EXPECT_FALSE(table().Shown());
        EXPECT_FALSE(table().marker->gameObject().activeSelf());
        Frames(1);
    }
}

TEST_F(TableHintsTest, NothingShowsOrIsWatchedWhileTheSwitchIsOff) {
    DealToHuman(false);
    EXPECT_FALSE(table().Shown());
    EXPECT_FALSE(table().marker->gameObject().activeSelf());
    EXPECT_TRUE(table().history().passed().empty() && table().history().took().empty());
    user().OnDrawFromWastePile();
    RunUntil([this] { return user().cardsObj.size() == 11; });
    EXPECT_FALSE(table().Shown());
}

} // namespace
