#pragma once
// The table, the room behind it and the chips, drawn at start-up. Tables and backgrounds are
// soft, so they are drawn at half the window's density and scaled up by the renderer.
#include "engine/render/Texture.h"

class TableArt {
public:
    static constexpr int kTables = 4, kBackgrounds = 4;
    static constexpr float kWidth = 1920, kHeight = 1080; // reference units of both

    // The felt table top seen from above, clear around its rim. Out-of-range ids draw table 0.
    static engine::SpritePtr Table(int id, float pixelsPerUnit);
    // Full-screen and opaque. Out-of-range ids draw background 0.
    static engine::SpritePtr Background(int id, float pixelsPerUnit);
    // A casino chip 120 units across with a plain centre for a label.
    static engine::SpritePtr Chip(float pixelsPerUnit);
    // The pot: a plate 200 units across with a pile of chips on it.
    static engine::SpritePtr Pot(float pixelsPerUnit);

    static const char* TableName(int id);
    static const char* BackgroundName(int id);
    // Pixels per unit the soft pictures are drawn at for a window density; pictures no one sees
    // (UiArt::kUnseenScale and below) are drawn at that density itself.
    static float SoftScale(float pixelsPerUnit);
};
