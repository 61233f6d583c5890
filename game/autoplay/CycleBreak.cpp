/*
 * Each candidate throw is found by taking one card out of the hand and melding the rest again.
 * LooseThrows and AnyThrows share that loop and differ only in the filter they hand to it.
 * CycleChoice keeps one running state that next() advances, so the same seed, round and order of
 * calls give the same picks.
 */
#include "game/autoplay/CycleBreak.h"

CycleChoice::CycleChoice(uint64_t runSeed, uint64_t round) : state_(runSeed) {
    // The seed is mixed once, so neighbouring rounds of a run start far apart.
    state_ = next() ^ round;
}

uint64_t CycleChoice::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

size_t CycleChoice::Pick(size_t count) {
    // The remainder keeps the index in range: with a count of 3, a draw of 10 gives 1. A count of
    // 0 returns before next() and leaves the sequence where it was.
    return count == 0 ? 0 : size_t(next() % count);
}

namespace {

// The throws of the cards `thrown` picks out of the hand.
template <class Pick>
std::vector<Arrangement> throws(const std::vector<CardValue>& hand, Pick thrown) {
    Melds whole = BestMelds(hand);
    if (whole.deadwood.empty()) return {{whole, std::nullopt}};
    std::vector<Arrangement> out;
    for (size_t i = 0; i < hand.size(); ++i) {
        if (!thrown(whole, hand[i])) continue;
        std::vector<CardValue> kept = hand;
        kept.erase(kept.begin() + long(i));
        out.push_back({BestMelds(kept), hand[i]});
    }
    return out;
}

} // namespace

std::vector<Arrangement> LooseThrows(const std::vector<CardValue>& hand) {
    return throws(hand, [](const Melds& whole, const CardValue& card) {
        for (const CardValue& c : whole.deadwood)
            if (c.equals(card)) return true;
        return false;
    });
}

std::vector<Arrangement> AnyThrows(const std::vector<CardValue>& hand) {
    return throws(hand, [](const Melds&, const CardValue&) { return true; });
}
