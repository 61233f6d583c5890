#include "game/rules/BestMelds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

#include "game/rules/Rules.h"

namespace {

using Mask = uint32_t;

// Every run and set the sorted hand can make, as masks of hand positions.
std::vector<Mask> candidates(const std::vector<CardValue>& hand) {
    std::vector<Mask> out;
    size_t n = hand.size();
    for (size_t a = 0; a < n; ++a) {
        Mask m = Mask(1) << a;
        size_t first = out.size();
        for (size_t b = a + 1; b < n; ++b) {
            if (hand[b].Suit != hand[a].Suit || hand[b].Rank != hand[b - 1].Rank + 1) break;
            m |= Mask(1) << b;
            if (b - a >= 2) out.push_back(m);
        }
        // Longest first: of two equal partitions the one with fewer, longer runs is kept.
        std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
    }
    for (int rank = 1; rank <= 13; ++rank) {
        size_t same[32], count = 0; // hands are under 32 cards
        for (size_t i = 0; i < n; ++i)
            if (hand[i].Rank == rank) same[count++] = i;
        if (count < 3) continue;
        for (Mask pick = (Mask(1) << count) - 1; pick > 0; --pick) {
            if (std::popcount(pick) < 3) continue;
            Mask m = 0;
            CardValue cards[32];
            size_t size = 0;
            for (size_t j = 0; j < count; ++j)
                if (pick & (Mask(1) << j)) {
                    m |= Mask(1) << same[j];
                    cards[size++] = hand[same[j]];
                }
            if (rules::IsSet(std::span<const CardValue>(cards, size))) out.push_back(m);
        }
    }
    return out;
}

struct Best {
    int points;
    int choice; // a meld's index, or -1: the lowest card is deadwood
};

// The searched hands' answers by their masks: open addressing in one block, as a search
// visits a few hundred hands at most and a node per answer costs more than the search.
class Memo {
public:
    Best* find(Mask key) {
        for (size_t i = slot(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].key == key) return &slots_[i].best;
            if (slots_[i].key == kEmpty) return nullptr;
        }
    }
    void put(Mask key, Best best) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        size_t i = slot(key);
        while (slots_[i].key != kEmpty && slots_[i].key != key)
            i = (i + 1) & (slots_.size() - 1);
        used_ += slots_[i].key == kEmpty;
        slots_[i] = {key, best};
    }

private:
    static constexpr Mask kEmpty = 0; // the empty hand is answered without the table
    struct Slot {
        Mask key = kEmpty;
        Best best{};
    };
    size_t slot(Mask key) const { return (key * 0x9E3779B1u) >> 7 & (slots_.size() - 1); }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        used_ = 0;
        for (const Slot& s : old)
            if (s.key != kEmpty) put(s.key, s.best);
    }
    std::vector<Slot> slots_ = std::vector<Slot>(256);
    size_t used_ = 0;
};

struct Search {
    const std::vector<CardValue>& hand;
    std::vector<Mask> melds;
    Memo memo;

    // Least deadwood of the cards in `left`: the lowest of them is either deadwood or in a
    // meld that fits inside `left`.
    int solve(Mask left) {
        if (left == 0) return 0;
        if (const Best* known = memo.find(left)) return known->points;
        Mask low = left & (~left + 1);
        Best best{hand[size_t(std::countr_zero(low))].GetPoints() + solve(left & ~low), -1};
        for (size_t i = 0; i < melds.size(); ++i)
            if ((melds[i] & low) && (melds[i] & left) == melds[i]) {
                int p = solve(left & ~melds[i]);
                if (p < best.points) best = {p, int(i)};
            }
        memo.put(left, best);
        return best.points;
    }
};

} // namespace

namespace {
std::vector<CardValue> without(const std::vector<CardValue>& hand, size_t i) {
    std::vector<CardValue> kept = hand;
    kept.erase(kept.begin() + std::ptrdiff_t(i));
    return kept;
}
} // namespace

int LeastDeadwood(const std::vector<CardValue>& unsorted) {
    std::vector<CardValue> hand = unsorted;
    rules::Sort(hand);
    if (hand.size() >= 32) return rules::Points(hand);
    Search s{hand, candidates(hand), {}};
    return s.solve((Mask(1) << hand.size()) - 1);
}

Melds BestMelds(const std::vector<CardValue>& unsorted) {
    std::vector<CardValue> hand = unsorted;
    rules::Sort(hand);
    Melds out;
    if (hand.size() >= 32) { // far beyond any hand of the game: counted, not searched
        out.deadwood = hand;
        for (auto& c : hand)
            out.points += c.GetPoints();
        return out;
    }
    Search s{hand, candidates(hand), {}};
    Mask all = (Mask(1) << hand.size()) - 1;
    out.points = s.solve(all);
    for (Mask left = all; left;) {
        Mask low = left & (~left + 1);
        int choice = s.memo.find(left)->choice;
        Mask taken = choice < 0 ? low : s.melds[size_t(choice)];
        std::vector<CardValue> cards;
        for (size_t i = 0; i < hand.size(); ++i)
            if (taken & (Mask(1) << i)) cards.push_back(hand[i]);
        if (choice < 0)
            out.deadwood.push_back(cards[0]);
        else
            out.melds.push_back(cards);
        left &= ~taken;
    }
    return out;
}

Arrangement ArrangeAfterDraw(const std::vector<CardValue>& hand) {
    Arrangement all{BestMelds(hand), std::nullopt};
    if (all.kept.points == 0 || hand.empty()) return all;
    // Each card thrown in turn is judged by points alone; only the throw chosen is grouped.
    size_t thrown = 0;
    int least = 0;
    for (size_t i = 0; i < hand.size(); ++i) {
        int points = LeastDeadwood(without(hand, i));
        // Of two equal choices the higher rank goes, as the declare controls throw it.
        if (i == 0 || points < least || (points == least && hand[i].Rank > hand[thrown].Rank)) {
            least = points;
            thrown = i;
        }
    }
    return {BestMelds(without(hand, thrown)), hand[thrown]};
}

bool TakesUpcard(const std::vector<CardValue>& hand, const CardValue& upcard) {
    std::vector<CardValue> drawn = hand;
    drawn.push_back(upcard);
    Arrangement after = ArrangeAfterDraw(drawn);
    return after.kept.points < BestMelds(hand).points;
}
