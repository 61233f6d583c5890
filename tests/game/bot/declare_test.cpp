// The bot's declarations: big gin, gin and knock in that order, and the card each throws.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/Text.h"
#include "game/table/BoardManager.h"
#include "game/table/Waste.h"
#include "tests/game/bot/BotFixture.h"

namespace {

using State = Enums::GameState;

class BotDeclareTest : public testing_support::BotTest {
protected:
    BoardManager& board() { return *BoardManager::instance; }
    // Live labels over the bot's seat with this text.
    int Labels(const std::string& text) {
        int n = 0;
        for (engine::Text* t : bot().gameObject().GetComponentsInChildren<engine::Text>()) {
            engine::GameObject& go = t->transform().parent()->gameObject();
            n += go.name() == "DeclareLabel(Clone)" && !go.destroyRequested() && t->text == text;
        }
        return n;
    }
    // Draws the cards in turn; "-" throws what the bot would throw, as between two turns.
    void Play(const std::string& steps) {
        std::istringstream in(steps);
        for (std::string s; in >> s;) {
            if (s == "-")
                lab.Discard();
            else
                Draw(s);
        }
    }
    std::string PileTop() {
        return Waste::instance->wastePile.empty() ? "" : Waste::instance->wastePile.back().ToString();
    }
};

TEST_F(BotDeclareTest, BigGinThenGinThenKnockEachThrowingTheHighestUnmeldedCard) {
    struct Case {
        int limit;
        const char *hand, *steps;
        State state;
        const char *label, *thrown;
    };
    for (Case c : {
             // 4S 3D 9S unmelded, 16 points: 16 - 9 = 7 is within 10.
             Case{10, "3C 4C 5C 6C 10H JH QH KH 4S 3D", "9S", State::Knock, "Knock", "9S"},
             // One unmelded card, in a group: gin in Straight and in Classic.
             {0, "3C 4C 5C 6H 7H 8H 9S 10S JS KD", "QS", State::Gin, "Gin", "KD"},
             {10, "3C 4C 5C 6H 7H 8H 9S 10S JS KD", "QS", State::Gin, "Gin", "KD"},
             // The lone KD drawn stays loose: gin in Straight, big gin in Classic (10 is within 10).
             {0, "3C 4C 5C 6H 7H 8H 9S 10S JS QS", "KD", State::Gin, "Gin", "KD"},
             {10, "3C 4C 5C 6H 7H 8H 9S 10S JS QS", "KD", State::BigGin, "Big Gin", "KD"},
             // Straight: deadwood would remain, so no declaration.
             {0, "3C 4C 5C 6H 7H 8H 9S 10S JS AD", "2S", State::Running, "", ""},
             // Every card melded: nothing thrown, eleven cards kept.
             {10, "3C 4C 5C 6H 7H 8H 9S 10S JS QS", "KS", State::BigGin, "Big Gin", ""},
             // Two loose cards worth 2 and 3: big gin all the same; the higher one goes.
             {10, "3C 4C 5C 6H 7H 8H 9D 10D JD KH", "2S - 3D", State::BigGin, "Big Gin", "3D"},
             // Equal ranks: the earlier card of the hand goes, whatever its suit.
             {10, "3C 4C 5C 6H 7H 8H 9D 10D JD 5S", "5D", State::Knock, "Knock", "5S"},
             {10, "3C 4C 5C 6H 7H 8H 9D 10D JD 5D", "5S", State::Knock, "Knock", "5D"},
         }) {
        std::string name = std::string(c.hand) + " + " + c.steps + " limit " + std::to_string(c.limit);
        Deal(c.hand);
        Play(c.steps);
        BoardManager::knockPoint = c.limit;
        Waste::instance->wastePile.clear();
        size_t held = bot().cardsObj.size();
        HoldDrawnCard();
        bool declares = bot().canDeclare();
        EXPECT_EQ(declares, c.state != State::Running) << name;
        if (declares) {
            log.clear();
            bot().OnDeclared();
        }
        Frames(30);
        EXPECT_EQ(board().gameState, c.state) << name;
        EXPECT_EQ(bot().knocked, declares) << name;
        EXPECT_EQ(bot().declareMsg, declares ? c.label : "Declare") << name;
        if (declares) {
            EXPECT_EQ(board().knockPlayerId, bot().playerID) << name;
            EXPECT_EQ(bot().knockState, c.state) << name;
            EXPECT_EQ(Labels(c.label), 1) << name;
        }
        EXPECT_EQ(PileTop(), c.thrown) << name;
        EXPECT_EQ(bot().cardsObj.size(), held - (*c.thrown ? 1 : 0)) << name;
        board().gameState = State::Running;
        board().knockPlayerId = 0;
    }
}

TEST_F(BotDeclareTest, NothingIsDeclaredOutsideTheBotsTurnOrBeforeItDraws) {
    Deal("3C 4C 5C 6H 7H 8H 9S 10S JS QS");
    Draw("KS"); // big gin if it were allowed
    struct Case {
        int turn;
        bool drawn, knocked;
    };
    for (Case c : {Case{2, true, false}, {1, false, false}, {1, true, true}}) {
        BoardManager::currentTurn = c.turn;
        bot().canDiscardCard = c.drawn;
        bot().knocked = c.knocked;
        bot().CalculatePoints();
        EXPECT_FALSE(bot().canDeclare()) << c.turn << c.drawn << c.knocked;
        EXPECT_EQ(bot().declareMsg, "Declare");
    }
    bot().knocked = false;
    HoldDrawnCard();
    board().gameState = State::None; // the round is not running: a declaration is ignored
    ASSERT_TRUE(bot().canDeclare());
    bot().OnDeclared();
    EXPECT_FALSE(bot().knocked);
    EXPECT_EQ(board().gameState, State::None);
}

TEST_F(BotDeclareTest, DoneIsShownOnceAndNotAfterTheBotsOwnDeclaration) {
    Deal("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    bot().DeclaredGame();
    bot().DeclaredGame();
    EXPECT_TRUE(bot().knocked);
    EXPECT_EQ(Labels("Done"), 1);
    Frames(70);
    EXPECT_EQ(Labels("Done"), 0) << "the label goes after a second";

    Deal("3C 4C 5C 6H 7H 8H 9S 10S JS QS");
    Draw("KS");
    HoldDrawnCard();
    ASSERT_TRUE(bot().canDeclare());
    bot().OnDeclared();
    bot().DeclaredGame();
    EXPECT_EQ(Labels("Big Gin"), 1);
    EXPECT_EQ(Labels("Done"), 0);
}

TEST_F(BotDeclareTest, ASelectionOfTwoIsRefusedWithItsReason) {
    Deal("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    HoldDrawnCard();
    bot().addSelectedCards(CardOf("KS"));
    bot().addSelectedCards(CardOf("9H"));
    bot().addSelectedCards(CardOf("9H")); // never twice
    EXPECT_EQ(bot().selectedCards.size(), 2u);
    bot().OnDiscardCard();
    Frames(30);
    EXPECT_TRUE(Logged("Multiple Cards Are Selected for Discarding"));
    EXPECT_EQ(bot().cardsObj.size(), 10u);
    EXPECT_TRUE(bot().canDiscardCard);
}

} // namespace
