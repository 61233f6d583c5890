/*
 * Draws text as one textured quad: the fields become a TextStyle, TextRenderer turns that into a
 * pixel buffer, and the buffer becomes a texture kept until a different buffer comes back. Size
 * fitting runs inside style(), so measuring and drawing agree on the size.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/TextRenderer.h"

namespace engine {

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.size = shownSize();
    s.color = {color.r, color.g, color.b, 1}; // opacity is applied when drawing
    s.bold = bold;
    // Relies on TextAnchor running row by row, three to a row: value 5 gives horizontal 2 and
    // vertical 1.
    int a = int(alignment);
    s.horizontal = TextStyle::Horizontal(a % 3);
    s.vertical = TextStyle::Vertical(a / 3);
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    return s;
}

int Text::shownSize() const {
    if (!bestFit || text.empty()) return fontSize;
    Vec2 box = rectTransform().size();
    if (fit_.asked == fontSize && fit_.text == text && fit_.box == box && fit_.font == font &&
        fit_.bold == bold)
        return fit_.size;
    TextStyle s;
    s.font = font;
    s.bold = bold;
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    auto fits = [&](int size) {
        s.size = size;
        Vec2 need = TextRenderer::Measure(text, s, wrap ? box.x : 0);
        return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
    };
    // The largest size that fits, by halving the range between the smallest and the asked.
    int lo = std::min(minFontSize, fontSize), hi = fontSize;
    // The midpoint rounds up, or lo = mid would never advance once the two are neighbours. From
    // 12..36 with 20 the largest that fits, it tries 24, 18, 21, 19 and 20. If nothing fits, the
    // smallest size is returned without being measured itself.
    if (!fits(hi)) {
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
    }
    fit_ = {text, fontSize, box, font, bold, hi};
    return hi;
}

Vec2 Text::preferredSize() const {
    return TextRenderer::Measure(text, style(), wrap ? rectTransform().size().x : 0);
}

void Text::Draw(Renderer& renderer, float alpha) {
    if (text.empty() || !renderer.drawsPixels()) return;
    // White, because the pixels already carry the text's colour; only opacity and the state's
    // shade are added.
    Color tint = Color{1, 1, 1, color.a} * stateTint();
    tint.a *= alpha;
    if (tint.a <= 0) return;
    Vec2 box = rectTransform().size();
    if (box.x < 1 || box.y < 1) return;
    auto pixels = TextRenderer::RenderShared(text, style(), int(std::ceil(box.x)), int(std::ceil(box.y)),
                                             renderer.pixelsPerUnit());
    if (!pixels || pixels->empty()) return;
    // Comparing pointers is enough: drawn_ keeps the old buffer alive, so a new one can't reuse
    // its address.
    if (pixels != drawn_) {
        drawn_ = pixels;
        texture_ = std::make_shared<Texture>(*pixels, "text");
        texture_->releaseAfterUpload = true;
    }
    Rect r = rectTransform().rect();
    // The picture covers ceil(box) units; keep glyphs unstretched.
    float w = std::ceil(box.x), h = std::ceil(box.y);
    // The top edge stays put and the rounding goes below and to the right: a height of 40.4
    // becomes 41, with the bottom 0.6 lower.
    r = {r.x, r.y + r.height - h, w, h};
    const Affine& m = rectTransform().localToWorld();
    Quad q{{m.apply({r.x, r.y, 0}).xy(), m.apply({r.x, r.y + r.height, 0}).xy(),
            m.apply({r.x + r.width, r.y + r.height, 0}).xy(), m.apply({r.x + r.width, r.y, 0}).xy()}};
    renderer.Draw(*texture_, {0, 0, float(texture_->width()), float(texture_->height())}, q, tint);
}

} // namespace engine
