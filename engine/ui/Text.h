#pragma once
// A text widget: shaped per script, wrapped and aligned in its rectangle, with rich-text
// colour tags such as <color=red>.
#include <memory>
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic, public LayoutSource {
public:
    std::string text;
    std::string font = "Noto Sans"; // the family for Latin text; Indic scripts use their own
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    // Shrinks the drawn size, down to minFontSize, until the text fits its rectangle; fontSize
    // stays what was asked for.
    bool bestFit = false;
    int minFontSize = 12;

    int shownSize() const; // the size drawn at

    void Draw(Renderer& renderer, float alpha) override;
    // One line as wide as the text needs, or wrapped to the current width.
    Vec2 preferredSize() const override;
    // The fields above as TextRenderer reads them.
    TextStyle style() const;

private:
    // The last fit, kept while the text, the size and the rectangle stay the same.
    mutable struct Fit {
        std::string text;
        int asked = -1;
        Vec2 box;
        std::string font;
        bool bold = false;
        int size = 0;
    } fit_;
    std::shared_ptr<const PixelBuffer> drawn_;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
