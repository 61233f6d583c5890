// A settled round leaves one row in the history, as the score board settled it: the
// declaration as scored (an undercut named so), the counts after the lay-offs and what they
// laid off, the round's scores, the deal's seed, and the table's end with the balance after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/scoring/ScoreBoard.h"
#include "game/stats/RoundHistory.h"
#include "game/table/BoardManager.h"
#include "tests/game/scoring/SettlementFixture.h"

namespace {

using State = Enums::GameState;

class SettlementRowTest : public testing_support::SettlementTest {};

// "[5H 6H 7H] 2C": the hand in the order dealt, its melds in brackets.
std::string loose(std::string hand) {
    std::erase_if(hand, [](char ch) { return ch == '[' || ch == ']'; });
    return hand;
}
std::vector<std::string> melds(const std::string& hand) {
    std::vector<std::string> out;
    for (size_t open = hand.find('['); open != std::string::npos; open = hand.find('[', open + 1))
        out.push_back(hand.substr(open + 1, hand.find(']', open) - open - 1));
    return out;
}

} // namespace

TEST_F(SettlementRowTest, EachSettledRoundAppendsItsRow) {
    struct Case {
        const char* what;
        bool byUser;
        State declaration;
        const char *user, *bot;
        int userBefore; // the human's total before the round; the target is 100
        int round;
        // The row.
        const char* declared;
        int userDeadwood, botDeadwood, layOffCards, layOffPoints, userScore, botScore;
        bool ended, userWon;
        int balance; // from 2000, the boot 500
    };
    const Case cases[] = {
        {"the bot lays off 4H and 8H on the human's knock", true, State::Knock,
         "[5H 6H 7H] [QC QD QS] 2C 3D AS AC", "4H 8H [KC KD KS] [5S 6S 7S] JD 9C", 0, 1, "Knock", 7, 19, 2,
         12, 12, 0, false, false, 2000},
        {"the bot lays off AH 5H 9H and undercuts the human", true, State::Knock,
         "[2H 3H 4H] [9C 9D 9S] [KC KD KS] 8C", "AH 5H 9H [6C 6D 6S] [10S JS QS] 7D", 0, 2, "Undercut", 8, 7,
         3, 15, 0, 26, false, false, 2000},
        {"the human lays off 3D and 9D and undercuts the bot", false, State::Knock,
         "3D 9D [AC AH AS] [JC JD JS] 5H 2H", "[4D 5D 6D] [9C 9H 9S] [KC KH KS] 7S", 0, 3, "Undercut", 7, 7,
         2, 12, 25, 0, false, false, 2000},
        {"the human's gin reaches the target and wins the pot", true, State::Gin, "[3C 4C 5C] [7H 8H 9H]",
         "KS QD JC 9S 8D 7C 6S 5D 4S 2H", 4, 4, "Gin", 0, 71, 0, 0, 96, 0, true, true, 3000},
    };
    size_t rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewHand();
        User::score = {c.userBefore};
        Bot::score = {0};
        BoardManager::betPoints = 100;
        BoardManager::betCoins = 500;
        BoardManager::round = c.round;
        BoardManager::mode = Enums::GameMode::Straight;
        BoardManager::dealSeed = "0123456789abcdef0123456789abcdef";
        UserPrefs::Coins(2000);
        Deal(loose(c.user));
        for (auto& meld : melds(c.user))
            Group(meld);
        DealBot(loose(c.bot));
        GroupBot(melds(c.bot));
        Settle(c.byUser, c.declaration);
        auto history = RoundHistory::Read();
        ASSERT_EQ(history.size(), ++rows) << "one row a round";
        const RoundRecord& r = history.back();
        EXPECT_EQ(r.mode, Enums::GameMode::Straight);
        EXPECT_EQ(r.round, c.round);
        EXPECT_EQ(r.table, 1) << "the rounds of one table";
        EXPECT_EQ(r.userDeclared, c.byUser);
        EXPECT_EQ(r.declaration, c.declared);
        EXPECT_EQ(r.userDeadwood, c.userDeadwood);
        EXPECT_EQ(r.botDeadwood, c.botDeadwood);
        EXPECT_EQ(r.layOffCards, c.layOffCards);
        EXPECT_EQ(r.layOffPoints, c.layOffPoints);
        EXPECT_EQ(r.userScore, c.userScore);
        EXPECT_EQ(r.botScore, c.botScore);
        EXPECT_EQ(r.seed, "0123456789abcdef0123456789abcdef");
        // Its SHA-256, from Python's hashlib.
        EXPECT_EQ(r.fingerprint(), "223e0a160af9da0a03e6dd2c4719c56f5d66a633cbe84e78aaa9f3735865522a");
        EXPECT_EQ(r.tableEnded, c.ended);
        EXPECT_EQ(r.userWonTable, c.userWon);
        EXPECT_EQ(r.balance, c.balance);
    }
}
