#pragma once
// Two players who follow fixed rules over a stock refilled without a shuffle can repeat a
// round for ever when neither can declare (a Straight round wants gin): a hand that waits for
// the one card the other holds throws back every card it draws. Past a number of turns that no
// ordinary round reaches, the plain player throws one of its loose cards at random, and past
// twice that number any card; the choice comes from a generator seeded by the run and the
// round, so a run still repeats.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/BestMelds.h"
#include "game/rules/CardValue.h"

// Turns of a round, both seats counted, before the plain player breaks a cycle. The longest
// of about 100,000 Straight rounds took 135 turns, of about 60,000 Classic and 60,000 Oklahoma
// rounds 41 and 47. A turn is about 100 frames: of some 60 cycles, broken by loose cards alone
// one took 350 turns more, by any card none more than 90, so even the second stage settles
// long before its round would be called stuck.
constexpr int kCycleTurnLimit = 300;

// A small generator of its own (splitmix64), apart from the game's, so breaking a cycle draws
// nothing from the deals.
class CycleChoice {
public:
    // The generator of one round of a run: `round` counts the run's rounds from 1.
    CycleChoice(uint64_t runSeed, uint64_t round);
    size_t Pick(size_t count); // 0 to count - 1; 0 when count is 0

private:
    uint64_t next();
    uint64_t state_;
};

// The throws open to an eleven-card hand, each with the least-deadwood melds of the ten cards
// kept, in the order of the cards; only the hand kept whole when every card melds.
// Loose: the cards the least-deadwood melds of the eleven leave out, so no meld is broken.
std::vector<Arrangement> LooseThrows(const std::vector<CardValue>& hand);
// Any card of the hand.
std::vector<Arrangement> AnyThrows(const std::vector<CardValue>& hand);
