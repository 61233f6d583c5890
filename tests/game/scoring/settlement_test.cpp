// Round settlement: scores, bonuses, lay-offs, the end of a table, the quit dialog and the
// interstitials that follow a round and the dialog's answer.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotCardGroup.h"
#include "game/profile/UserPrefs.h"
#include "game/rules/Rules.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/GameSettings.h"
#include "game/table/SetupScene.h"
#include "tests/game/scoring/SettlementFixture.h"

using State = Enums::GameState;
using rules::Side;
using testing_support::SettlementTest;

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

// Cards as text in value order, suit then rank.
std::string ValueOrder(std::vector<CardValue> values) {
    rules::Sort(values);
    std::string s;
    for (auto& v : values)
        s += (s.empty() ? "" : " ") + v.ToString();
    return s;
}

// Melds as text, "[4D 5D 6D] [9C 9H 9S]": each in value order, the melds in text order, since
// the order groups sit in is no rule of the game.
std::string Bracketed(std::vector<std::string> melds) {
    std::sort(melds.begin(), melds.end());
    std::string s;
    for (auto& m : melds)
        s += (s.empty() ? "[" : " [") + m + "]";
    return s;
}

template <class Groups>
std::string MeldText(const Groups& groups) {
    std::vector<std::string> melds;
    for (auto& g : groups) {
        if (!g || !g->isMeld()) continue;
        std::vector<CardValue> values;
        for (auto& c : g->group)
            if (c) values.push_back(c->CV);
        melds.push_back(ValueOrder(values));
    }
    return Bracketed(melds);
}

std::string MeldsOf(const User& user) {
    return MeldText(user.groupedCards);
}

std::string MeldsOf(const Bot& bot) {
    return MeldText(bot.groupedCards);
}

// A hand written in the order dealt with its melds in brackets: "[5H 6H 7H] 2C 3D".
std::string Unbracketed(std::string hand) {
    std::erase_if(hand, [](char ch) { return ch == '[' || ch == ']'; });
    return hand;
}

std::vector<std::string> MeldsIn(const std::string& hand) {
    std::vector<std::string> melds;
    for (size_t open = hand.find('['); open != std::string::npos; open = hand.find('[', open + 1))
        melds.push_back(hand.substr(open + 1, hand.find(']', open) - open - 1));
    return melds;
}

std::string Melds(const std::string& hand) {
    std::vector<std::string> sorted;
    for (auto& m : MeldsIn(hand))
        sorted.push_back(ValueOrder(testing_support::Cards(m)));
    return Bracketed(sorted);
}

// The cards of `before` that are not in `after`, in value order.
std::string Missing(const std::string& before, const std::string& after) {
    auto kept = testing_support::Cards(after);
    std::vector<CardValue> gone;
    for (auto& c : testing_support::Cards(before))
        if (std::none_of(kept.begin(), kept.end(), [&](const CardValue& k) { return k.equals(c); }))
            gone.push_back(c);
    return ValueOrder(gone);
}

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
    EXPECT_EQ(User::score[0], 15) << "the bot keeps QC JS, 20, against the user's 2C 3C, 5";
}

TEST_F(SettlementTest, TableEndsAtTheTargetAndPaysTwiceTheBoot) {
    struct Case {
        int before, target;
        bool ends;
        int coins, boot, coinsAfter;
    };
    // The round brings 71 + 25. A balance near the top stops at the largest one kept, 2^31 - 128.
    for (Case c : {Case{4, 100, true, 2000, 500, 3000},
                   {3, 100, false, 2000, 500, 2000},
                   {4, 100, true, 2146000000, 1500000, 2147483520}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.before) + " points before");
        NewHand();
        User::score = {c.before};
        Bot::score = {0};
        BoardManager::betPoints = c.target;
        BoardManager::betCoins = c.boot;
        BoardManager::round = 3;
        UserPrefs::Coins(c.coins);
        Deal("3C 4C 5C 7H 8H 9H");
        DealBot("KS QD JC 9S 8D 7C 6S 5D 4S 2H");
        Settle(true, State::Gin); // 0 deadwood against the bot's, plus 25
        EXPECT_EQ(UserPrefs::Coins(), c.coinsAfter);
        if (c.ends) {
            EXPECT_EQ(BoardManager::round, 0);
            EXPECT_TRUE(User::score.empty());
            Frames(150); // the winner display counts up to the new balance
            EXPECT_EQ(ScoreBoard::instance->userCoins->text, std::to_string(c.coinsAfter));
        } else {
            EXPECT_EQ(BoardManager::round, 3);
            EXPECT_EQ(User::score.size(), 2u);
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
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_FALSE(engine::Application::quitRequested());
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

// The defender lays off onto the knocker's melds, in both directions: what goes where, the
// deadwood left and the round's scores. Hands are ten cards in the order dealt, with their
// melds in brackets, grouped before the knock; every knock is legal.
TEST_F(SettlementTest, LayOffsOntoEitherDeclarersMeldsThenScore) {
    struct Case {
        const char* what;
        bool byUser;
        const char *user, *bot;
        const char* laidOff; // by the defender, in value order
        const char* declarerMelds;
        int userDeadwood, botDeadwood; // after the lay-offs
        int userScore, botScore;
    };
    const Case cases[] = {
        {"the bot extends the user's run at the low end and the high end", true,
         "[5H 6H 7H] [QC QD QS] 2C 3D AS AC", "4H 8H [KC KD KS] [5S 6S 7S] JD 9C", "4H 8H",
         "[4H 5H 6H 7H 8H] [QC QD QS]", 7, 19, 19 - 7, 0},
        {"the bot completes the user's set of three to four", true, "[8C 8D 8S] [2H 3H 4H 5H] AC 2D 3S",
         "8H [7C 7D 7S] [JC QC KC] 9D 4S 2S", "8H", "[8C 8D 8H 8S] [2H 3H 4H 5H]", 6, 15, 15 - 6, 0},
        // 9C and 3C come first and fit only once 8C and 4C have grown the run.
        {"the bot's cards fit the user's run on a second pass", true, "[5C 6C 7C] [JH JD JS] AD AH 2S 3H",
         "9C 3C 8C 4C [10S 10D 10H] KD QS 2H", "3C 4C 8C 9C", "[3C 4C 5C 6C 7C 8C 9C] [JD JH JS]", 7, 22,
         22 - 7, 0},
        // No ace after the king, no ten but the spade below the jack, no four but the spade.
        {"nothing of the bot's fits the user's melds", true, "[JS QS KS] [4C 4D 4H] [7D 8D 9D] 2C",
         "AS 10H 10C 3S [5C 5D 5H] [8C 8H 8S]", "", "[JS QS KS] [4C 4D 4H] [7D 8D 9D]", 2, 24, 24 - 2, 0},
        {"the bot lays off 15 and undercuts the user", true, "[2H 3H 4H] [9C 9D 9S] [KC KD KS] 8C",
         "AH 5H 9H [6C 6D 6S] [10S JS QS] 7D", "AH 5H 9H", "[AH 2H 3H 4H 5H] [9C 9D 9H 9S] [KC KD KS]", 8, 7,
         0, 8 - 7 + 25},
        {"the user extends the bot's run at the low end and the high end", false,
         "3D 7D [2S 3S 4S] [JC JD JS] AH 5C", "[4D 5D 6D] [9C 9H 9S] [KC KH KS] 2C", "3D 7D",
         "[3D 4D 5D 6D 7D] [9C 9H 9S] [KC KH KS]", 6, 2, 0, 6 - 2},
        {"the user completes two of the bot's sets to four", false, "9D KD [2H 3H 4H] [7C 7S 7H] AS QC",
         "[4D 5D 6D] [9C 9H 9S] [KC KH KS] 2C", "9D KD", "[4D 5D 6D] [9C 9D 9H 9S] [KC KD KH KS]", 11, 2, 0,
         11 - 2},
        // 8D and 2D come first and fit only once 7D and 3D have grown the run.
        {"the user's cards fit the bot's run on a second pass", false, "8D 2D 7D 3D [JC JH JS] AS AH 6C",
         "[4D 5D 6D] [9C 9H 9S] [KC KH KS] 2C", "2D 3D 7D 8D", "[2D 3D 4D 5D 6D 7D 8D] [9C 9H 9S] [KC KH KS]",
         8, 2, 0, 8 - 2},
        // No ace after the king, no ten but the club below the jack, no six on the fives.
        {"nothing of the user's fits the bot's melds", false, "AC 10H 6S [2H 3H 4H] [9C 9D 9S] QS",
         "[JC QC KC] [5H 5D 5S] [8S 8H 8D] AD", "", "[JC QC KC] [5D 5H 5S] [8D 8H 8S]", 27, 1, 0, 27 - 1},
        {"the user lays off 12 to tie the bot and undercuts it", false, "3D 9D [AC AH AS] [JC JD JS] 5H 2H",
         "[4D 5D 6D] [9C 9H 9S] [KC KH KS] 7S", "3D 9D", "[3D 4D 5D 6D] [9C 9D 9H 9S] [KC KH KS]", 7, 7,
         7 - 7 + 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewHand();
        User::score.clear();
        Bot::score.clear();
        Deal(Unbracketed(c.user));
        for (auto& meld : MeldsIn(c.user))
            Group(meld);
        DealBot(Unbracketed(c.bot));
        GroupBot(MeldsIn(c.bot));
        ASSERT_EQ(MeldsOf(user()), Melds(c.user));
        ASSERT_EQ(MeldsOf(bot()), Melds(c.bot));
        auto defender = testing_support::Names(c.byUser ? bot().cardsObj : user().cardsObj);
        Settle(c.byUser, State::Knock);
        auto left = testing_support::Names(c.byUser ? bot().cardsObj : user().cardsObj);
        EXPECT_EQ(Missing(defender, left), c.laidOff);
        EXPECT_EQ(c.byUser ? MeldsOf(user()) : MeldsOf(bot()), Melds(c.declarerMelds));
        EXPECT_EQ(user().points, c.userDeadwood);
        EXPECT_EQ(bot().points, c.botDeadwood);
        ASSERT_EQ(User::score.size(), 1u);
        ASSERT_EQ(Bot::score.size(), 1u);
        EXPECT_EQ(User::score[0], c.userScore);
        EXPECT_EQ(Bot::score[0], c.botScore);
    }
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

// A total has no sign while it counts or after: the "+" is the round's points'.
TEST_F(SettlementTest, TotalsCountUpGreenWithoutASign) {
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
    for (auto& text : shown)
        EXPECT_EQ(text.find('+'), std::string::npos) << text;
    EXPECT_GT(shown.size(), 5u) << "runs through the values";
    EXPECT_EQ(shown.back(), "37");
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

namespace {

// The full-screen ad over the table: its settlement and its timers wait for it, and the back
// key that closes it is not the table's.
class TableAdTest : public SettlementTest {
protected:
    static bool AdShown() { return engine::GameObject::Find("Interstitial") != nullptr; }
    GameSettings& settings() {
        return *engine::GameObject::Find("GameSettings")->GetComponent<GameSettings>();
    }
    bool QuitDialogOpen() { return settings().exit->activeSelf(); }
    void Press(engine::KeyCode key) {
        app->Inject({engine::InputEvent::Type::KeyDown, {}, key});
        Frames(1);
        app->Inject({engine::InputEvent::Type::KeyUp, {}, key});
        Frames(1);
    }
    void Click(engine::Vec2 at) {
        app->Click(at);
        Frames(1);
    }
    // The quit dialog's answers, in canvas units from the bottom left.
    static constexpr engine::Vec2 kYes{960 - 170, 540 - 150}, kNo{960 + 170, 540 - 150};
};

// The user's gin has no lay-offs: the board waits 1.5 s, the points fly for 0.7 s and then
// the round's scores are written, 132 frames of game time after the round closes.
TEST_F(TableAdTest, TheSettlementStartsOnlyOnceTheInterstitialIsClosed) {
    struct Case {
        const char* what;
        bool adsOn;
    };
    for (Case c : {Case{"no ad", false}, {"an ad, closed by the back key", true}}) {
        SCOPED_TRACE(c.what);
        NewHand();
        User::score.clear();
        Bot::score.clear();
        engine::AdsService::Adsenabled = c.adsOn;
        Deal("3C 4C 5C 7H 8H 9H");
        DealBot("KS QD JC 9S 8D 7C 6S 5D 4S 2H");
        ScoreBoard::instance->nextRound->SetActive(false);
        BoardManager::instance->gameState = State::Gin;
        BoardManager::instance->knockPlayerId = user().playerID;
        BoardManager::instance->CloseRound(); // the board, then the ad, as a round ends
        EXPECT_EQ(AdShown(), c.adsOn);
        if (c.adsOn) {
            double before = engine::Time::time();
            Frames(600);
            EXPECT_EQ(engine::Time::time(), before) << "the table's clock stands still under the ad";
            EXPECT_TRUE(User::score.empty()) << "no score is written unseen";
            // The frame that closes it still passes no game time: the ad goes at its end.
            app->Inject({engine::InputEvent::Type::KeyDown, {}, engine::KeyCode::Escape});
            Frames(1);
            EXPECT_FALSE(QuitDialogOpen()) << "the press was the ad's";
            app->Inject({engine::InputEvent::Type::KeyUp, {}, engine::KeyCode::Escape});
            EXPECT_FALSE(AdShown());
        }
        Frames(131);
        EXPECT_TRUE(User::score.empty());
        Frames(1);
        ASSERT_EQ(User::score.size(), 1u);
        EXPECT_EQ(User::score[0], 71) << "the bot's deadwood; the 25 for gin comes with its badge";
        EXPECT_FALSE(QuitDialogOpen());
        EXPECT_EQ(engine::Time::timeScale(), 1);
        for (int i = 0; i < 60 * 30 && !ScoreBoard::instance->nextRound->activeSelf(); ++i)
            Frames(1);
        ASSERT_TRUE(ScoreBoard::instance->nextRound->activeSelf());
    }
    // With no ad up the back key is the table's again.
    Press(engine::KeyCode::Escape);
    EXPECT_TRUE(QuitDialogOpen());
}

// The quit dialog asks with nothing over it; either answer brings the ad, and the table
// behind it stays still until it closes, though the dialog has put the time scale back.
TEST_F(TableAdTest, TheQuitDialogsInterstitialComesAfterTheAnswer) {
    BoardManager::round = 2;
    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(QuitDialogOpen());
    EXPECT_FALSE(AdShown()) << "nothing covers the question";
    EXPECT_EQ(engine::Time::timeScale(), 0);

    Click(kNo);
    EXPECT_FALSE(QuitDialogOpen());
    EXPECT_TRUE(AdShown());
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the dialog's pause is over";
    double before = engine::Time::time();
    Frames(60);
    EXPECT_EQ(engine::Time::time(), before) << "the ad's pause is not";
    Press(engine::KeyCode::Escape);
    EXPECT_TRUE(AdShown()) << "its Close is not offered yet";
    EXPECT_FALSE(QuitDialogOpen()) << "and the back key is still the ad's";

    Frames(int(engine::HouseAds::kCloseSeconds * 60));
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(QuitDialogOpen()) << "the back key closed the ad and nothing else";
    before = engine::Time::time();
    Frames(60);
    EXPECT_NEAR(engine::Time::time() - before, 1.0, 1e-5);

    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(QuitDialogOpen());
    EXPECT_FALSE(AdShown());
    Click(kYes);
    EXPECT_TRUE(AdShown()) << "over the menu the answer asks for";
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_TRUE(AdShown());
}

// An ad already up when the dialog opens: its close leaves the dialog's pause in place.
TEST_F(TableAdTest, AnAdClosingUnderTheDialogDoesNotResumeTheTable) {
    engine::AdsService::instance().ShowInterstitial();
    settings().exit->SetActive(true);
    settings().OnExitClick();
    Frames(int(engine::HouseAds::kCloseSeconds * 60)); // real time: the dialog stops only game time
    Press(engine::KeyCode::Escape);
    ASSERT_FALSE(AdShown());
    double before = engine::Time::time();
    Frames(60);
    EXPECT_EQ(engine::Time::time(), before) << "the dialog still asks";
    engine::AdsService::Adsenabled = false; // no new ad after the answer, to see the clock run
    Click(kNo);
    before = engine::Time::time();
    Frames(60);
    EXPECT_NEAR(engine::Time::time() - before, 1.0, 1e-5);
}

} // namespace
