#pragma once
// Text to pixels: rich-text runs, split by script and shaped run by run with each script's
// own font, wrapped and aligned in a box. Results are cached, since the UI asks every frame.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

struct TextStyle {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    std::string font = "Noto Sans"; // family for Latin text; Indic text and symbols use their own
    int size = 36;                  // reference units
    Color color = Color::White();
    bool bold = false;
    Horizontal horizontal = Horizontal::Left;
    Vertical vertical = Vertical::Top;
    bool wrap = true; // break lines at spaces to fit the box width
    bool richText = true;
    float lineSpacing = 1.0f;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class TextRenderer {
public:
    // Size of the laid-out text in reference units (pixels at scale 1). maxWidth <= 0, or wrap
    // off, keeps every paragraph on one line.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0);
    // The lines Measure and Render lay the text out in, as plain text (tags taken out).
    static std::vector<std::string> Lines(std::string_view text, const TextStyle& style, float maxWidth = 0);

    // A picture of ceil(box * scale) pixels with the text laid out in the box of reference
    // units, glyphs at size * scale. Lines break where they would at scale 1, so the picture
    // agrees with Measure at any scale. Empty text gives an empty picture.
    static PixelBuffer Render(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight,
                              float scale = 1);
    // The cached picture itself: the same pointer comes back for as long as it stays cached, so
    // a backend holding the pointer can keep its texture until the pointer changes.
    static std::shared_ptr<const PixelBuffer> RenderShared(std::string_view text, const TextStyle& style,
                                                           int boxWidth, int boxHeight, float scale = 1);

    // A caret's view of one line of plain text (no tags read, no line breaks) as Render draws
    // it at `scale`, in reference units. CaretX: how far from the line's start its first `end`
    // bytes reach, each script run shaped with its own font as drawn and the run `end` falls in
    // shaped up to it. LineBand: the line's top below the top of a box `boxHeight` units tall
    // and its height, as the style's vertical alignment places it (an empty line has the
    // Latin font's height).
    struct Band {
        float top = 0, height = 0;
    };
    static float CaretX(std::string_view line, const TextStyle& style, size_t end, float scale = 1);
    static Band LineBand(std::string_view line, const TextStyle& style, int boxHeight, float scale = 1);

    // Cache and lifetime
    static void ClearCache();
    static void Shutdown(); // drops the cache and closes every font
};

} // namespace engine
