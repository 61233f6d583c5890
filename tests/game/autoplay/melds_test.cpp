// The autoplay's card arithmetic: least deadwood, the card thrown after a draw, the upcard.
#include <gtest/gtest.h>

#include "game/rules/BestMelds.h"
#include "tests/game/human/HandFixture.h"

using testing_support::Cards;

namespace {

std::string text(const std::vector<CardValue>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}

TEST(BestMelds, LeastDeadwoodOfEveryHand) {
    struct Case {
        const char* hand;
        int points;
        const char* deadwood; // sorted by suit, then rank
        size_t melds;
    };
    for (Case c : {Case{"3H 4H 5H 9H 7C 7D KS 2S JD QD", 55, "7C 7D JD QD 9H 2S KS", 1},
                   {"5C 6C 7C 8C 7D 7H", 14, "7D 7H", 1}, // the long run beats the set
                   {"7C 8C 9C 9D 9H", 15, "7C 8C", 1},    // the set beats the run
                   {"4C 4D 4H 4S 5S 6S", 0, "", 2},       // a set of three leaves 4S to the run
                   {"9C 9D 9H 9S 10S JS", 0, "", 2},
                   {"QH KH AH", 21, "AH QH KH", 0}, // the Ace is low only
                   {"AH 2H 3H", 0, "", 1},
                   {"2C 3C 4C 5C 6C 7C", 0, "", 1},
                   {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S", 0, "", 3},
                   {"", 0, "", 0}}) {
        Melds m = BestMelds(Cards(c.hand));
        EXPECT_EQ(m.points, c.points) << c.hand;
        EXPECT_EQ(text(m.deadwood), c.deadwood) << c.hand;
        EXPECT_EQ(m.melds.size(), c.melds) << c.hand;
        for (auto& meld : m.melds)
            EXPECT_TRUE(rules::MeldOf(meld) != Enums::Meld::DeadWood) << c.hand << ": " << text(meld);
    }
}

TEST(PlainPlayer, ThrowsTheCardThatLeavesLeastDeadwood) {
    struct Case {
        const char* hand; // eleven cards, after a draw
        const char* thrown;
        int kept;
    };
    for (Case c : {Case{"3H 4H 5H 9H 7C 7D KS 2S JD QD 7H", "KS", 31}, // of equal points the higher rank
                   {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S KD", "KD", 0},     // gin
                   {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S JS", "", 0},       // big gin: nothing thrown
                   {"3C 4C 5C 6C 8D 8H 8S 2H 2D KD QH", "KD", 14}}) {
        Arrangement a = ArrangeAfterDraw(Cards(c.hand));
        EXPECT_EQ(a.thrown ? a.thrown->ToString() : "", c.thrown) << c.hand;
        EXPECT_EQ(a.kept.points, c.kept) << c.hand;
        size_t kept = a.kept.deadwood.size();
        for (auto& meld : a.kept.melds)
            kept += meld.size();
        EXPECT_EQ(kept + (a.thrown ? 1 : 0), 11u) << c.hand;
    }
}

TEST(PlainPlayer, TakesTheUpcardOnlyWhenItLowersDeadwood) {
    const char* hand = "3H 4H 5H 9H 7C 7D KS 2S JD QD"; // 55
    struct Case {
        const char* upcard;
        bool takes;
    };
    for (Case c : {Case{"7H", true}, // a set: 31
                   {"6H", true},     // the run grows: 45
                   {"AS", true},     // a King goes for an Ace: 46
                   {"KH", false}}) { // a ten-point card for a ten-point card
        EXPECT_EQ(TakesUpcard(Cards(hand), *CardValue::Parse(c.upcard)), c.takes) << c.upcard;
    }
}

} // namespace
