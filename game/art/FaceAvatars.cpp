// The player's own four avatars: emblems in bold shapes that read at a glance, each on a colour
// of its own, unlike any opponent's face.
#include <cmath>

#include "game/art/FaceDrawing.h"

namespace face_art {
namespace {

using art::Hex;
using art::Lerp;
using score_art::kPi;
using score_art::WithAlpha;

// Rotates by `turn` radians; with y down a positive turn is clockwise on the picture, so a point
// above the pivot moves right.
Vec2 Turn(Vec2 p, Vec2 about, float turn) {
    const float c = std::cos(turn), s = std::sin(turn), x = p.x - about.x, y = p.y - about.y;
    return {about.x + x * c - y * s, about.y + x * s + y * c};
}

void Backdrop(Painter& p, Color light, Color dark) {
    Path all;
    all.Rectangle({0, 0, kSize, kSize});
    // The light is centred up and left of the middle, and the dark colour is reached 75 units away
    // from it.
    p.Shade(all, [&](Vec2 u) { return Lerp(light, dark, std::hypot(u.x - 38, u.y - 30) / 75); });
}

void Rim(Painter& p, Color c) {
    Path ring;
    // The radius is drawn in by 0.6, half the line's width, so that the rim's outer side meets the
    // picture's edge. Each avatar calls this last, to keep the rim over its shapes.
    ring.Ring({kMid, kMid}, kMid - 0.6f, 1.2f);
    p.Fill(ring, WithAlpha(c, 0.5f));
}

// Head and shoulders in one light colour: the picture of a player not yet shown.
void Person(Painter& p) {
    Backdrop(p, Hex(0x5b8ef0), Hex(0x2447a0));
    const Color cream = Hex(0xf4ecdc), shade = Hex(0xd9cdb6);
    Path shoulders;
    shoulders.MoveTo({16, 101})
        .CubicTo({16, 74}, {33, 64}, {50, 64})
        .CubicTo({67, 64}, {84, 74}, {84, 101})
        .Close();
    p.Shade(shoulders, [&](Vec2 u) { return Lerp(cream, shade, (u.y - 64) / 36); });
    // The shading starts 5 units left of the head's centre and 6 above it, agreeing with the light
    // in Backdrop.
    p.Shade(Circle({50, 39}, 15.5f),
            [&](Vec2 u) { return Lerp(cream, shade, std::hypot(u.x - 45, u.y - 33) / 24); });
    Rim(p, Hex(0x1a2f70));
}

// A petal from its base to its tip, `width` across at its widest.
Path Petal(Vec2 base, float length, float width, float turn) {
    const Vec2 tip{base.x, base.y - length};
    // Turns the upright petal's points about its base. The base is the pivot, so it needs no
    // turning and petals sharing a base stay joined there.
    auto at = [&](Vec2 q) { return Turn(q, base, turn); };
    Path p;
    p.MoveTo(base)
        .CubicTo(at({base.x - width, base.y - length * 0.35f}),
                 at({tip.x - width * 0.55f, tip.y + length * 0.22f}), at(tip))
        .CubicTo(at({tip.x + width * 0.55f, tip.y + length * 0.22f}),
                 at({base.x + width, base.y - length * 0.35f}), base)
        .Close();
    return p;
}

void Lotus(Painter& p) {
    Backdrop(p, Hex(0x2bb3a6), Hex(0x0f5f5e));
    // Ripples and the pad.
    for (float y : {84.0f, 90.0f})
        p.Fill(Stroke({{22, y}, {50, y - 2.5f}, {78, y}}, 0.5f, 1.1f, 0.5f), WithAlpha(Hex(0xffffff), 0.25f));
    p.Shade(Ellipse({50, 74}, 29, 6.5f),
            [](Vec2 u) { return Lerp(Hex(0x5cc46e), Hex(0x237a43), (u.y - 67) / 13); });
    const Vec2 base{50, 72};
    struct Leaf {
        // `turn` is in radians: 1.1 leans a petal about 63 degrees to the right, -1.1 as far to
        // the left.
        float length, width, turn;
        Color tip, root;
    };
    // Painted in this order, so the low outer pair lies at the back and the upright petal, the
    // longest and palest, in front.
    const Leaf petals[] = {
        {34, 9.5f, -1.1f, Hex(0xf27aa6), Hex(0xb8336a)}, {34, 9.5f, 1.1f, Hex(0xf27aa6), Hex(0xb8336a)},
        {40, 10, -0.55f, Hex(0xf89bbd), Hex(0xcf4a80)},  {40, 10, 0.55f, Hex(0xf89bbd), Hex(0xcf4a80)},
        {44, 11, 0, Hex(0xffc1d6), Hex(0xe06393)},
    };
    for (const Leaf& l : petals) {
        // The mask is kept because it serves twice, for the petal's shading and for trimming the
        // pale vein to the petal.
        const Mask m = p.Cover(Petal(base, l.length, l.width, l.turn));
        p.Shade(m, [&](Vec2 u) {
            // Distance from the base does not change with the turn, so the colour runs from root
            // to tip along each petal however far it leans.
            const float t = std::hypot(u.x - base.x, u.y - base.y) / l.length;
            return Lerp(l.root, l.tip, t);
        });
        const Vec2 tip = Turn({base.x, base.y - l.length * 0.85f}, base, l.turn);
        p.Fill(Raster::Clip(
                   p.Cover(Stroke({Turn({base.x, base.y - 4}, base, l.turn), tip}, 0.8f, 0.6f, 0.2f)), m),
               WithAlpha(Hex(0xffffff), 0.35f));
    }
    Rim(p, Hex(0x0a4240));
}

void Kite(Painter& p) {
    Backdrop(p, Hex(0x9bd6f7), Hex(0x3d8fd6));
    // Two clouds of three discs each. The discs are filled one by one at 75% opacity, so the
    // places where they overlap come out whiter.
    for (auto [c, r] : {std::pair{Vec2{24, 70}, 7.0f},
                        {Vec2{33, 71}, 9.0f},
                        {Vec2{42, 72}, 6.0f},
                        {Vec2{70, 28}, 5.5f},
                        {Vec2{78, 27}, 7.0f},
                        {Vec2{86, 29}, 4.5f}})
        p.Fill(Circle(c, r), WithAlpha(Hex(0xffffff), 0.75f));
    const Vec2 centre{50, 46};
    const float tilt = 0.2f;
    // Lets the kite be laid out upright and then tilts it by 0.2 radians, about 11 degrees: the
    // top corner (50, 18) lands near (55.6, 18.6).
    auto at = [&](float x, float y) { return Turn({x, y}, centre, tilt); };
    const Vec2 top = at(50, 18), right = at(73, 42), bottom = at(50, 76), left = at(27, 42);
    // The string, then the tail, then the two halves of the paper.
    p.Fill(Stroke({bottom, {66, 84}, {92, 90}}, 0.6f, 0.6f, 0.6f), WithAlpha(Hex(0xffffff), 0.9f));
    Path tail;
    tail.Polygon({bottom, at(43, 86), at(57, 86)});
    p.Fill(tail, Hex(0xe2367a));
    // The halves share the line from top to bottom, and the upright stick drawn later covers their
    // join.
    Path west, east;
    west.Polygon({top, bottom, left});
    east.Polygon({top, right, bottom});
    p.Shade(west, [&](Vec2 u) { return Lerp(Hex(0xff5a95), Hex(0xc61f63), (u.y - 18) / 58); });
    p.Shade(east, [&](Vec2 u) { return Lerp(Hex(0xffe070), Hex(0xf2b51d), (u.y - 18) / 58); });
    p.Fill(Circle(at(50, 44), 6), Hex(0x1f9e8f));
    p.Fill(Circle(at(50, 44), 3), Hex(0xffffff));
    Path edge;
    edge.Polygon({top, right, bottom, left});
    const Color stick = Hex(0x6b4423);
    p.Fill(Stroke({top, bottom}, 1.1f, 1.1f, 1.1f), stick);
    // The middle point is 9 units higher than the ends, which bows the cross stick upwards.
    p.Fill(Stroke({left, at(50, 33), right}, 1.0f, 1.0f, 1.0f), stick);
    Rim(p, Hex(0x225f99));
}

void Feather(Painter& p) {
    Backdrop(p, Hex(0x5b4bb0), Hex(0x1d1552));
    // The quill, then the barbs on either side of it, then the eye.
    const std::vector<Vec2> quill = Spline({{60, 98}, {55, 70}, {49, 45}, {46, 16}}, false);
    const Color green = Hex(0x3fae5a), lime = Hex(0x9bc53d);
    // Takes every second point and leaves the ends of the quill bare. Writing the test as k + 2
    // avoids subtracting from an unsigned size, which would wrap round on a very short list.
    for (size_t k = 2; k + 2 < quill.size(); k += 2) {
        const Vec2 q = quill[k];
        const float up = (98 - q.y) / 82; // 0 at the bottom, 1 at the top
        // Barbs are 4 units long at the bottom, about 15 near the middle and 9 at the top. The cap
        // at 1 holds them at 9 from about 0.87 of the way up.
        const float reach = 4 + 11 * std::sin(std::min(1.0f, up * 1.15f) * kPi * 0.85f);
        for (int side : {-1, 1}) {
            const Vec2 end{q.x + float(side) * reach, q.y - reach * 0.8f};
            p.Fill(Stroke({q, {(q.x + end.x) / 2, (q.y + end.y) / 2 + 0.6f}, end}, 0.7f, 0.6f, 0.2f),
                   WithAlpha(Lerp(green, lime, up), 0.85f));
        }
    }
    // Goes over the barbs to hide their inner ends.
    p.Fill(Stroke(quill, 1.4f, 1.0f, 0.5f), Hex(0xe9e2c8));
    const Vec2 eye{46.5f, 30};
    // The ovals are painted from largest to smallest, each centred a little lower than the last,
    // so the coloured rings are thicker above than below.
    p.Fill(Ellipse(eye, 11, 13.5f), Hex(0xc9d43a));
    p.Fill(Ellipse({eye.x, eye.y + 0.8f}, 8.8f, 11), Hex(0xb07a2a));
    p.Fill(Ellipse({eye.x, eye.y + 1.5f}, 7, 9), Hex(0x27b6b0));
    p.Fill(Ellipse({eye.x, eye.y + 2.5f}, 4.6f, 6.2f), Hex(0x1f3fa8));
    p.Fill(Ellipse({eye.x, eye.y + 3}, 2.6f, 3.6f), Hex(0x0d1a4f));
    p.Fill(Ellipse({eye.x - 1.5f, eye.y - 3.5f}, 1.6f, 2.4f), WithAlpha(Hex(0xffffff), 0.35f));
    Rim(p, Hex(0x120c38));
}

} // namespace

// Avatar 0 and any number outside 1 to 3 get the plain figure. The picture is left in the painter
// for the caller to take.
void DrawAvatar(Painter& p, int avatar) {
    switch (avatar) {
    case 1:
        Lotus(p);
        break;
    case 2:
        Kite(p);
        break;
    case 3:
        Feather(p);
        break;
    default:
        Person(p);
        break;
    }
}

} // namespace face_art
