#pragma once
// Building blocks of the scene builders: placed objects, pictures, labels and buttons.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace widgets {

// Colours of the table's look.
inline constexpr engine::Color kGold = engine::Color::Rgba8(242, 198, 84);
inline constexpr engine::Color kCream = engine::Color::Rgba8(250, 244, 228);
inline constexpr engine::Color kInk = engine::Color::Rgba8(28, 30, 36);
inline constexpr engine::Color kShade = engine::Color::Rgba8(10, 22, 16, 170);
// Button faces: the top and the bottom of their gradient.
inline constexpr engine::Color kBlueTop = engine::Color::Rgba8(80, 160, 240),
                               kBlueBottom = engine::Color::Rgba8(30, 90, 180);
inline constexpr engine::Color kRedTop = engine::Color::Rgba8(236, 92, 70),
                               kRedBottom = engine::Color::Rgba8(170, 40, 30);
inline constexpr engine::Color kGreenTop = engine::Color::Rgba8(74, 176, 96),
                               kGreenBottom = engine::Color::Rgba8(28, 110, 52);
inline constexpr engine::Color kGoldTop = engine::Color::Rgba8(250, 206, 90),
                               kGoldBottom = engine::Color::Rgba8(200, 140, 30);

engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vec2 size,
                         engine::Vec3 at = {});
engine::Image& Picture(engine::Transform& parent, const std::string& name, engine::Vec2 size, engine::Vec3 at,
                       engine::SpritePtr sprite, engine::Color color = engine::Color::White());
// A text of the table in the stored language, with its font and size.
engine::Text& Label(engine::Transform& parent, const std::string& name, TextKey key, int fontSize,
                    engine::Vec2 box, engine::Vec3 at,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::White());
// A text that is no words of the game's own (a number, a name): shown as it is.
engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vec2 box, engine::Vec3 at,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::White());
// Gives a text the stored language's font and size; with a key, also its words. For a text that
// code builds from the table (a key and a number), the key stays empty.
engine::Text& Localized(engine::Text& text, std::string_view key = {});
// Lets a text shrink, down to `smallest`, until it fits its box, as a longer translation may need.
engine::Text& ShrinkToFit(engine::Text& text, int smallest);
// The full-screen picture a scene starts with, tagged so the chosen background goes on it.
engine::Image& Backdrop(engine::Transform& canvas);
// A rounded button with a centred caption.
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, TextKey caption,
                           engine::Vec2 size, engine::Vec3 at, engine::Color top, engine::Color bottom,
                           int fontSize = 44);
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                           engine::Vec2 size, engine::Vec3 at, engine::Color top, engine::Color bottom,
                           int fontSize = 44);
// A rounded translucent panel.
engine::Image& MakePanel(engine::Transform& parent, const std::string& name, engine::Vec2 size,
                         engine::Vec3 at, engine::Color colour = kShade, float radius = 24);

// A full-screen modal, made closed: a shade that takes every tap meant for what is behind it,
// and a rounded panel of `size` with its title and a Close button that closes it.
struct Modal {
    engine::GameObject& root;
    engine::Transform& panel;
    engine::Button& close;
};
Modal MakeModal(engine::Transform& canvas, const std::string& name, TextKey title,
                engine::Vec2 size = {1600, 1000});

// A vertical scroll view of `size` at `at` whose content grows downwards with its children,
// spaced `spacing` apart with `padding` above the first and below the last; the content.
engine::RectTransform& ScrollList(engine::Transform& parent, const std::string& name, engine::Vec2 size,
                                  engine::Vec3 at, float spacing, float padding, float sensitivity);

// Calls `action` whenever the button is pressed, for as long as the button lives.
void OnClick(engine::Button& button, std::function<void()> action);

} // namespace widgets
