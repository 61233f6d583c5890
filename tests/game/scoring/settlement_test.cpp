// Round settlement: scores, bonuses, lay-offs, the end of a table and the quit dialog.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotCardGroup.h"
#include "game/profile/UserPrefs.h"
#include "game/rules/Rules.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/GameSettings.h"
#include "game/table/SetupScene.h"
#include "tests/game/human/HandFixture.h"

using State = Enums::GameState;
using rules::Side;

namespace {

TEST(Scoring, ScoresAndBonusesOfEveryOutcome) {
    struct Case {
        Side declarer;
        State declaration;
        int user, bot; // deadwood after lay-offs
        Side winner;
        bool undercut;
        int userScore, botScore; // with the bonus
        rules::Badge badge;
    };
    using B = rules::Badge;
    for (Case c : {Case{Side::User, State::Knock, 3, 20, Side::User, false, 17, 0, B::None},
                   {Side::User, State::Knock, 5, 5, Side::Bot, true, 0, 25, B::Undercut},
                   {Side::User, State::Knock, 9, 4, Side::Bot, true, 0, 30, B::Undercut},
                   {Side::User, State::Gin, 0, 30, Side::User, false, 55, 0, B::Gin},
                   {Side::User, State::BigGin, 0, 12, Side::User, false, 62, 0, B::BigGin},
                   {Side::Bot, State::Gin, 40, 0, Side::Bot, false, 0, 65, B::Gin},
                   {Side::Bot, State::Knock, 7, 7, Side::User, true, 25, 0, B::Undercut},
                   {Side::Bot, State::Knock, 20, 6, Side::Bot, false, 0, 14, B::None}}) {
        auto r = rules::ScoreRound(c.declarer, c.declaration, c.user, c.bot);
        EXPECT_EQ(r.winner, c.winner) << c.user << " against " << c.bot;
        EXPECT_EQ(r.undercut, c.undercut) << c.user << " against " << c.bot;
        EXPECT_EQ(r.badge, c.badge) << c.user << " against " << c.bot;
        EXPECT_EQ(r.userScore, c.userScore) << c.user << " against " << c.bot;
        EXPECT_EQ(r.botScore, c.botScore) << c.user << " against " << c.bot;
        EXPECT_EQ(r.base + r.bonus, r.scoreOf(r.winner));
    }
}

TEST(Scoring, QuitWarningNamesTheBootOnlyDuringATable) {
    EXPECT_EQ(GameSettings::QuitWarning(0, 500), "Are You Sure You Want To Quit!");
    EXPECT_EQ(GameSettings::QuitWarning(2, 500),
              "If You Leave Now You Will Lost Your <color=red>500</color> Boot Chips !");
}

class SettlementTest : public testing_support::HandTest {
protected:
    SettlementTest() {
        auto* setup = engine::GameObject::Find("TableManagers")->GetComponent<SetupScene>();
        setup->spawnBots(2);
        Frames(1);
    }
    Bot& bot() { return *BoardManager::instance->BotAt(0); }
    void DealBot(const std::string& hand) {
        for (auto& c : bot().cardsObj)
            if (c) engine::Destroy(c->gameObject());
        for (auto& g : bot().groupedCards)
            if (g) engine::Destroy(g->gameObject());
        bot().cardsObj.clear();
        bot().groupedCards.clear();
        bot().selectedCards.clear();
        bot().discardCards.clear();
        Frames(1);
        for (auto& c : testing_support::Cards(hand))
            bot().addCard(c);
        bot().OnCardDealt();
        Frames(2);
    }
    // Declares for `byUser` and runs the settlement to its end.
    void Settle(bool byUser, State declaration) {
        ScoreBoard::instance->nextRound->SetActive(false);
        BoardManager::instance->gameState = declaration;
        BoardManager::instance->knockPlayerId = byUser ? user().playerID : bot().playerID;
        ScoreBoard::instance->ShowScoreBoard();
        for (int i = 0; i < 60 * 30 && !ScoreBoard::instance->nextRound->activeSelf(); ++i)
            Frames(1);
        ASSERT_TRUE(ScoreBoard::instance->nextRound->activeSelf());
    }
};

TEST_F(SettlementTest, BotLaysOffOntoTheUsersRunOverSeveralPasses) {
    Deal("5H 6H 7H 2C 3C");
    Group("5H 6H 7H");
    DealBot("9H 8H KS KD KC 4D 5D 6D QC JS");
    UserPrefs::GamesWon(0);
    Settle(true, State::Knock);
    auto* run = CardOf("5H").groupParent->GetComponent<CardGroup>();
    EXPECT_EQ(testing_support::Names(run->group), "5H 6H 7H 8H 9H");
    EXPECT_EQ(UserPrefs::GamesWon(), 1);
    ASSERT_EQ(User::score.size(), 1u);
    EXPECT_EQ(User::score[0], bot().points - user().points);
}

TEST_F(SettlementTest, TableEndsAtTheTargetAndPaysTwiceTheBoot) {
    struct Case {
        int before, target;
        bool ends;
    };
    for (Case c : {Case{4, 100, true}, {3, 100, false}}) { // the round brings 71 + 25
        NewHand();
        User::score = {c.before};
        Bot::score = {0};
        BoardManager::betPoints = c.target;
        BoardManager::betCoins = 500;
        BoardManager::round = 3;
        UserPrefs::Coins(2000);
        Deal("3C 4C 5C 7H 8H 9H");
        DealBot("KS QD JC 9S 8D 7C 6S 5D 4S 2H");
        Settle(true, State::Gin); // 0 deadwood against the bot's, plus 25
        if (c.ends) {
            EXPECT_EQ(BoardManager::round, 0);
            EXPECT_TRUE(User::score.empty());
            EXPECT_EQ(UserPrefs::Coins(), 3000);
        } else {
            EXPECT_EQ(BoardManager::round, 3);
            EXPECT_EQ(User::score.size(), 2u);
            EXPECT_EQ(UserPrefs::Coins(), 2000);
        }
    }
}

TEST_F(SettlementTest, QuittingPausesThenResetsTheTable) {
    BoardManager::round = 2;
    BoardManager::betCoins = 500;
    User::score = {10};
    auto* settings = engine::GameObject::Find("GameSettings")->GetComponent<GameSettings>();
    settings->OnExitClick();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(settings->warningText->text, GameSettings::QuitWarning(2, 500));
    settings->DoConfirmQuitNo();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    settings->DoConfirmQuitYes();
    EXPECT_EQ(BoardManager::round, 0);
    EXPECT_EQ(BoardManager::currentTurn, 0);
    EXPECT_EQ(BoardManager::betPoints, 0);
    EXPECT_TRUE(User::score.empty());
    EXPECT_TRUE(engine::Application::quitRequested()) << "no main menu yet: the app ends";
}

} // namespace

namespace {

TEST_F(SettlementTest, LayOffsCompleteSetsAndExtendRunsAtBothEnds) {
    Deal("5H 6H 7H QC QD QS 2C");
    Group("5H 6H 7H");
    Group("QC QD QS");
    DealBot("4H 8H QH KS KD 2S 3S 7D JS 2D");
    Settle(true, State::Knock);
    EXPECT_EQ(testing_support::Names(CardOf("5H").groupParent->GetComponent<CardGroup>()->group),
              "4H 5H 6H 7H 8H");
    EXPECT_EQ(testing_support::Names(CardOf("QC").groupParent->GetComponent<CardGroup>()->group),
              "QC QD QH QS");
}

TEST_F(SettlementTest, UndercutRoundStillCountsAsAGameWonAndTheUserIsTestedFirst) {
    UserPrefs::GamesWon(0);
    BoardManager::betPoints = 20;
    User::score = {19};
    Bot::score = {0};
    Deal("3C 4C 5C KH QS");                   // 20 deadwood
    DealBot("AS AD AC 2H 3H 4H 7S 8S 9S KD"); // 10 deadwood: an undercut worth 10 + 25
    Settle(true, State::Knock);
    EXPECT_EQ(UserPrefs::GamesWon(), 1) << "declared, then undercut";
    EXPECT_EQ(BoardManager::round, 0) << "the bot side reached the target";
    EXPECT_TRUE(Bot::score.empty());

    // Both sides reach the target in one round: the user's total is tested first.
    BoardManager::betPoints = 100;
    BoardManager::betCoins = 500;
    UserPrefs::Coins(0);
    User::score = {100};
    Bot::score = {95};
    NewHand();
    Deal("3C 4C 5C");
    DealBot("KS QD JC 9S 8D 7C 6S 5D 4S 2H");
    Settle(false, State::Gin); // the bot side gains
    EXPECT_EQ(UserPrefs::Coins(), 1000) << "the user won the table";
}

TEST_F(SettlementTest, TotalsCountUpGreenWithAPlus) {
    Deal("3C 4C 5C");
    DealBot("KS QD JC 9S 8D 7C 6S 5D 4S 2H");
    ScoreBoard::instance->ShowScoreBoard();
    ScoreItem* row = ScoreBoard::instance->playerScores.front().get();
    row->scoreText->text = "12";
    row->StartCoroutine(row->UpdateCoinsAmount(12, 37));
    std::vector<std::string> shown{row->scoreText->text};
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        if (shown.back() != row->scoreText->text) shown.push_back(row->scoreText->text);
    }
    EXPECT_EQ(shown.front().front(), '+');
    EXPECT_GT(shown.size(), 5u) << "runs through the values";
    EXPECT_EQ(shown.back(), "+37");
    EXPECT_EQ(row->scoreText->color, engine::Color::Rgba8(90, 230, 110));
    row->StartCoroutine(row->UpdateCoinsAmount(40, 40));
    EXPECT_EQ(row->scoreText->text, "40") << "unchanged: at once, no sign";
}

TEST_F(SettlementTest, QuittingTheSecondRoundForfeitsTheBootAndTheNextTableTakesANewOne) {
    BoardManager::round = 2;
    BoardManager::betCoins = 500;
    BoardManager::currentTurn = 2;
    UserPrefs::Coins(5000);
    auto* settings = engine::GameObject::Find("GameSettings")->GetComponent<GameSettings>();
    settings->OnExitClick();
    settings->DoConfirmQuitYes();
    EXPECT_EQ(UserPrefs::Coins(), 5000) << "nothing is refunded";
    EXPECT_EQ(BoardManager::round, 0) << "the next table collects a new boot";
    EXPECT_EQ(BoardManager::currentTurn, 0) << "and draws a new first player";
}

} // namespace
