#pragma once
// The four suit symbols as outlines, and where the pips of a number card go.
#include <vector>

#include "engine/core/Math.h"
#include "game/art/Raster.h"

class SuitShapes {
public:
    // Suits as the cards count them: 1 Club, 2 Diamond, 3 Heart, 4 Spade.
    static constexpr int kClub = 1, kDiamond = 2, kHeart = 3, kSpade = 4;
    static bool IsRed(int suit) { return suit == kDiamond || suit == kHeart; }

    // The symbol `height` units tall, centred on `centre`, point or stem down as printed.
    static Raster::Path Outline(int suit, engine::Vec2 centre, float height);
    static float WidthRatio(int suit); // width over height

    // The traditional arrangement for ranks 2..10 in a box 0..1 across and down. Pips below
    // the middle are printed upside down, so the card reads the same from either end.
    struct Pip {
        engine::Vec2 at;
        bool flipped;
    };
    static std::vector<Pip> Layout(int rank);
};
