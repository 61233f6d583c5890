#include "game/rules/BestMelds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

#include "game/rules/Rules.h"

namespace {

using Mask = uint32_t;

// Every run and set the sorted hand can make, as masks of hand positions.
std::vector<Mask> candidates(const std::vector<CardValue>& hand) {
    std::vector<Mask> out;
    size_t n = hand.size();
    for (size_t a = 0; a < n; ++a) {
        Mask m = Mask(1) << a;
        std::vector<Mask> runs;
        for (size_t b = a + 1; b < n; ++b) {
            if (hand[b].Suit != hand[a].Suit || hand[b].Rank != hand[b - 1].Rank + 1) break;
            m |= Mask(1) << b;
            if (b - a >= 2) runs.push_back(m);
        }
        // Longest first: of two equal partitions the one with fewer, longer runs is kept.
        out.insert(out.end(), runs.rbegin(), runs.rend());
    }
    for (int rank = 1; rank <= 13; ++rank) {
        std::vector<size_t> same;
        for (size_t i = 0; i < n; ++i)
            if (hand[i].Rank == rank) same.push_back(i);
        if (same.size() < 3) continue;
        for (Mask pick = (Mask(1) << same.size()) - 1; pick > 0; --pick) {
            if (std::popcount(pick) < 3) continue;
            Mask m = 0;
            std::vector<CardValue> cards;
            for (size_t j = 0; j < same.size(); ++j)
                if (pick & (Mask(1) << j)) {
                    m |= Mask(1) << same[j];
                    cards.push_back(hand[same[j]]);
                }
            if (rules::IsSet(cards)) out.push_back(m);
        }
    }
    return out;
}

struct Search {
    const std::vector<CardValue>& hand;
    std::vector<Mask> melds;
    struct Best {
        int points;
        int choice; // a meld's index, or -1: the lowest card is deadwood
    };
    std::unordered_map<Mask, Best> memo;

    // Least deadwood of the cards in `left`: the lowest of them is either deadwood or in a
    // meld that fits inside `left`.
    int solve(Mask left) {
        if (left == 0) return 0;
        if (auto it = memo.find(left); it != memo.end()) return it->second.points;
        Mask low = left & (~left + 1);
        Best best{hand[size_t(std::countr_zero(low))].GetPoints() + solve(left & ~low), -1};
        for (size_t i = 0; i < melds.size(); ++i)
            if ((melds[i] & low) && (melds[i] & left) == melds[i]) {
                int p = solve(left & ~melds[i]);
                if (p < best.points) best = {p, int(i)};
            }
        memo[left] = best;
        return best.points;
    }
};

} // namespace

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
        int choice = s.memo.at(left).choice;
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
    Arrangement best{BestMelds(hand), std::nullopt};
    if (best.kept.points == 0 || hand.empty()) return best;
    bool found = false;
    for (size_t i = 0; i < hand.size(); ++i) {
        std::vector<CardValue> kept = hand;
        kept.erase(kept.begin() + long(i));
        Melds m = BestMelds(kept);
        // Of two equal choices the higher rank goes, as the declare controls throw it.
        if (!found || m.points < best.kept.points ||
            (m.points == best.kept.points && hand[i].Rank > best.thrown->Rank)) {
            best = {m, hand[i]};
            found = true;
        }
    }
    return best;
}

bool TakesUpcard(const std::vector<CardValue>& hand, const CardValue& upcard) {
    std::vector<CardValue> drawn = hand;
    drawn.push_back(upcard);
    Arrangement after = ArrangeAfterDraw(drawn);
    return after.kept.points < BestMelds(hand).points;
}
