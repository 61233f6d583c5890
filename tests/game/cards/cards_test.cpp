// Card values, the deck and the face table.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/cards/CardModel.h"
#include "game/cards/Deck.h"
#include "game/rules/CardValue.h"

namespace {

// Checks how cards are written, compared and counted, how the deck is built, shuffled and dealt,
// and how the face table is numbered. This helper turns a text into a card and takes the parsed
// value without looking whether there is one, so it must only get valid notation; texts that
// should be refused go to Parse directly. The shuffle tests set the random seed themselves, which
// makes a failure repeatable.
CardValue card(const char* text) {
    return *CardValue::Parse(text);
}

TEST(CardValue, ComparesBySuitThenRankButOperatorsByRankOnly) {
    CardValue twoHearts = card("2H"), kingDiamonds = card("KD");
    EXPECT_EQ(twoHearts.CompareTo(kingDiamonds), 1); // suit decides
    EXPECT_EQ(kingDiamonds.CompareTo(twoHearts), -1);
    EXPECT_EQ(twoHearts.CompareTo(card("2H")), 0);
    EXPECT_FALSE(twoHearts > kingDiamonds); // rank decides
    EXPECT_TRUE(twoHearts < kingDiamonds);
    EXPECT_TRUE(card("7C") >= card("7S"));
    // The constructor takes the suit first, then the rank; clubs are suit 1.
    EXPECT_TRUE(card("7C").equals(CardValue(1, 7)));
}

TEST(CardValue, PointsAndNotation) {
    struct Case {
        const char* text;
        int points;
    };
    for (Case c : {Case{"AC", 1}, {"9D", 9}, {"10H", 10}, {"JS", 10}, {"QC", 10}, {"KD", 10}}) {
        EXPECT_EQ(card(c.text).GetPoints(), c.points) << c.text;
        EXPECT_EQ(card(c.text).ToString(), c.text);
    }
    // Refused are an empty text, a one for the ace, a rank above ten in digits, an unknown suit,
    // and a rank with no suit.
    for (const char* bad : {"", "1C", "11H", "KX", "A", "10"})
        EXPECT_FALSE(CardValue::Parse(bad)) << bad;
}

TEST(Deck, HoldsFiftyTwoDistinctCardsNoneAtItsOrderedPlace) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        Deck deck(1);
        ASSERT_EQ(deck.cardValuesList.size(), 52u);
        std::set<std::pair<int, int>> seen;
        for (size_t i = 0; i < 52; ++i) {
            const CardValue& c = deck.cardValuesList[i];
            seen.insert({c.Suit, c.Rank});
            // The place in an unshuffled deck, ace first within each suit: the 2H, suit 3 and rank
            // 2, would be at 2 * 13 + 1 = 27.
            size_t ordered = size_t((c.Suit - 1) * 13 + c.Rank - 1);
            EXPECT_NE(i, ordered) << "seed " << seed << ": " << c.ToString() << " kept its place";
        }
        // 52 different pairs from 52 cards mean that no card occurs twice.
        EXPECT_EQ(seen.size(), 52u);
    }
}

// No card may keep its place, so two cards have only one possible result, the swap. A single card
// has nowhere to go and an empty deck has nothing to move; both must come back unchanged.
TEST(Deck, ShuffleOfTwoAlwaysSwapsAndOfFewerChangesNothing) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        Deck deck(0);
        deck.cardValuesList = {card("AC"), card("2C")};
        deck.shuffleDeck();
        EXPECT_TRUE(deck.cardValuesList[0].equals(card("2C")));
    }
    Deck one(0);
    one.cardValuesList = {card("5S")};
    one.shuffleDeck();
    EXPECT_TRUE(one.cardValuesList[0].equals(card("5S")));
    Deck none(0);
    none.shuffleDeck();
    EXPECT_FALSE(none.hasCardValues());
}

TEST(Deck, DealsFromTheTop) {
    Deck deck(1);
    CardValue top = deck.cardValuesList.front();
    // The top is the front of the list, not its back.
    EXPECT_TRUE(deck.dealCardValue().equals(top));
    EXPECT_EQ(deck.cardValuesList.size(), 51u);
}

// Here the ace follows the king: within a suit the two is 0 and the ace 12, so the ace of suit 4
// is 39 + 12 = 51. An unknown suit gives -1.
TEST(CardModel, FaceIndexPutsTheAceLastAndNamesCardsForTheLog) {
    EXPECT_EQ(CardModel::FaceIndex(1, 2), 0);
    EXPECT_EQ(CardModel::FaceIndex(1, 1), 12);
    EXPECT_EQ(CardModel::FaceIndex(2, 2), 13);
    EXPECT_EQ(CardModel::FaceIndex(4, 1), 51);
    EXPECT_EQ(CardModel::FaceIndex(5, 3), -1);
    EXPECT_EQ(CardModel::getSuit(3), "Heart");
    EXPECT_EQ(CardModel::getSuit(9), "9");
    EXPECT_EQ(CardModel::getRank(0), "Joker");
    EXPECT_EQ(CardModel::getRank(1), "1");
    EXPECT_EQ(CardModel::getRank(14), "Ace");
    EXPECT_EQ(CardModel::getRank(15), "<color=red>NC</color>");
}

} // namespace
