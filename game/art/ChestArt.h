#pragma once
// The magic chest's two pictures: closed while it fills, open and heaped with coins when full.
// Drawn afresh on every call, the same pixels every time; scenes::ChestPicture keeps them.
#include "engine/render/Texture.h"

class ChestArt {
public:
    static constexpr float kWidth = 420, kHeight = 360; // reference units

    static engine::SpritePtr Full(float pixelsPerUnit);
    static engine::SpritePtr Empty(float pixelsPerUnit);
};
