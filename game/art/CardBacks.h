#pragma once
// The card back designs: a white margin around a patterned field, the same from either end.
#include "engine/render/PixelBuffer.h"

class CardBacks {
public:
    static constexpr int kCount = 6;
    static engine::PixelBuffer Draw(int id, float pixelsPerUnit); // id 0..kCount-1
    static const char* Name(int id);
};
