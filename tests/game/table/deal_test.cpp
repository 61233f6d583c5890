// The deal on the real table scene, on the fixed 60 fps clock.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/support/GameFixture.h"

namespace {

// Plays deals in the real table scene and checks what they leave in the hands, piles, labels,
// coins and statics. The fixture subscribes to the dealer's event before a table exists, and
// DealTable runs frames until that event arrives. Settings such as the mode, round and stake are
// written to the statics before the table loads, since loading and dealing work from them. Tests
// that change piles by hand do so after DealTable returns.
class DealTest : public testing_support::GameTest {
protected:
    DealTest() {
        dealt = Dealer::OnCardDealt.Subscribe([this] { ++deals; });
    }

    // Loads the table and runs until the deal is complete.
    std::vector<CardValue> DealTable() {
        // A test may load the table itself first, to look at it before the deal; that table is
        // then dealt, not replaced.
        if (!BoardManager::instance) LoadTable();
        // A copy, because dealing takes cards out of this list. It lets a test say which position
        // a dealt card came from.
        std::vector<CardValue> order = Dealer::instance->deck.cardValuesList; // shuffled, not yet dealt
        // 1200 frames are 20 seconds at 60 fps. The limit turns a deal that does not finish into a
        // failed check instead of an endless loop.
        for (int i = 0; i < 1200 && deals == 0; ++i)
            Frames(1);
        EXPECT_EQ(deals, 1);
        return order;
    }
    Bot& bot() { return *BoardManager::instance->BotAt(0); }
    User& user() { return *User::instance; }

    engine::Subscription dealt;
    // Counts finished deals, not cards: the event is expected once, with both hands already full.
    int deals = 0;
};

TEST_F(DealTest, FirstRoundCollectsTheBootAndDealsAlternatelyFromTheSeatAfterTheDealer) {
    UserPrefs::Coins(10000);
    BoardManager::currentTurn = 2;
    BoardManager::betCoins = 500;
    auto order = DealTable();
    ASSERT_EQ(order.size(), 52u);
    ASSERT_EQ(bot().cardsObj.size(), 10u);
    ASSERT_EQ(user().cardsObj.size(), 10u);
    // The bot takes the even positions and the user the odd ones. For k = 3 these are order[6] and
    // order[7], the seventh and eighth cards.
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_TRUE(bot().cardsObj[k]->CV.equals(order[2 * k])) << "card " << 2 * k + 1;
        EXPECT_TRUE(user().cardsObj[k]->CV.equals(order[2 * k + 1])) << "card " << 2 * k + 2;
    }
    ASSERT_EQ(Waste::instance->wastePile.size(), 1u);
    EXPECT_TRUE(Waste::instance->wastePile[0].equals(order[20])) << "the upcard is the 21st card";
    // 52 cards less two hands of ten and the upcard leave 31.
    EXPECT_EQ(Dealer::instance->deck.cardValuesList.size(), 31u);
    EXPECT_EQ(Dealer::instance->cardsCounter->text, "31");
    // The user pays the stake of 500 out of 10000, and the pot label shows both players' stakes, 2
    // * 500.
    EXPECT_EQ(UserPrefs::Coins(), 9500);
    EXPECT_EQ(BoardManager::instance->betCoinsText->text, "1000");
    EXPECT_EQ(BoardManager::currentTurn, 2) << "the dealer seat moves first";
    EXPECT_EQ(BoardManager::round, 1);
}

TEST_F(DealTest, LaterRoundShowsThePotAtOnceAndTakesNoBoot) {
    UserPrefs::Coins(800);
    BoardManager::round = 1;
    BoardManager::betCoins = 300;
    BoardManager::currentTurn = 1;
    LoadTable();
    // Checked before any frame of the deal is run here: 2 * 300 is already on the label, whereas
    // the 800 coins stay untouched to the end.
    EXPECT_EQ(BoardManager::instance->betCoinsText->text, "600");
    DealTable();
    EXPECT_EQ(UserPrefs::Coins(), 800);
    EXPECT_EQ(BoardManager::round, 2);
}

TEST_F(DealTest, FirstTableDrawsTheFirstPlayer) {
    LoadTable();
    // The turn is not set beforehand, so either seat is a valid outcome and only the range can be
    // checked.
    EXPECT_TRUE(BoardManager::currentTurn == 1 || BoardManager::currentTurn == 2);
    EXPECT_EQ(Dealer::instance->dealerPlyayerId, BoardManager::currentTurn);
}

TEST_F(DealTest, OklahomaTakesTheKnockLimitFromTheUpcard) {
    BoardManager::mode = Enums::GameMode::Oklahoma;
    LoadTable();
    // Before the deal there is no upcard to take a limit from, so the label shows a dash.
    EXPECT_EQ(BoardManager::instance->knockPointsText->text, "To Knock : - *");
    auto order = DealTable();
    int points = order[20].GetPoints();
    EXPECT_EQ(BoardManager::knockPoint, points);
    EXPECT_EQ(BoardManager::instance->knockPointsText->text, "To Knock : " + std::to_string(points) + "*");
}

TEST_F(DealTest, LabelsFollowTheMode) {
    struct Case {
        Enums::GameMode mode;
        const char *name, *knock;
        int limit;
    };
    for (Case c : {Case{Enums::GameMode::Classic, "classic", "To Knock : 10*", 10},
                   {Enums::GameMode::Straight, "straight", "Make Gin", 0}}) {
        BoardManager::mode = c.mode;
        // Starts both modes from 10, so the 0 expected for Straight must come from loading the
        // table.
        BoardManager::knockPoint = 10;
        BoardManager::betPoints = 250;
        LoadTable();
        EXPECT_EQ(BoardManager::instance->gameModeText->text, c.name);
        EXPECT_EQ(BoardManager::instance->knockPointsText->text, c.knock);
        EXPECT_EQ(BoardManager::instance->betPointsText->text, "To Finish : 250*");
        EXPECT_EQ(BoardManager::knockPoint, c.limit);
    }
}

TEST_F(DealTest, EmptyStockIsRefilledInReversePileOrderWithTheOldTopTurnedUpAgain) {
    DealTable();
    // Nobody plays meanwhile.
    BoardManager::instance->StopAllCoroutines();
    bot().StopAllCoroutines();
    Frames(10);
    auto& deck = Dealer::instance->deck.cardValuesList;
    auto& pile = Waste::instance->wastePile;
    // Move the stock onto the pile so the pile holds k cards and the stock none.
    while (deck.size() > 4)
        deck.pop_back();
    // With the upcard already there, the four remaining stock cards make a pile of five.
    for (auto& c : std::vector<CardValue>(deck))
        Waste::instance->addCard(c);
    deck.clear();
    std::vector<CardValue> before = pile;
    // Hidden on purpose, so that finding it active at the end shows that the refill brought it
    // back.
    Stock::instance->stock->SetActive(false);
    // The refill puts the old top card at the front of the stock, and the front card is the next
    // one turned up. From five cards that leaves one on the pile and a counter of 4.
    Dealer::instance->restoreStockCards();
    ASSERT_EQ(deck.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(deck[i].equals(before[before.size() - 1 - i]));
    Frames(60);
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_TRUE(pile[0].equals(before.back()));
    EXPECT_EQ(Dealer::instance->cardsCounter->text, std::to_string(before.size() - 1));
    EXPECT_TRUE(Stock::instance->stock->activeSelf());
}

TEST_F(DealTest, EmptyPilesGiveNothingAndSayWhy) {
    DealTable();
    Dealer::instance->deck.cardValuesList.clear();
    EXPECT_FALSE(Stock::instance->drawCard());
    EXPECT_FALSE(Stock::instance->stock->activeSelf());
    Waste::instance->wastePile.clear();
    EXPECT_FALSE(Waste::instance->drawCard());
    // One message from the stock and one from the waste.
    EXPECT_EQ(CountLogged("No More Cards"), 2);
}

TEST_F(DealTest, DiscardsLieScatteredAndTilted) {
    DealTable();
    // 4 and 13 share no factor, so the first 52 pairs all differ and the last eight repeat earlier
    // ones.
    for (int i = 0; i < 60; ++i)
        Waste::instance->addCard(CardValue(1 + i % 4, 1 + i % 13));
    Frames(10);
    for (auto& ref : Waste::instance->wastePileObjects) {
        engine::Vec3 p = ref->transform().localPosition();
        EXPECT_GE(p.x, -10);
        EXPECT_LE(p.x, 9);
        EXPECT_GE(p.y, -20);
        EXPECT_LE(p.y, 20);
        float z = ref->transform().localEulerAngles().z;
        // Angles can be reported as 0 to 360, so a tilt of -10 may read as 350; this folds it back
        // before the range check.
        if (z > 180) z -= 360;
        EXPECT_GE(z, -10.01f);
        EXPECT_LE(z, 9.01f);
        EXPECT_NEAR(z, std::round(z), 0.01f);
    }
}

TEST_F(DealTest, RestartNeedsCoinsOnlyForANewTable) {
    DealTable();
    BoardManager::round = 0;
    BoardManager::betCoins = 500;
    UserPrefs::Coins(100);
    BoardManager::instance->OnRestartClick();
    EXPECT_TRUE(BoardManager::instance->warningPopup->activeSelf());
    // This reference turns false when its board is destroyed. The instance pointer alone could not
    // show a reload, because the new board fills it again.
    engine::Ref<BoardManager> old(BoardManager::instance.get());
    BoardManager::round = 1;
    UserPrefs::Coins(0);
    BoardManager::instance->OnRestartClick();
    Frames(1);
    EXPECT_FALSE(old) << "a running table reloads the scene for its next round";
    EXPECT_TRUE(BoardManager::instance);
}

} // namespace

namespace {

class OpeningTest : public DealTest {
protected:
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frames. False means it did not come true within the limit.
    bool RunUntil(const std::function<bool()>& condition, int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
};

TEST_F(OpeningTest, UpcardOfferLastsThreeTurnsAtMost) {
    BoardManager::currentTurn = 2; // the human opens
    DealTable();
    BoardManager& board = *BoardManager::instance;
    ASSERT_TRUE(RunUntil([&] { return user().canDrawCard; }));
    EXPECT_TRUE(board.firstTurn);
    EXPECT_FALSE(board.hasUserPassed || board.hasBotPassed);
    user().OnPass();
    ASSERT_TRUE(RunUntil([&] { return user().canDrawCard; })) << "the bot's turn ends";
    // The cards are not fixed for this test, so the bot may want the upcard; the remaining checks
    // apply only when both sides have passed.
    if (!board.hasBotPassed) GTEST_SKIP() << "this deal's bot took the upcard";
    EXPECT_TRUE(board.firstTurn) << "turn 3 still offers the upcard";
    EXPECT_TRUE(board.hasUserPassed);
    EXPECT_FALSE(user().faceupCardButton->activeSelf()) << "both passed: the stock it is";
    user().OnDrawFromStockPile();
    // Waits until a single card is selected, which is what the discard below acts on.
    ASSERT_TRUE(RunUntil([&] { return user().selectedCards.size() == 1; }));
    Frames(2);
    user().OnDiscardCard();
    ASSERT_TRUE(RunUntil([&] { return BoardManager::currentTurn == 1; }));
    EXPECT_FALSE(board.firstTurn || board.hasUserPassed || board.hasBotPassed) << "from turn 4 on";
}

} // namespace
