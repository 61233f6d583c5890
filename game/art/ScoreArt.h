#pragma once
// The score board's pictures: the badge naming how a round ended, the ring around the
// declarer's row, the winner's backdrop and the coin. Drawn afresh on every call, the same pixels
// every time; the caller keeps them.
#include "engine/render/Texture.h"

class ScoreArt {
public:
    static constexpr int kBadges = 3;                                // 0 big gin, 1 gin, 2 undercut
    static constexpr float kBadgeWidth = 520, kBadgeHeight = 300;    // reference units
    static constexpr float kWinnerWidth = 1000, kWinnerHeight = 640; // reference units
    static constexpr float kWinnerBand = 140;                        // the plaque along the bottom
    static constexpr float kCoinSize = 80;                           // reference units
    static constexpr float kRingInset = 16;                          // the bright line, inside the edge

    // A seal with a ribbon naming the outcome: gold and purple "BIG GIN", gold and green "GIN",
    // silver and red "UNDERCUT". Unknown ids give the first.
    static engine::SpritePtr Badge(int i, float pixelsPerUnit);
    // A glowing gold rounded frame of `size` units, clear in the middle; the glow fills the
    // kRingInset units outside its line.
    static engine::SpritePtr Ring(engine::Vec2 size, float pixelsPerUnit);
    // A trophy in a laurel, rays and confetti, "WINNER" on a ribbon, and a plain dark plaque in
    // the bottom kWinnerBand units where the coin balance is written.
    static engine::SpritePtr Winner(float pixelsPerUnit);
    // A gold coin with a star, for coin counts.
    static engine::SpritePtr Coin(float pixelsPerUnit);
};
