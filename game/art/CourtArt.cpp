/*
 * Paints a court card's figure straight into the card's pixels. Panel sets up a PanelCanvas, which
 * maps panel units to pixels, and a Pose, which fixes the head, the neck and the cloth colours
 * that the drawing steps share. Those steps paint the upper half from back to front; its pixels
 * are then copied, turned by half a circle, over the lower half, and the frames go on last. Emblem
 * only builds a shape and paints nothing, so it can be used without a panel.
 */
#include "game/art/CourtArt.h"

#include <cmath>

using engine::Color;
using engine::PixelBuffer;
using engine::Rect;
using engine::Vec2;
using Path = Raster::Path;

namespace {

constexpr float kPi = 3.14159265f;

// Part of a ring between two angles (degrees, clockwise from the right, y down).
void Arc(Path& p, Vec2 c, float r, float width, float from, float to) {
    // Walks the outer edge forwards and the inner edge back, 25 points each, to close one
    // band-shaped polygon. With y down, 270 degrees points straight up, so 180 to 360 makes an
    // arch.
    std::vector<Vec2> points;
    const int steps = 24;
    float ro = r + width * 0.5f, ri = r - width * 0.5f;
    for (int i = 0; i <= steps; ++i) {
        float a = (from + (to - from) * float(i) / steps) * kPi / 180;
        points.push_back({c.x + std::cos(a) * ro, c.y + std::sin(a) * ro});
    }
    for (int i = steps; i >= 0; --i) {
        float a = (from + (to - from) * float(i) / steps) * kPi / 180;
        points.push_back({c.x + std::cos(a) * ri, c.y + std::sin(a) * ri});
    }
    p.Polygon(points);
}

// What each figure holds at the panel's side, standing at x, from y0 down to y1.
void Sword(Path& p, float x, float y0, float y1) {
    // The guard sits a fifth of the length up from the bottom: for y0 5 and y1 52 it is at 42.6.
    // The grip ends at y1 - 2.4, under the pommel, which itself reaches 0.8 below y1.
    float guard = y1 - (y1 - y0) * 0.2f;
    p.Polygon({{x, y0}, {x + 2.2f, y0 + 5}, {x + 2.2f, guard}, {x - 2.2f, guard}, {x - 2.2f, y0 + 5}});
    p.RoundRect({x - 7, guard, 14, 2.6f}, 1.3f);
    p.Rectangle({x - 1.3f, guard + 2.6f, 2.6f, y1 - guard - 5});
    p.Circle({x, y1 - 1.8f}, 2.6f);
}

void Halberd(Path& p, float x, float y0, float y1) {
    p.Rectangle({x - 1.1f, y0 + 4, 2.2f, y1 - y0 - 4});
    p.Polygon({{x, y0}, {x + 1.8f, y0 + 6}, {x - 1.8f, y0 + 6}});
    // The axe blade reaches 8 units to the right of the shaft and the spike below it 6 to the
    // left, so the shaft needs uneven room on its two sides.
    p.MoveTo({x + 1, y0 + 7})
        .QuadTo({x + 7, y0 + 5}, {x + 8, y0 + 9})
        .QuadTo({x + 6, y0 + 13}, {x + 8, y0 + 18})
        .QuadTo({x + 6, y0 + 21}, {x + 1, y0 + 19})
        .Close();
    p.Polygon({{x - 1, y0 + 10}, {x - 6, y0 + 12}, {x - 1, y0 + 15}});
}

void FlowerStem(Path& p, float x, float y0, float y1) {
    p.Rectangle({x - 0.9f, y0 + 4, 1.8f, y1 - y0 - 4});
    p.MoveTo({x, y0 + 20})
        .QuadTo({x - 7, y0 + 18}, {x - 8, y0 + 24})
        .QuadTo({x - 2, y0 + 26}, {x, y0 + 22})
        .Close();
}

// Petals and heart go into separate paths so that they can take different colours. Five petals
// stand 72 degrees apart, the first straight up; their centres lie about 0.73r from each other and
// their radius is 0.45r, so neighbours overlap without gaps.
void FlowerHead(Path& petals, Path& heart, Vec2 c, float r) {
    for (int i = 0; i < 5; ++i) {
        float a = (-90 + 72.0f * float(i)) * kPi / 180;
        petals.Circle({c.x + std::cos(a) * r * 0.62f, c.y + std::sin(a) * r * 0.62f}, r * 0.45f);
    }
    heart.Circle(c, r * 0.38f);
}

// The court panel in its own units, from its top-left corner, over the card's pixels.
struct PanelCanvas {
    // Held by reference: painting through this canvas changes the caller's card at once, and the
    // card must outlive the canvas.
    PixelBuffer& card;
    float ppu;
    // The far edges are the near ones mirrored, not rounded separately. An inset of 9 units at 1.5
    // pixels each rounds from 13.5 to 14, and the right edge is then exactly 14 from the card's
    // right. TurnIntoLowerHalf relies on this symmetry.
    int px0, py0, px1, py1; // the panel's box in pixels
    // Worked out from the rounded pixel box, so the panel's units end exactly on its pixel edges.
    // Members are initialised in the order declared, so pw and ph must stay ahead of half and cx.
    float pw, ph, half, cx; // its size in units, and its middle across and down
    Raster::Xform local;

    PanelCanvas(PixelBuffer& picture, float pixelsPerUnit, float inset, float top)
        : card(picture), ppu(pixelsPerUnit), px0(int(std::lround(inset * ppu))),
          py0(int(std::lround(top * ppu))), px1(card.width - px0), py1(card.height - py0),
          pw(float(px1 - px0) / ppu), ph(float(py1 - py0) / ppu), half(ph / 2), cx(pw / 2),
          local(Raster::Xform::Scale(ppu, {float(px0), float(py0)})) {}
    // The mask covers the whole card, not just the panel, so masks made here line up with each
    // other and with the card.
    Raster::Mask mask(const Path& p) const { return Raster::Fill(p, local, card.width, card.height); }
    void fill(const Path& p, Color c) const { Raster::Paint(card, mask(p), c); }
    // The same scale and offset as `local`, for the letter and the pip, which are placed in pixels
    // rather than as paths.
    Vec2 toPixels(Vec2 u) const { return {float(px0) + u.x * ppu, float(py0) + u.y * ppu}; }
};

using Figure = CourtArt::Figure;
using Palette = CourtArt::Palette;

// Where the figure's head and collar sit, and which cloth is the robe and which the sash.
struct Pose {
    Color robe, sash;
    Vec2 head;
    // Radius of the medallion, and the height at which the collar and the robe begin, 2 units
    // below the medallion.
    float headR, neck;
};

Pose PoseOf(const PanelCanvas& c, const Figure& f, const Palette& pal) {
    // Robe and sash swap cloths with each step in rank or suit, so a suit's Queen differs from its
    // Jack and King, which match.
    const bool warm = (f.rank + f.suit) % 2 == 0;
    const Vec2 head{c.cx, c.half * 0.44f};
    // Bounded by both width and height so the head fits narrow and squat panels alike. With pw 60
    // and half 70 the limits are 13.2 and 13.3, so the radius is 13.2, the head's centre is at y
    // 30.8 and the neck at 46.
    const float headR = std::min(c.pw * 0.22f, c.half * 0.19f);
    return {warm ? pal.robeA : pal.robeB, warm ? pal.robeB : pal.robeA, head, headR, head.y + headR + 2};
}

void Backdrop(const PanelCanvas& c, const Palette& pal) {
    c.fill(Path().RoundRect({0, 0, c.pw, c.ph}, 3), pal.panel);
    Path dots;
    // Every other row starts 3 units further right, half the spacing: y 5 starts at x 5, y 11 at x
    // 8, y 17 at x 5 again. Rows stop at the middle because the lower half is overwritten later.
    for (float y = 5; y < c.half; y += 6)
        for (float x = 5 + (int(y) / 6 % 2) * 3; x < c.pw - 3; x += 6)
            dots.Circle({x, y}, 0.7f);
    c.fill(dots, Color{pal.trim.r, pal.trim.g, pal.trim.b, 0.45f});
}

// The figure: shoulders from a collar under the head, cut off at the panel's middle.
void Robe(const PanelCanvas& c, const Pose& pose, const Palette& pal) {
    const float pw = c.pw, half = c.half, cx = c.cx, neck = pose.neck;
    Path body;
    // The hem runs 2 units past the middle so that the cloth fully covers the seam; the excess is
    // replaced when the half is turned.
    body.MoveTo({cx - 17, neck + 2})
        .QuadTo({6, neck + 1}, {4, neck + 16})
        .LineTo({4, half + 2})
        .LineTo({pw - 4, half + 2})
        .LineTo({pw - 4, neck + 16})
        .QuadTo({pw - 6, neck + 1}, {cx + 17, neck + 2})
        .Close();
    Raster::Mask bodyMask = c.mask(body);
    Raster::Paint(c.card, bodyMask, pose.robe);
    Path brocade;
    for (float y = neck + 8; y < half; y += 7)
        for (float x = 8 + (int((y - neck) / 7) % 2) * 3.5f; x < pw - 4; x += 7)
            brocade.Polygon({{x, y - 1.6f}, {x + 1.6f, y}, {x, y + 1.6f}, {x - 1.6f, y}});
    // The rows of diamonds ignore the sloping shoulders, so the robe's own mask trims those that
    // would spill onto the backdrop.
    Raster::Paint(c.card, Raster::Clip(c.mask(brocade), bodyMask),
                  Color{pal.trim.r, pal.trim.g, pal.trim.b, 0.8f});
    // The front panel of the gown, edged in the trim colour.
    c.fill(Path().Polygon({{cx - 9, neck}, {cx + 9, neck}, {cx + 16, half + 2}, {cx - 16, half + 2}}),
           pal.trim);
    // Narrower than the shape beneath by 2.5 units a side at the neck and 3 at the hem, which
    // leaves the trim showing as an edge.
    c.fill(Path().Polygon({{cx - 6.5f, neck}, {cx + 6.5f, neck}, {cx + 13, half + 2}, {cx - 13, half + 2}}),
           pose.sash);
    Path buttons;
    for (float y = neck + 9; y < half - 4; y += 7)
        buttons.Circle({cx, y}, 1.5f);
    c.fill(buttons, pal.trim);
}

// An ermine collar under the head.
void Collar(const PanelCanvas& c, const Pose& pose, const Palette& pal) {
    const float cx = c.cx, neck = pose.neck;
    c.fill(Path().RoundRect({cx - 22, neck - 3, 44, 10}, 5), pal.line);
    // One unit smaller all round than the dark shape under it, which remains as an outline.
    c.fill(Path().RoundRect({cx - 21, neck - 2, 42, 8}, 4), pal.medallion);
    Path ermine;
    // Gives seven spots, from cx - 16 to cx + 15.8.
    for (float x = cx - 16; x <= cx + 16.5f; x += 5.3f)
        ermine.Polygon({{x, neck - 0.5f}, {x + 1.1f, neck + 2.5f}, {x, neck + 4}, {x - 1.1f, neck + 2.5f}});
    c.fill(ermine, pal.line);
}

// The head is a medallion with the letter, big enough to read without the corner index.
void Head(const PanelCanvas& c, const Pose& pose, const Figure& f, const Palette& pal) {
    c.fill(Path().Circle(pose.head, pose.headR + 2.2f), pal.trim);
    c.fill(Path().Circle(pose.head, pose.headR), pal.medallion);
    Vec2 m = c.toPixels(pose.head);
    // The height used lies halfway between centring the capital and centring the whole letter.
    // With a capital of 40 pixels and a tail of 8, the top goes (48 + 40) / 4 = 22 above the
    // middle, between 20 and 24; without a tail it is plain centring.
    Raster::Paint(c.card, f.letter, f.ink, int(std::lround(m.x - float(f.letter.width) / 2)),
                  int(std::lround(m.y - float(f.letter.height + f.letterCap) / 4)));
}

// The emblem crowns the head, set with jewels.
void Headdress(const PanelCanvas& c, const Pose& pose, const Figure& f, const Palette& pal) {
    const float emblemW = c.pw * 0.46f;
    // The crown's band ends 0.31 of emblemW below the emblem's centre, so it overlaps the
    // medallion's top by 0.07 and seems to be worn. Head must therefore be painted first.
    const Vec2 emblemAt{c.cx, pose.head.y - pose.headR - emblemW * 0.24f};
    c.fill(CourtArt::Emblem(f.rank, emblemAt, emblemW), pal.trim);
    Path jewels;
    // These offsets follow the shapes in Emblem: the King's three stones lie on the band, the
    // Queen's inside the top bead, the Jack's stripe along the brim. Change the two together.
    if (f.rank == CourtArt::kKing)
        for (float dx : {-0.25f, 0.0f, 0.25f})
            jewels.Circle({emblemAt.x + emblemW * dx, emblemAt.y + emblemW * 0.2f},
                          emblemW * (dx == 0 ? 0.06f : 0.05f));
    else if (f.rank == CourtArt::kQueen)
        jewels.Circle({emblemAt.x, emblemAt.y - emblemW * 0.25f}, emblemW * 0.05f);
    else
        jewels.RoundRect(
            {emblemAt.x - emblemW * 0.42f, emblemAt.y + emblemW * 0.09f, emblemW * 0.84f, emblemW * 0.05f},
            emblemW * 0.02f);
    c.fill(jewels, f.rank == CourtArt::kJack ? pal.line : pose.sash);
}

// The suit rides on the left, what the figure holds on the right.
void SuitAndHeld(const PanelCanvas& c, const Pose& pose, const Figure& f, const Palette& pal) {
    Raster::Place(c.card, f.pip, c.toPixels({8.5f, 10}), false, f.ink);
    Path held, accent;
    const float side = c.pw - 9, half = c.half;
    if (f.rank == CourtArt::kKing) {
        Sword(held, side, 5, half - 8);
    } else if (f.rank == CourtArt::kQueen) {
        FlowerStem(held, side, 8, half - 8);
        FlowerHead(accent, held, {side, 10}, 6);
    } else {
        Halberd(held, side - 1, 3, half - 8);
    }
    // Accent goes first so that the flower's heart, which is part of `held`, lands on top of the
    // petals. For the King and the Jack it stays empty.
    c.fill(accent, pose.sash);
    c.fill(held, pal.line);
    // Painted over the shaft, so it looks like a hand closed round it.
    c.fill(Path().Circle({side, pose.neck + 12}, 3.2f), pal.line);
    c.fill(Path().Circle({side, pose.neck + 12}, 2.4f), pal.medallion);
}

// The lower half is the upper one turned, as on double-ended courts.
void TurnIntoLowerHalf(const PanelCanvas& c) {
    const int W = c.card.width, H = c.card.height;
    // Starts below the middle row when the height is odd: for H 101, row 51 copies row 49 and row
    // 50 stays. The source is always above the middle, so no row already overwritten is read.
    for (int y = (H + 1) / 2; y < c.py1; ++y)
        for (int x = c.px0; x < c.px1; ++x)
            c.card.at(x, y) = c.card.at(W - 1 - x, H - 1 - y);
}

// The line between the halves and the panel's double frame.
void Frames(const PanelCanvas& c, const Palette& pal) {
    const float pw = c.pw, ph = c.ph;
    c.fill(Path().Segment({4, c.half}, {pw - 4, c.half}, 0.9f), pal.line);
    c.fill(Path().Frame({0, 0, pw, ph}, 3, 1.3f), pal.line);
    c.fill(Path().Frame({2.6f, 2.6f, pw - 5.2f, ph - 5.2f}, 1.5f, 0.6f), pal.line);
}

} // namespace

Path CourtArt::Emblem(int rank, Vec2 c, float w) {
    Path p;
    float h = w * 0.62f;
    // Places a point by fractions of the emblem's size from its centre: for w 100, h is 62 and
    // at(0.5, -0.3) is 50 right and 18.6 up.
    auto at = [&](float u, float v) { return Vec2{c.x + u * w, c.y + v * h}; };
    switch (rank) {
    case kKing:
        p.Polygon({at(-0.45f, 0.24f), at(-0.5f, -0.3f), at(-0.24f, 0.0f), at(0, -0.42f), at(0.24f, 0.0f),
                   at(0.5f, -0.3f), at(0.45f, 0.24f)});
        p.RoundRect({c.x - 0.47f * w, c.y + 0.18f * h, 0.94f * w, 0.32f * h}, 0.04f * w);
        for (Vec2 tip : {at(-0.5f, -0.36f), at(0, -0.48f), at(0.5f, -0.36f)})
            p.Circle(tip, 0.075f * w);
        break;
    case kQueen:
        p.RoundRect({c.x - 0.44f * w, c.y + 0.16f * h, 0.88f * w, 0.3f * h}, 0.1f * h);
        // A full arch in the middle, flanked by two quarter arcs that rise from the band's ends
        // towards the arch's feet.
        Arc(p, at(0, 0.2f), 0.25f * w, 0.07f * w, 180, 360);
        Arc(p, at(-0.27f, 0.2f), 0.15f * w, 0.06f * w, 180, 270);
        Arc(p, at(0.27f, 0.2f), 0.15f * w, 0.06f * w, 270, 360);
        p.Circle(at(0, -0.4f), 0.08f * w);
        p.Polygon({at(0, -0.28f), at(0.07f, -0.05f), at(0, 0.12f), at(-0.07f, -0.05f)});
        break;
    // Any rank other than King or Queen gets the cap, matching the last branches in Headdress and
    // SuitAndHeld.
    default:
        p.Ellipse(at(-0.04f, 0.0f), 0.42f * w, 0.3f * h);
        p.RoundRect({c.x - 0.42f * w, c.y + 0.12f * h, 0.84f * w, 0.3f * h}, 0.12f * h);
        p.MoveTo(at(0.1f, -0.05f))
            .CubicTo(at(0.12f, -0.5f), at(0.35f, -0.62f), at(0.58f, -0.56f))
            .CubicTo(at(0.45f, -0.4f), at(0.32f, -0.12f), at(0.1f, -0.05f))
            .Close();
        break;
    }
    return p;
}

void CourtArt::Panel(PixelBuffer& card, float ppu, float inset, float top, const Figure& f,
                     const Palette& pal) {
    const PanelCanvas c(card, ppu, inset, top);
    const Pose pose = PoseOf(c, f, pal);
    Backdrop(c, pal);
    Robe(c, pose, pal);
    Collar(c, pose, pal);
    Head(c, pose, f, pal);
    Headdress(c, pose, f, pal);
    SuitAndHeld(c, pose, f, pal);
    // Has to follow everything painted on the upper half and come before Frames, whose lines span
    // both halves.
    TurnIntoLowerHalf(c);
    Frames(c, pal);
}
