// What the score board says and where: the declaration and outcome, the round's arithmetic,
// signed round points beside unsigned totals, the table's result and the next control, and
// labels that never overlap one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/UserPrefs.h"
#include "game/rules/Rules.h"
#include "game/scoring/ScoreWords.h"
#include "tests/game/scoring/SettlementFixture.h"

using State = Enums::GameState;
using rules::Side;
using testing_support::SettlementTest;

namespace {

TEST(ScoreWords, CountsAreGroupedByThousandsAndRoundPointsSigned) {
    struct Case {
        int64_t n;
        const char *grouped, *roundPoints;
    };
    for (Case c : {Case{0, "0", "+0"},
                   {7, "7", "+7"},
                   {999, "999", "+999"},
                   {1000, "1,000", "+1,000"},
                   {1483520, "1,483,520", "+1,483,520"},
                   {-3, "-3", "\u20133"}}) {
        EXPECT_EQ(scoring::Grouped(c.n), c.grouped);
        EXPECT_EQ(scoring::RoundPoints(int(c.n)), c.roundPoints);
    }
    EXPECT_EQ(scoring::Grouped(2147483520), "2,147,483,520");
}

// A big gin may keep loose cards within the knock limit, so its declarer can hold more
// deadwood than the defender: the difference is then negative and the bonus still paid.
TEST(ScoreWords, ArithmeticOfABigGinWithLooseCards) {
    auto r = rules::ScoreRound(Side::User, State::BigGin, 8, 5);
    EXPECT_EQ(scoring::Arithmetic(r, 8, 5), "Opponent 5 \u2013 You 8 = \u20133 + 50 big gin bonus");
    EXPECT_EQ(scoring::RoundPoints(r.userScore), "+47");
}

const std::string kDash = "\u2013";

// Hands as dealt; the human's are grouped by suit as they come. Every total starts at 12 for
// the human and 30 for the bot, with a target far off.
TEST_F(SettlementTest, BoardNamesTheDeclarationTheOutcomeAndTheArithmetic) {
    struct Case {
        bool byUser;
        State declaration;
        const char *user, *bot;
        std::string pending, headline, arithmetic;
        const char *userRound, *botRound, *userTotal, *botTotal;
    };
    // 71 deadwood and nothing that fits a meld of the human's: KS QD JC 9S 8D 7C 6S 5D 4S 2H.
    const char* loose = "KS QD JC 9S 8D 7C 6S 5D 4S 2H";
    // Three melds and KD, 10 deadwood; with 10S instead of KD, gin.
    const char* knocker = "AS AD AC 2H 3H 4H 7S 8S 9S KD";
    const char* ginHand = "AS AD AC 2H 3H 4H 7S 8S 9S 10S";
    const Case cases[] = {
        {true, State::Knock, "3C 4C 5C 7H 8H 9H 2D", loose, "You knocked \u00b7 the opponent lays off",
         "You knocked \u00b7 You win the round", "Opponent 71 " + kDash + " You 2 = 69", "+69", "+0", "81",
         "30"},
        {true, State::Gin, "3C 4C 5C 7H 8H 9H", loose, "You went Gin! \u00b7 counting",
         "You went Gin! \u00b7 You win the round", "Opponent 71 " + kDash + " You 0 = 71 + 25 gin bonus",
         "+96", "+0", "108", "30"},
        {true, State::BigGin, "3C 4C 5C 7H 8H 9H", loose, "You went Big Gin! \u00b7 counting",
         "You went Big Gin! \u00b7 You win the round",
         "Opponent 71 " + kDash + " You 0 = 71 + 50 big gin bonus", "+121", "+0", "133", "30"},
        // 20 against 10: the bot undercuts, 10 + 25.
        {true, State::Knock, "3C 4C 5C KH QS", knocker, "You knocked \u00b7 the opponent lays off",
         "You knocked \u00b7 Undercut! Opponent undercut you",
         "You 20 " + kDash + " Opponent 10 = 10 + 25 undercut bonus", "+0", "+35", "12", "65"},
        {false, State::Knock, "JC QC KC 10D 9D", knocker, "Opponent knocked \u00b7 you lay off",
         "Opponent knocked \u00b7 Opponent wins the round", "You 19 " + kDash + " Opponent 10 = 9", "+0",
         "+9", "12", "39"},
        // 7 against the knocker's 10: the human undercuts, 3 + 25.
        {false, State::Knock, "JC QC KC 5D 2D", knocker, "Opponent knocked \u00b7 you lay off",
         "Opponent knocked \u00b7 Undercut! You undercut the opponent",
         "Opponent 10 " + kDash + " You 7 = 3 + 25 undercut bonus", "+28", "+0", "40", "30"},
        // Clubs K 7 2, diamonds Q 9 5 4, hearts J 6, the 3 of spades: 66, no meld.
        {false, State::Gin, "KC QD JH 9D 7C 6H 5D 3S 2C 4D", ginHand, "Opponent went Gin! \u00b7 counting",
         "Opponent went Gin! \u00b7 Opponent wins the round",
         "You 66 " + kDash + " Opponent 0 = 66 + 25 gin bonus", "+0", "+91", "12", "121"},
        {false, State::BigGin, "KC QD JH 9D 7C 6H 5D 3S 2C 4D", ginHand,
         "Opponent went Big Gin! \u00b7 counting", "Opponent went Big Gin! \u00b7 Opponent wins the round",
         "You 66 " + kDash + " Opponent 0 = 66 + 50 big gin bonus", "+0", "+116", "12", "146"},
    };
    BoardManager::betPoints = 500;
    ScoreBoard& board = *ScoreBoard::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        NewHand();
        User::score = {12};
        Bot::score = {30};
        Deal(c.user);
        DealBot(c.bot);
        Open(c.byUser, c.declaration);
        EXPECT_EQ(board.headline->text, c.pending) << "named from the moment the board opens";
        Frames(60);
        EXPECT_EQ(board.headline->text, c.pending) << "until the round is scored";
        Finish();
        EXPECT_EQ(board.headline->text, c.headline);
        EXPECT_EQ(board.arithmetic->text, c.arithmetic);
        ScoreItem* rows[2] = {board.playerScores[0].get(), board.playerScores[1].get()};
        ScoreItem* userRow = rows[0]->playerId == user().playerID ? rows[0] : rows[1];
        ScoreItem* botRow = userRow == rows[0] ? rows[1] : rows[0];
        EXPECT_EQ(userRow->roundText->text, c.userRound);
        EXPECT_EQ(botRow->roundText->text, c.botRound);
        Frames(40); // the totals' count-up
        EXPECT_EQ(userRow->scoreText->text, c.userTotal);
        EXPECT_EQ(botRow->scoreText->text, c.botTotal);
        EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::Text>()->text, "Round Over");
        EXPECT_EQ(board.tableResult->text, "");
        EXPECT_EQ(board.nextCaption->text, "Next Round");
    }
}

struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box WorldBox(const engine::GameObject& g) {
    engine::Vec3 corners[4];
    g.rectTransform().GetWorldCorners(corners);
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (auto& p : corners) {
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
    }
    return b;
}

bool Inside(const engine::Transform* t, const engine::Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// The board's own words on screen now: every shown label but those of the cards in the hands.
std::vector<engine::Text*> BoardLabels() {
    ScoreBoard& board = *ScoreBoard::instance;
    std::vector<engine::Text*> labels;
    for (auto* t : board.scoreBoard->GetComponentsInChildren<engine::Text>()) {
        if (t->text.empty() || !t->gameObject().activeInHierarchy()) continue;
        bool inHand = false;
        for (auto& row : board.playerScores)
            inHand = inHand || (row && Inside(&t->transform(), &row->cards->transform()));
        if (!inHand) labels.push_back(t);
    }
    return labels;
}

// No two labels overlap, and each one's words fit its box on one line.
void ExpectLabelsApart(const std::string& when) {
    auto labels = BoardLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        const engine::GameObject& a = labels[i]->gameObject();
        // Measured on one line: a text wider than its box would wrap onto a second.
        bool wrap = labels[i]->wrap;
        labels[i]->wrap = false;
        float width = labels[i]->preferredSize().x;
        labels[i]->wrap = wrap;
        EXPECT_LE(width, a.rectTransform().size().x)
            << when << ": \"" << labels[i]->text << "\" is wider than its box";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(WorldBox(a).overlaps(WorldBox(labels[j]->gameObject())))
                << when << ": \"" << labels[i]->text << "\" (" << a.name() << ") overlaps \""
                << labels[j]->text << "\" (" << labels[j]->gameObject().name() << ")";
    }
}

// The count-up starts when the round's points are shown, after the deadwood counts have
// flown into them; from then to the end of the settlement, and after, nothing overlaps.
TEST_F(SettlementTest, BoardLabelsNeverOverlapDuringOrAfterTheCountUp) {
    struct Case {
        const char* what;
        bool byUser;
        State declaration;
        const char *user, *bot;
        int before, target;
    };
    for (Case c : {Case{"a gin by the human ends the table", true, State::Gin, "3C 4C 5C 7H 8H 9H",
                        "KS QD JC 9S 8D 7C 6S 5D 4S 2H", 4, 100},
                   {"an undercut of the bot's knock", false, State::Knock, "JC QC KC 5D 2D",
                    "AS AD AC 2H 3H 4H 7S 8S 9S KD", 0, 500},
                   {"a knock by the human with four-figure totals", true, State::Knock,
                    "3C 4C 5C 7H 8H 9H 2D", "KS QD JC 9S 8D 7C 6S 5D 4S 2H", 1000, 5000}}) {
        SCOPED_TRACE(c.what);
        NewHand();
        User::score = {c.before};
        Bot::score = {c.before};
        BoardManager::betPoints = c.target;
        BoardManager::betCoins = 500;
        UserPrefs::Coins(123456);
        Deal(c.user);
        DealBot(c.bot);
        int counted = 0;
        Settle(c.byUser, c.declaration, [&] {
            for (auto& row : ScoreBoard::instance->playerScores)
                if (row->roundText->text.empty()) return;
            ExpectLabelsApart("frame " + std::to_string(++counted) + " of the count");
        });
        EXPECT_GT(counted, 30) << "the count-up and what follows it were watched";
        Frames(150);
        ExpectLabelsApart("at the end");
        EXPECT_GT(ScoreBoard::instance->headline->preferredSize().x, 100) << "the words were measured";
    }
}

TEST_F(SettlementTest, TableEndSaysWhoWonWhatItCostAndWhatTheNextControlDoes) {
    struct Case {
        const char* what;
        int userBefore, botBefore;
        bool byUser;
        State declaration;
        const char *user, *bot;
        int coins, boot;
        std::string result;
        bool trophy;
    };
    // The human's gin brings 71 + 25; the bot's, 66 + 25.
    const char* loose = "KS QD JC 9S 8D 7C 6S 5D 4S 2H";
    for (const Case& c :
         {Case{"won: the payout, twice the boot", 4, 0, true, State::Gin, "3C 4C 5C 7H 8H 9H", loose, 2000,
               500, "You won the table: +1,000", true},
          // The balance stops at 2,147,483,520: 1,483,520 of the 3,000,000 paid is kept.
          {"won at the top of the balance", 4, 0, true, State::Gin, "3C 4C 5C 7H 8H 9H", loose, 2146000000,
           1500000, "You won the table: +1,483,520", true},
          {"lost to the bot's gin", 0, 20, false, State::Gin, "KC QD JH 9D 7C 6H 5D 3S 2C 4D",
           "AS AD AC 2H 3H 4H 7S 8S 9S 10S", 2000, 500, "Opponent won the table: boot of 500 lost", false},
          {"lost to an undercut of the human's knock", 0, 90, true, State::Knock, "3C 4C 5C KH QS",
           "AS AD AC 2H 3H 4H 7S 8S 9S KD", 80000, 8000, "Opponent won the table: boot of 8,000 lost",
           false}}) {
        SCOPED_TRACE(c.what);
        ScoreBoard& board = *ScoreBoard::instance;
        board.userWinnerAnimation->SetActive(false);
        NewHand();
        User::score = {c.userBefore};
        Bot::score = {c.botBefore};
        BoardManager::betPoints = 100;
        BoardManager::betCoins = c.boot;
        BoardManager::round = 3;
        UserPrefs::Coins(c.coins);
        Deal(c.user);
        DealBot(c.bot);
        Settle(c.byUser, c.declaration);
        EXPECT_EQ(BoardManager::round, 0) << "the table is over";
        EXPECT_EQ(board.tableResult->text, c.result);
        EXPECT_EQ(board.nextCaption->text, "New Table \u00b7 Boot " + scoring::Grouped(c.boot))
            << "the next table collects the same boot";
        EXPECT_EQ(board.userWinnerAnimation->activeSelf(), c.trophy);
        Box trophy = WorldBox(*board.userWinnerAnimation);
        for (auto& row : board.playerScores)
            EXPECT_FALSE(trophy.overlaps(WorldBox(row->gameObject()))) << "the winner display covers a hand";
        for (auto* label : BoardLabels()) {
            if (Inside(&label->transform(), &board.userWinnerAnimation->transform())) continue;
            EXPECT_FALSE(trophy.overlaps(WorldBox(label->gameObject())))
                << "the winner display covers \"" << label->text << "\"";
        }
    }
}

} // namespace
