#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/TextRenderer.h"

namespace engine {

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.size = fontSize;
    s.color = {color.r, color.g, color.b, 1}; // opacity is applied when drawing
    s.bold = bold;
    int a = int(alignment);
    s.horizontal = TextStyle::Horizontal(a % 3);
    s.vertical = TextStyle::Vertical(a / 3);
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    return s;
}

Vec2 Text::preferredSize() const {
    return TextRenderer::Measure(text, style(), wrap ? rectTransform().size().x : 0);
}

void Text::Draw(Renderer& renderer, float alpha) {
    if (text.empty() || !renderer.drawsPixels()) return;
    Color tint = Color{1, 1, 1, color.a} * stateTint();
    tint.a *= alpha;
    if (tint.a <= 0) return;
    Vec2 box = rectTransform().size();
    if (box.x < 1 || box.y < 1) return;
    auto pixels = TextRenderer::RenderShared(text, style(), int(std::ceil(box.x)), int(std::ceil(box.y)),
                                             renderer.pixelsPerUnit());
    if (!pixels || pixels->empty()) return;
    if (pixels != drawn_) {
        drawn_ = pixels;
        texture_ = std::make_shared<Texture>(*pixels, "text");
        texture_->releaseAfterUpload = true;
    }
    Rect r = rectTransform().rect();
    // The picture covers ceil(box) units; keep glyphs unstretched.
    float w = std::ceil(box.x), h = std::ceil(box.y);
    r = {r.x, r.y + r.height - h, w, h};
    const Affine& m = rectTransform().localToWorld();
    Quad q{{m.apply({r.x, r.y, 0}).xy(), m.apply({r.x, r.y + r.height, 0}).xy(),
            m.apply({r.x + r.width, r.y + r.height, 0}).xy(), m.apply({r.x + r.width, r.y, 0}).xy()}};
    renderer.Draw(*texture_, {0, 0, float(texture_->width()), float(texture_->height())}, q, tint);
}

} // namespace engine
