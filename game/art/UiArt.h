#pragma once
// Pictures of the table's controls and panels, drawn at the window's scale and kept.
#include "engine/render/Texture.h"

class UiArt {
public:
    // A rounded panel with a top-to-bottom gradient and an optional border.
    static engine::SpritePtr Panel(engine::Vec2 size, float radius, engine::Color top, engine::Color bottom,
                                   engine::Color border = engine::Color::Clear(), float borderWidth = 0);
    // A soft glowing frame, for piles that can be tapped.
    static engine::SpritePtr Glow(engine::Vec2 size, float radius, engine::Color colour);
    // A disc with a ring, for avatars and markers.
    static engine::SpritePtr Disc(float diameter, engine::Color fill, engine::Color ring, float ringWidth);

    // Pixels per reference unit of the running window (1 without one). A renderer that draws
    // nothing (headless, no surface) still gets every picture, small: kUnseenScale.
    static float Scale();
    static constexpr float kUnseenScale = 1.0f / 64;
};
