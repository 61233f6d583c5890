#pragma once
// Pictures of the fortune wheel: the disc of twelve coloured sectors (its labels are texts laid
// over it) and the pointer above it.
#include "engine/render/Texture.h"

class WheelArt {
public:
    // Sector i spans the clockwise angles 30 i - 15 to 30 i + 15 from the top, in two
    // alternating colours, inside a gold rim with a hub.
    static engine::SpritePtr Wheel(float diameter);
    // A downward-pointing gold marker, `size` wide and tall.
    static engine::SpritePtr Pointer(engine::Vec2 size);
    static void ResetStatics(); // the kept pictures dropped
};
