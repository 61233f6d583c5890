// The least-deadwood search against a plain enumeration of every way to split a hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/rules/BestMelds.h"

namespace {

// A meld by the table's rules, written afresh: three or more of one rank in different suits,
// or three or more of one suit whose ranks, sorted, rise by one (the Ace low only).
bool meld(std::vector<CardValue> cards) {
    if (cards.size() < 3) return false;
    std::sort(cards.begin(), cards.end(), [](const CardValue& a, const CardValue& b) {
        return a.Suit * 16 + a.Rank < b.Suit * 16 + b.Rank;
    });
    bool sameRank = true, run = true;
    for (size_t i = 1; i < cards.size(); ++i) {
        sameRank = sameRank && cards[i].Rank == cards[0].Rank && cards[i].Suit != cards[i - 1].Suit;
        run = run && cards[i].Suit == cards[0].Suit && cards[i].Rank == cards[i - 1].Rank + 1;
    }
    return sameRank || run;
}

int points(const CardValue& c) {
    return std::min(c.Rank, 10);
}

// Every partition of the cards: the first card left goes with any subset of the others. A
// block that is no meld counts all its cards, exactly as those cards standing alone would, so
// only melds and lone cards need following down.
int bruteForce(const std::vector<CardValue>& left) {
    if (left.empty()) return 0;
    std::vector<CardValue> rest(left.begin() + 1, left.end());
    int best = points(left[0]) + bruteForce(rest);
    for (uint32_t pick = 1; pick < (uint32_t(1) << rest.size()); ++pick) {
        std::vector<CardValue> block{left[0]}, others;
        for (size_t i = 0; i < rest.size(); ++i)
            (pick >> i & 1 ? block : others).push_back(rest[i]);
        if (meld(block)) best = std::min(best, bruteForce(others));
    }
    return best;
}

// Half the hands come from the whole deck, half from a few neighbouring ranks, where runs and
// sets cross each other.
std::vector<CardValue> randomHand(std::mt19937& gen, size_t size, bool crowded) {
    std::vector<CardValue> deck;
    int low = crowded ? int(gen() % 9) + 1 : 1, high = crowded ? low + 4 : 13;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = low; rank <= high; ++rank)
            deck.emplace_back(suit, rank);
    std::shuffle(deck.begin(), deck.end(), gen);
    deck.resize(size);
    return deck;
}

TEST(BestMeldsSearch, NeverLeavesMoreDeadwoodThanAnySplit) {
    std::mt19937 gen(20240611);
    for (int n = 0; n < 300; ++n) {
        size_t size = n % 2 ? 11 : 10;
        std::vector<CardValue> hand = randomHand(gen, size, n % 4 >= 2);
        std::string shown;
        for (auto& c : hand)
            shown += c.ToString() + " ";
        int least = bruteForce(hand);
        Melds m = BestMelds(hand);
        EXPECT_EQ(m.points, least) << shown;
        EXPECT_EQ(LeastDeadwood(hand), least) << shown;
        // The answer is a real split of this hand, every meld a meld, the points its deadwood's.
        std::vector<CardValue> all = m.deadwood;
        int dead = 0;
        for (auto& c : m.deadwood)
            dead += points(c);
        EXPECT_EQ(dead, m.points) << shown;
        for (auto& g : m.melds) {
            EXPECT_TRUE(meld(g)) << shown;
            all.insert(all.end(), g.begin(), g.end());
        }
        auto key = [](const CardValue& c) { return c.Suit * 16 + c.Rank; };
        std::vector<int> got, want;
        for (auto& c : all)
            got.push_back(key(c));
        for (auto& c : hand)
            want.push_back(key(c));
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << shown;
    }
}

} // namespace
