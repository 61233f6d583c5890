#pragma once
// The court cards' pictures: a framed, double-ended panel with the rank's emblem, a large
// letter on a medallion, the figure's robe and what it holds.
#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "game/art/Raster.h"

class CourtArt {
public:
    struct Palette {
        engine::Color panel, robeA, robeB, trim, line, medallion;
    };
    static constexpr int kJack = 11, kQueen = 12, kKing = 13;

    // Who is on the panel. The letter sits at the origin; its top `letterCap` pixels
    // are its capital height, anything below a tail.
    struct Figure {
        int rank, suit;
        engine::Color ink;
        const Raster::Mask& letter;
        int letterCap;
        const Raster::Stamp& pip;
    };

    // Draws the panel over the card's middle, `inset` units in from the long edges and `top`
    // from the short ones. The lower half repeats the upper one turned about the card's centre.
    static void Panel(engine::PixelBuffer& card, float pixelsPerUnit, float inset, float top,
                      const Figure& figure, const Palette& palette);

    // The rank's emblem as one silhouette: the King's crown, the Queen's tiara, the Jack's
    // plumed cap; `width` units across, centred on `centre`.
    static Raster::Path Emblem(int rank, engine::Vec2 centre, float width);
};
