#pragma once
// The least-deadwood arrangement of a hand, searched exactly over every run and set: the
// human's Arrange control and discard hint, and the autoplay's plain player (what to throw
// after a draw, whether the upcard is worth taking).
#include <optional>
#include <vector>

#include "game/rules/CardValue.h"

struct Melds {
    std::vector<std::vector<CardValue>> melds; // runs and sets, each sorted as a group sorts,
                                               // in the order of their first cards
    std::vector<CardValue> deadwood;           // sorted
    int points = 0;                            // of the deadwood
};

// The partition of `hand` into runs, sets and deadwood with the fewest deadwood points.
Melds BestMelds(const std::vector<CardValue>& hand);
// Its points alone, without building the partition.
int LeastDeadwood(const std::vector<CardValue>& hand);

// An eleven-card hand after a draw: the melds to group and the card to throw, chosen so the
// ten cards kept leave the least deadwood. Nothing is thrown when every card melds.
struct Arrangement {
    Melds kept; // the ten cards kept (or all eleven when nothing is thrown)
    std::optional<CardValue> thrown;
};
Arrangement ArrangeAfterDraw(const std::vector<CardValue>& hand);

// Whether taking `upcard` into the ten-card `hand` (and throwing the worst card afterwards)
// leaves less deadwood than the hand holds now.
bool TakesUpcard(const std::vector<CardValue>& hand, const CardValue& upcard);
