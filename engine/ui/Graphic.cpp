/*
 * Computes where and in what colour a graphic is drawn, and draws images. The colour is the
 * graphic's own, multiplied by its control's tint and the alpha handed down by the canvas.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace engine {

Quad Graphic::worldQuad() const {
    Vec3 c[4];
    rectTransform().GetWorldCorners(c);
    return {{c[0].xy(), c[1].xy(), c[2].xy(), c[3].xy()}};
}

Color Graphic::drawColor(float alpha) const {
    Color c = color * stateTint();
    c.a *= alpha;
    return c;
}

void Image::Draw(Renderer& renderer, float alpha) {
    Color tint = drawColor(alpha);
    if (tint.a <= 0) return;
    Rect r = rectTransform().rect();
    Rect src = sprite ? sprite->rect : Rect{0, 0, 1, 1};
    if (sprite && preserveAspect && src.width > 0 && src.height > 0) {
        // The smaller ratio fits the whole sprite: 200 by 100 in a 100 by 100 box scales by 0.5 to
        // 100 by 50, centred with 25 above and below.
        float scale = std::min(r.width / src.width, r.height / src.height);
        float w = src.width * scale, h = src.height * scale;
        r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    float fill = Clamp01(fillAmount);
    if (fill <= 0) return;
    // Box and source shrink by the same fraction, so a part-filled picture is cropped, not
    // squeezed.
    r.width *= fill;
    src.width *= fill;
    const Affine& m = rectTransform().localToWorld();
    Quad q{{m.apply({r.x, r.y, 0}).xy(), m.apply({r.x, r.y + r.height, 0}).xy(),
            m.apply({r.x + r.width, r.y + r.height, 0}).xy(), m.apply({r.x + r.width, r.y, 0}).xy()}};
    if (sprite)
        renderer.Draw(*sprite->texture, src, q, tint);
    else
        renderer.Fill(q, tint);
}

Vec2 Image::preferredSize() const {
    if (sprite) return {sprite->rect.width, sprite->rect.height};
    return rectTransform().size();
}

} // namespace engine
