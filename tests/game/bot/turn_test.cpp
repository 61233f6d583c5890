// The bot's turn at the real table on the fixed 60 fps clock: thinking, passing, drawing,
// discarding, declaring, and the piles running dry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/game/bot/BotFixture.h"

namespace {

using State = Enums::GameState;
using testing_support::Hand;

// Runs the bot's turn frame by frame and checks the hand, the piles, the buttons and the log
// afterwards. The first group deals fixed hands at the real table and measures how long the bot
// takes to reach a state; the second starts the turn coroutine by itself against piles filled by
// hand. Most cases give the bot this same hand, so the upcard and the stock's top card decide
// whether it passes, takes or draws.
const char* const kBotHand = "3H 4H 5H 9H 7C 7D KS 2S JD QD"; // wants 6H, 2H, 10D, KD, 7H, 7S
const char* const kUserHand = "AC 2C 3C 4S 5S 6S 8D 9D 10C JC";

using testing_support::BotTableTest;

// Tolerances are given in frames because a state can only be seen at a frame's end, so a measured
// time may be a frame or more off the nominal one.
constexpr double kFrame = 1.0 / 60;

TEST_F(BotTableTest, OpeningBotThatDoesNotWantTheUpcardPassesAfterOneSevenSeconds) {
    Deal(1, kBotHand, kUserHand, "8H");
    // Taken before the turn, to show later that a pass leaves even the grouping of the hand alone.
    std::string before = BotView::Of(bot()).Layout();
    double t = SecondsUntil([&] { return board().hasBotPassed; });
    EXPECT_NEAR(t, 1.7, 2 * kFrame);
    EXPECT_TRUE(Logged("Payer 1's turn"));
    EXPECT_EQ(Labels("Passed"), 1);
    EXPECT_GE(SecondsUntil([&] { return BoardManager::currentTurn == 2; }, 0.1), 0)
        << "the turn ends without a discard";
    EXPECT_EQ(bot().cardsObj.size(), 10u);
    EXPECT_EQ(BotView::Of(bot()).Layout(), before);
    ASSERT_EQ(pile().size(), 1u);
    EXPECT_EQ(pile().back().ToString(), "8H");
    // 52 cards less two hands of ten and the upcard leave 31: nobody has drawn.
    EXPECT_EQ(stock().size(), 31u);
    EXPECT_FALSE(Shown(bot().turnStatus));
    EXPECT_FALSE(bot().passTurn);
}

TEST_F(BotTableTest, AfterTheHumanPassesTheBotPassesTooAndThenBothDrawFromTheStock) {
    Deal(2, kBotHand, kUserHand, "8H", "JH");
    HumanPasses();
    double t = SecondsUntil([&] { return board().hasBotPassed; });
    EXPECT_NEAR(t, 1.7, 3 * kFrame);
    EXPECT_EQ(Labels("Passed"), 1);
    // Still the 31 cards left by the deal, so neither pass drew anything.
    EXPECT_EQ(stock().size(), 31u);
    // Third turn, still in the opening: both passed, so the human draws from the stock.
    ASSERT_GE(SecondsUntil([&] { return BoardManager::currentTurn == 2 && user().canDrawCard; }), 0);
    EXPECT_FALSE(Shown(user().faceupCardButton));
    EXPECT_TRUE(Shown(user().newCardButton));
}

TEST_F(BotTableTest, BotThatPassedFirstDrawsFromTheStockAfterTheHumanPasses) {
    Deal(1, kBotHand, kUserHand, "8H", "JH");
    ASSERT_GE(SecondsUntil([&] { return board().hasBotPassed; }), 0);
    HumanPasses();
    // The stock falling from 31 to 30 marks the bot's draw. The time is counted from the human's
    // pass, and the 0.7 s is a draw's delay, not the 1.7 s of an opening pass.
    double t = SecondsUntil([&] { return stock().size() == 30; });
    EXPECT_NEAR(t, 0.7, 3 * kFrame);
    EXPECT_EQ(pile().back().ToString(), "8H") << "the upcard is still unwanted";
    EXPECT_FALSE(board().firstTurn) << "any draw ends the opening";
    ASSERT_GE(SecondsUntil([&] { return BoardManager::currentTurn == 2; }), 0);
    EXPECT_EQ(bot().cardsObj.size(), 10u);
    // The 8H still lies there, with the bot's discard on top of it.
    ASSERT_EQ(pile().size(), 2u);
    EXPECT_EQ(pile().back().ToString(), "KS") << "the JH joined no group; KS is the high candidate";
}

TEST_F(BotTableTest, UpcardWantedAtTheOpeningIsTakenAndEndsTheOpening) {
    Deal(1, kBotHand, kUserHand, "6H");
    // The upcard is the pile's only card, so an empty pile marks the moment the bot takes it.
    double t = SecondsUntil([&] { return pile().empty(); });
    EXPECT_NEAR(t, 0.7, 2 * kFrame);
    EXPECT_FALSE(board().firstTurn);
    // Flight 0.3 s, discard 0.7 s later, its flight 0.3 s.
    t = SecondsUntil([&] { return BoardManager::currentTurn == 2; });
    EXPECT_NEAR(t, 1.3, 4 * kFrame);
    EXPECT_NE(BotView::Of(bot()).Layout().find("[3H 4H 5H 6H]"), std::string::npos)
        << BotView::Of(bot()).Layout();
    EXPECT_EQ(bot().cardsObj.size(), 10u);
    ASSERT_EQ(pile().size(), 1u);
    EXPECT_EQ(pile().back().ToString(), "KS");
    EXPECT_TRUE(Shown(user().newCardButton)) << "the human may draw from either pile now";
    EXPECT_TRUE(Shown(user().faceupCardButton));
    EXPECT_FALSE(Shown(user().PassButton));
}

// With the 2C the bot has 2C 3C 4C 5C, 6H 7H 8H and 9D 10D JD: ten melded cards, and the eleventh,
// the KS, is thrown. The test then follows the order in which the round closes: the bot declares,
// the human's Done button appears, the human presses it, and the game is counted.
TEST_F(BotTableTest, BotDeclarationHoldsTheTableUntilTheHumanPressesDone) {
    // 2C completes the clubs; the lone KS is gin.
    Deal(1, "3C 4C 5C 6H 7H 8H 9D 10D JD KS", "AH 2H 3H 4S 5S 6S 8C 9C 10H JH", "2C");
    ASSERT_GE(SecondsUntil([&] { return board().gameState != State::Running; }), 0);
    EXPECT_TRUE(Logged("Bot 1 can Declare Game Now"));
    EXPECT_EQ(board().gameState, State::Gin);
    EXPECT_EQ(board().knockPlayerId, 1);
    EXPECT_EQ(Labels("Gin"), 1);
    ASSERT_GE(SecondsUntil([&] { return Shown(user().doneButton); }, 0.2), 0);
    // Twenty frames are a third of a second, a little more than the 0.3 s flight of a card, so the
    // thrown KS has landed on the pile.
    Frames(20);
    ASSERT_FALSE(pile().empty());
    EXPECT_EQ(pile().back().ToString(), "KS");
    EXPECT_EQ(bot().cardsObj.size(), 10u);

    // The count of games played serves as the sign that the round has closed, so it is read before
    // the wait and compared with afterwards.
    int played = UserPrefs::GamesPlayed();
    // Ten seconds at 60 fps, far beyond the one second that the closing takes once Done is
    // pressed.
    Frames(600);
    EXPECT_EQ(UserPrefs::GamesPlayed(), played) << "the table waits for Done";
    EXPECT_TRUE(Shown(user().doneButton));
    // This is the call by which a bot answers someone else's declaration; on the declarer itself
    // it must add no Done label.
    bot().DeclaredGame();
    EXPECT_EQ(Labels("Done"), 0) << "the bot has declared itself";
    user().OnDone();
    double t = SecondsUntil([&] { return UserPrefs::GamesPlayed() == played + 1; });
    EXPECT_NEAR(t, 1.0, 3 * kFrame);
}

// Nine of the human's cards form three runs, so after the draw only KD and 2D are loose. The bot's
// answer comes by itself a second after the knock, and asking for it again must change nothing.
TEST_F(BotTableTest, HumanDeclarationGetsOneDoneFromTheBot) {
    // The human takes the 2D and knocks with KD 2D; the bot answers Done once.
    Deal(2, kBotHand, "AC 2C 3C 4S 5S 6S 6H 7H 8H KD", "2D");
    HumanTakesUpcard();
    ASSERT_TRUE(Shown(user().KnockButton));
    user().OnKnock();
    double t = SecondsUntil([&] { return bot().knocked; });
    EXPECT_NEAR(t, 1.0, 3 * kFrame);
    EXPECT_EQ(Labels("Done"), 1);
    // A repeated call after the bot has answered: the label count must stay at one.
    bot().DeclaredGame();
    EXPECT_EQ(Labels("Done"), 1);
    // The bot's own knocked flag is set by now as well, so the id is what still tells who
    // declared.
    EXPECT_EQ(board().knockPlayerId, 2);
}

// The bot's turn alone, in the table without its loop, with the piles set by hand.
class BotPileTest : public testing_support::BotTest {};

// Waits for the whole turn and then raises the flag, which lets a test run frames until the turn
// is over. Both parameters are references, so the bot and the caller's flag must outlive the
// coroutine.
engine::Routine PlayTurn(Bot& bot, bool& over) {
    co_await bot.TurnHandler();
    over = true;
}

TEST_F(BotPileTest, AnEmptyPileFallsBackToTheOtherAndTwoEmptyPilesEndTheTurn) {
    struct Case {
        const char *upcard, *stockTop;
        bool opening;
        const char* drawn; // the card that joined the hand, or none
    };
    // The cases cover both piles being empty in turn, then together, with the opening on and off,
    // since only an opening turn with an upcard may end in a pass.
    for (Case c : {Case{"", "9C", true, "9C"}, // no upcard in the opening: the stock, no pass
                   {"8H", "", false, "8H"},    // unwanted upcard, no stock: the upcard
                   {"6H", "", false, "6H"},    // wanted upcard
                   {"", "", false, ""},        // nothing anywhere: the turn ends empty-handed
                   {"8H", "9C", true, ""}}) {  // the opening pass
        // Each case deals the hand anew and then sets the opening flags and the piles, all before
        // the coroutine starts, because the turn reads them as it runs.
        Deal(kBotHand);
        BoardManager& board = *BoardManager::instance;
        board.firstTurn = c.opening;
        board.hasBotPassed = false;
        // The stock holds one card at most, so a draw from it leaves it empty.
        Dealer::instance->deck.cardValuesList = Hand(c.stockTop);
        if (*c.upcard) Waste::instance->addCard(Hand(c.upcard).at(0));
        // All the cards in play, gathered before the turn: the ten of the hand and whatever the
        // case puts on the two piles.
        std::vector<CardValue> before = Hand(std::string(kBotHand) + " " + c.upcard + " " + c.stockTop);
        bool over = false;
        bot().StartCoroutine(PlayTurn(bot(), over));
        // The limit of 600 frames, ten seconds, turns a turn that never ends into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 600 && !over; ++i)
            Frames(1);
        std::string name = std::string(c.upcard) + "/" + c.stockTop;
        ASSERT_TRUE(over) << name;
        EXPECT_EQ(bot().cardsObj.size(), 10u) << name;
        EXPECT_FALSE(bot().canDrawCard || bot().canDiscardCard) << name;
        EXPECT_TRUE(bot().isUpdatedCards) << name;
        // Nothing lost: hand, pile and stock still hold the same cards.
        std::vector<CardValue> after = Waste::instance->wastePile;
        for (auto& card : bot().cardsObj)
            after.push_back(card->CV);
        for (auto& v : Dealer::instance->deck.cardValuesList)
            after.push_back(v);
        // Cards change places between hand, pile and stock, so both lists are sorted by suit and
        // rank and only their content is compared.
        auto byValue = [](const CardValue& a, const CardValue& b) { return a.CompareTo(b) < 0; };
        std::sort(before.begin(), before.end(), byValue);
        std::sort(after.begin(), after.end(), byValue);
        EXPECT_EQ(testing_support::Text(after), testing_support::Text(before)) << name;
        // True for the last case alone: the second has the same 8H but is past the opening, and
        // the first is in the opening but has no upcard to refuse.
        bool passed = std::string(c.upcard) == "8H" && c.opening;
        EXPECT_EQ(board.hasBotPassed, passed) << name;
        // After a draw the hand has eleven cards and must throw one. The pile was empty or gave up
        // its only card, so that throw is all it holds.
        EXPECT_TRUE(!*c.drawn || Waste::instance->wastePile.size() == 1) << name << ": one discard";
    }
}

// The 7H completes 7H 8H 9H. The log names a card by rank and suit number, so "7 of 3" is the
// seven of hearts.
TEST_F(BotPileTest, TheUpcardTestThatSaysYesIsLogged) {
    Deal("8H 8C 9H 9S 2D 4D 6S QS KC JC");
    // Past the opening, so the bot cannot answer the upcard with a pass.
    BoardManager::instance->firstTurn = false;
    Waste::instance->addCard(Hand("7H").at(0));
    bool over = false;
    bot().StartCoroutine(PlayTurn(bot(), over));
    for (int i = 0; i < 600 && !over; ++i)
        Frames(1);
    EXPECT_TRUE(Logged("<color=green>This Card Can Make Seq: 7 of 3</color>"));
    EXPECT_TRUE(Logged("Pure Sequence Created"));
    EXPECT_EQ(Waste::instance->wastePile.back().ToString(), "QS");
}

} // namespace
