// The hint as a function of what the human sees: the draw, the discard with its tie-break
// towards cards the bot has shown no use for, the declarations and the undercut estimate.
#include <gtest/gtest.h>

#include "game/hints/Hints.h"
#include "game/rules/BestMelds.h"
#include "tests/game/human/HandFixture.h"

using hints::Draw;
using hints::Phase;
using hints::VisibleState;
using State = Enums::GameState;
using testing_support::Cards;

namespace {

VisibleState afterDraw(const char* hand, int knockLimit = 10) {
    VisibleState s;
    s.phase = Phase::Discard;
    s.hand = Cards(hand);
    s.knockLimit = knockLimit;
    return s;
}

VisibleState beforeDraw(const char* hand, const char* upcard, bool stock = true, bool pass = false) {
    VisibleState s;
    s.phase = Phase::Draw;
    s.hand = Cards(hand);
    s.pile = Cards(upcard);
    s.faceUpOffered = true;
    s.stockOffered = stock;
    s.passOffered = pass;
    return s;
}

TEST(HintDiscard, TheThrowLeavingTheLeastDeadwoodAsTheBestMeldsChoose) {
    struct Case {
        const char* hand;
        const char* thrown;
        int leaves;
        State declare;
    };
    const Case cases[] = {
        // 3C 4C 5C and 8D 8H 8S; the rest 2H 2D KD QH 9S is 33. KD and QH tie at 23: the king,
        // the higher rank, goes.
        {"3C 4C 5C 8D 8H 8S 2H 2D KD QH 9S", "KD", 23, State::None},
        // 4S-7S beside 7C 7D leaves 49; 4S 5S 6S with the three sevens leaves 2C 3D KH QH JC,
        // 35. Any ten-pointer then leaves 25; the king goes.
        {"4S 5S 6S 7S 7C 7D 2C 3D KH QH JC", "KH", 25, State::None},
        // Three melds and 2S 9D: throwing the nine leaves 2, within 10.
        {"3C 4C 5C 8D 8H 8S JH QH KH 2S 9D", "9D", 2, State::Knock},
        // Everything melds but the king of hearts.
        {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S KH", "KH", 0, State::Gin},
        // No meld at all: the king, 10 points, is the worst; 1+3+5+7+9+10+10+2+4+6+8 = 65 less 10.
        {"AC 3D 5H 7S 9C JD KH 2S 4C 6D 8H", "KH", 55, State::None},
        // The ace is low only: Q-K-A of hearts is no run, so the king goes rather than the ace.
        {"QH KH AH 5C 5D 5S 9D 9S 9C 2S 3S", "KH", 16, State::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        hints::Hint h = hints::Advise(afterDraw(c.hand));
        ASSERT_TRUE(h.discard);
        EXPECT_EQ(h.discard->ToString(), c.thrown);
        EXPECT_EQ(h.leaves, c.leaves);
        EXPECT_EQ(h.declare, c.declare);
        // With no history the hint is the table's own best-melds choice.
        Arrangement best = ArrangeAfterDraw(Cards(c.hand));
        ASSERT_TRUE(best.thrown);
        EXPECT_TRUE(best.thrown->equals(*h.discard));
        EXPECT_EQ(best.kept.points, h.leaves);
    }
}

TEST(HintDiscard, OfEqualThrowsTheOneTheBotHasShownLeastUseFor) {
    // KD and QH both leave 23 (the first case above).
    const char* hand = "3C 4C 5C 8D 8H 8S 2H 2D KD QH 9S";
    struct Case {
        const char* took;
        const char* passed;
        const char* thrown;
    };
    const Case cases[] = {
        {"", "", "KD"},     // no history: the higher rank
        {"JD", "", "QH"},   // the bot took the jack of diamonds: KD may fit its run
        {"QC", "", "KD"},   // it took a queen: QH may fit its set
        {"", "QS", "QH"},   // it threw a queen: queens are safe
        {"", "KS", "KD"},   // it threw a king
        {"JD", "QS", "QH"}, // both signs agree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("took ") + c.took + ", passed " + c.passed);
        VisibleState s = afterDraw(hand);
        s.botTook = Cards(c.took);
        s.botPassed = Cards(c.passed);
        hints::Hint h = hints::Advise(s);
        ASSERT_TRUE(h.discard);
        EXPECT_EQ(h.discard->ToString(), c.thrown);
        EXPECT_EQ(h.leaves, 23) << "the tie-break never costs deadwood";
    }
    // The history never outweighs a point: the nine of spades, wanted or not, is no tie.
    VisibleState s = afterDraw(hand);
    s.botTook = Cards("JD QC KC");
    EXPECT_EQ(hints::Advise(s).leaves, 23);
}

TEST(HintDiscard, DeclarationsFollowTheKnockLimit) {
    struct Case {
        const char* hand;
        int knockLimit;
        State declare;
    };
    const Case cases[] = {
        {"3C 4C 5C 8D 8H 8S JH QH KH 2S 9D", 10, State::Knock},
        {"3C 4C 5C 8D 8H 8S JH QH KH 2S 9D", 2, State::Knock}, // Oklahoma, a two turned up
        {"3C 4C 5C 8D 8H 8S JH QH KH 2S 9D", 1, State::None},
        {"3C 4C 5C 8D 8H 8S JH QH KH 2S 9D", 0, State::None}, // Straight: gin only
        {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S KH", 0, State::Gin},
        {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S JS", 10, State::BigGin},
        {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S JS", 0, State::BigGin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " limit " + std::to_string(c.knockLimit));
        hints::Hint h = hints::Advise(afterDraw(c.hand, c.knockLimit));
        EXPECT_EQ(h.declare, c.declare);
        EXPECT_EQ(h.discard.has_value(), c.declare != State::BigGin) << "big gin throws nothing";
    }
}

TEST(HintDiscard, NothingWhileTheDrawnCardIsNotInTheHand) {
    for (Phase phase : {Phase::None, Phase::Discard}) {
        VisibleState s = afterDraw("3C 4C 5C 8D 8H 8S JH QH KH 2S"); // ten cards: still in flight
        s.phase = phase;
        EXPECT_EQ(hints::Advise(s), hints::Hint{});
    }
}

TEST(HintDraw, TheUpcardWhenItLowersTheBestDeadwoodElseTheStockOrAPass) {
    // 3C 4C 8D 8H 2S 5S 9S JD QH KC: no meld, 69.
    const char* hand = "3C 4C 8D 8H 2S 5S 9S JD QH KC";
    struct Case {
        const char* upcard;
        bool stock, pass;
        Draw draw;
    };
    const Case cases[] = {
        {"5C", true, false, Draw::FaceUp}, // 3C 4C 5C, a ten-pointer thrown: 69 - 7 - 10
        {"8S", true, false, Draw::FaceUp}, // the set of eights
        {"KS", true, false, Draw::Stock},  // a king for a king: 69 again, no better
        {"KS", false, true, Draw::Pass},   // the opening: the stock is not offered yet
        {"5C", false, true, Draw::FaceUp}, {"9D", true, false, Draw::FaceUp}, // 9D for a ten: one point less
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upcard);
        EXPECT_EQ(hints::Advise(beforeDraw(hand, c.upcard, c.stock, c.pass)).draw, c.draw);
    }
    VisibleState bare = beforeDraw(hand, "5C");
    bare.pile.clear(); // no upcard on the pile (just refilled)
    EXPECT_EQ(hints::Advise(bare).draw, Draw::Stock);
}

TEST(HintBotInterest, TakenRanksAndNeighboursCountForPassedOnesAgainst) {
    struct Case {
        const char* took;
        const char* passed;
        const char* card;
        int interest;
    };
    const Case cases[] = {
        {"7H", "", "7C", 4},   {"7H", "", "8H", 3}, {"7H", "", "9H", 3}, {"7H", "", "5H", 3},
        {"7H", "", "10H", 0},  {"7H", "", "8C", 0}, {"7H", "", "7H", 0}, {"", "7H", "7C", -2},
        {"", "7H", "8H", -1},  {"", "7H", "9H", 0}, {"", "7H", "7H", 0}, {"7H 7D", "7S", "7C", 6},
        {"6H", "8H", "7H", 2}, {"", "", "7H", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " took " + c.took + " passed " + c.passed);
        VisibleState s;
        s.botTook = Cards(c.took);
        s.botPassed = Cards(c.passed);
        EXPECT_EQ(hints::BotInterest(*CardValue::Parse(c.card), s), c.interest);
    }
}

TEST(HintUndercut, ABotHandKnownInFullIsCountedExactly) {
    // The knocker keeps 3C 4C 5C, 8D 8H 8S, JH QH KH and 2S: 2 deadwood.
    const auto kept = Cards("3C 4C 5C 8D 8H 8S JH QH KH 2S");
    struct Case {
        const char* bot;
        double risk;
    };
    const Case cases[] = {
        {"AD 2D 3D 5H 5S 5D 9C 10C JC QC", 1.0}, // all melded: 0 is at or below 2
        {"AD 3D 5H 7S 9C JD KS 6H 10S 2H", 0.0}, // no meld, nothing lays off: 63
        // 6C lays off on 3C-5C, then 7C on the longer run, and 10H below JH: nothing is left.
        {"AD 2D 3D 9S 10S JS QS 6C 7C 10H", 1.0},
        // The same but the 7C is a 7D: 7 is left, above 2.
        {"AD 2D 3D 9S 10S JS QS 6C 7D 10H", 0.0},
        // A two left: a tie goes to the defender.
        {"AD 2D 3D 9S 10S JS QS 6C 2H 10H", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bot);
        VisibleState s;
        s.botHolds = Cards(c.bot);
        EXPECT_DOUBLE_EQ(hints::UndercutRisk(kept, 2, s, 50), c.risk);
    }
}

TEST(HintUndercut, TheEstimateGrowsWithTheKnockersDeadwoodAndWithWhatTheBotShowed) {
    VisibleState s;
    s.hand = Cards("3C 4C 5C 8D 8H 8S JH QH KH 2S 9D");
    s.pile = Cards("KC 4D");
    const auto kept = Cards("3C 4C 5C 8D 8H 8S JH QH KH 2S");
    double last = -1;
    for (int deadwood : {0, 2, 5, 10}) {
        double risk = hints::UndercutRisk(kept, deadwood, s);
        EXPECT_GE(risk, last) << deadwood;
        EXPECT_GE(risk, 0.0);
        EXPECT_LE(risk, 1.0);
        last = risk;
    }
    EXPECT_EQ(hints::UndercutRisk(kept, 5, s), hints::UndercutRisk(kept, 5, s))
        << "the same view, the same estimate";
    // A fresh deal seldom comes near 2; a bot seen holding a meld and having drawn for a
    // while comes nearer.
    double fresh = hints::UndercutRisk(kept, 2, s);
    VisibleState strong = s;
    strong.botHolds = Cards("AD 2D 3D 9S 10S JS");
    strong.botTook = strong.botHolds;
    strong.botStockDraws = 6;
    EXPECT_LT(fresh, 0.1);
    EXPECT_GT(hints::UndercutRisk(kept, 2, strong), fresh);
}

TEST(HintUndercut, AKnockHintCarriesItsEstimate) {
    VisibleState s = afterDraw("3C 4C 5C 8D 8H 8S JH QH KH 2S 9D");
    s.botHolds = Cards("AD 2D 3D 5H 5S 5D 9C 10C JC QC");
    hints::Hint h = hints::Advise(s);
    EXPECT_EQ(h.declare, State::Knock);
    EXPECT_EQ(h.undercutPercent, 100);
    s.botHolds = Cards("AD 3D 5H 7S 9C JD KS 6H 10S 2H");
    EXPECT_EQ(hints::Advise(s).undercutPercent, 0);
}

TEST(HintNames, RankAndSuitSign) {
    struct Case {
        const char* card;
        const char* name;
    };
    for (Case c : {Case{"7H", "7\u2665"}, Case{"10S", "10\u2660"}, Case{"KD", "K\u2666"},
                   Case{"AC", "A\u2663"}, Case{"QS", "Q\u2660"}, Case{"JC", "J\u2663"}})
        EXPECT_EQ(hints::CardName(*CardValue::Parse(c.card)), c.name) << c.card;
}

} // namespace
