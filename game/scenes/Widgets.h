#pragma once
// Building blocks of the scene builders: placed objects, pictures, labels and buttons.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace widgets {

// Colours of the table's look.
inline constexpr engine::Color kGold = engine::Color::Rgba8(242, 198, 84);
inline constexpr engine::Color kCream = engine::Color::Rgba8(250, 244, 228);
inline constexpr engine::Color kInk = engine::Color::Rgba8(28, 30, 36);
inline constexpr engine::Color kShade = engine::Color::Rgba8(10, 22, 16, 170);

engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vec2 size,
                         engine::Vec3 at = {});
engine::Image& Picture(engine::Transform& parent, const std::string& name, engine::Vec2 size, engine::Vec3 at,
                       engine::SpritePtr sprite, engine::Color color = engine::Color::White());
engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vec2 box, engine::Vec3 at,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::White());
// A rounded button with a centred caption.
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                           engine::Vec2 size, engine::Vec3 at, engine::Color top, engine::Color bottom,
                           int fontSize = 44);
// A rounded translucent panel.
engine::Image& MakePanel(engine::Transform& parent, const std::string& name, engine::Vec2 size,
                         engine::Vec3 at, engine::Color colour = kShade, float radius = 24);

// Calls `action` whenever the button is pressed, for as long as the button lives.
void OnClick(engine::Button& button, std::function<void()> action);

} // namespace widgets
