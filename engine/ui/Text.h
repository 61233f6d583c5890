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

    void Draw(Renderer& renderer, float alpha) override;
    // One line as wide as the text needs, or wrapped to the current width.
    Vec2 preferredSize() const override;
    // The fields above as TextRenderer reads them.
    TextStyle style() const;

private:
    std::shared_ptr<const PixelBuffer> drawn_;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
