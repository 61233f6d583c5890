// What a portrait wears: the neck and shoulders, the neckline of each kind of clothes, and
// what goes on them: collars, a saree's end, a scarf, a necklace.
#include <algorithm>
#include <cmath>

#include "game/art/FaceParts.h"

namespace face_art {
namespace {

using art::Hex;
using score_art::WithAlpha;
using Clothes = FaceArt::Clothes;
using Hair = FaceArt::Hair;

// Paints in layers: the neck, then the cloth with a hole cut for the neckline, then whatever lies
// on the cloth. A later layer covers an earlier one, so the order of the steps in Draw is part of
// the picture. It holds references and owns nothing, so the painter, geometry, features and look
// must outlive it.
class Tailor {
public:
    Tailor(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k, uint32_t seed)
        : p_(p), f_(f), g_(g), k_(k), seed_(seed) {}

    void Draw() {
        const float sy = g_.shoulderY, sw = g_.shoulderW, nw = g_.neckW;
        // The neck, down to the chest the neckline shows.
        Path neck = Blob({{kMid - nw, 54},
                          {kMid - nw, 71},
                          {kMid - nw - 2.5f, 78},
                          {kMid - nw - 9, 86},
                          {kMid - nw - 9, 99},
                          {kMid + nw + 9, 99},
                          {kMid + nw + 9, 86},
                          {kMid + nw + 2.5f, 78},
                          {kMid + nw, 71},
                          {kMid + nw, 54}});
        const Mask neckMask = p_.Cover(neck);
        const Color neckSkin = Raster::Shade(k_.skin, 0.93f);
        // The light comes from the left: the factor is 1.05 at kMid - nw, 1 in the middle and 0.95
        // at kMid + nw. A neck of zero width would divide by zero here.
        p_.Shade(neckMask, [&](Vec2 u) { return Raster::Shade(neckSkin, 1.0f - 0.05f * (u.x - kMid) / nw); });
        // Under the chin.
        Path head = HeadOutline(g_);
        // The head's own outline, moved down 2.8 units and blurred, gives the shadow its shape.
        // Clipping it to the neck mask keeps it off the background beside the neck.
        Mask under = Raster::Clip(p_.Soft(Moved(p_.Cover(head), {0, 2.8f}, p_.scale()), 1.6f), neckMask);
        p_.Fill(under, WithAlpha(Raster::Shade(k_.skin, 0.62f), 0.55f));

        Path torso;
        torso.MoveTo({kMid - sw - 9, 101})
            .CubicTo({kMid - sw - 7, 90}, {kMid - sw + 1, sy + 0.5f}, {kMid - 15, sy - 1})
            .QuadTo({kMid, sy - 3}, {kMid + 15, sy - 1})
            .CubicTo({kMid + sw - 1, sy + 0.5f}, {kMid + sw + 7, 90}, {kMid + sw + 9, 101})
            .Close();
        const Mask torsoMask = p_.Cover(torso);
        const Neckline n = NecklineOf();
        std::vector<Vec2> edge = NecklineEdge(n);
        // A vee stays a plain three-point line, because the spline would round off its tip.
        std::vector<Vec2> hole = n.vee ? edge : Spline(edge, false);
        // The two added corners, 9 units above the shoulder line, close the hole above the torso's
        // top edge, so no strip of cloth is left across the throat.
        hole.insert(hole.begin(), Vec2{kMid - n.width, sy - 9});
        hole.push_back({kMid + n.width, sy - 9});
        Path holePath;
        holePath.Polygon(hole);
        const Mask holeMask = p_.Cover(holePath);

        const bool jacket = f_.clothes == Clothes::NehruJacket;
        // Under a jacket the whole torso is first painted as a pale kurta. Jacket then lays the
        // cloth colour over it and leaves the kurta showing at the chest and the arms.
        const Color base = jacket ? Hex(0xf1e9d8) : k_.cloth;
        ShadeCloth(Minus(torsoMask, holeMask), base);
        // Painted before the collars and scarves, so that they lie over it where they meet.
        if (f_.necklace) Necklace(n);

        switch (f_.clothes) {
        case Clothes::TShirt:
            p_.Fill(NecklineStroke(n, 1.5f), Raster::Shade(k_.cloth, 0.8f));
            break;
        case Clothes::Top:
            p_.Fill(NecklineStroke(n, 0.9f), k_.trim);
            break;
        case Clothes::Shirt:
            ShirtCollar(n);
            break;
        case Clothes::Kurta:
            KurtaFront(k_.cloth, k_.trim);
            break;
        case Clothes::NehruJacket:
            Jacket(torsoMask);
            break;
        case Clothes::Saree:
            Pallu(torsoMask);
            break;
        case Clothes::KurtiDupatta:
            Embroidery(n);
            // With covered hair, Hood in the hair drawing already lays a scarf in the same trim
            // colour over the shoulders, so a second one is left out.
            if (f_.hair != Hair::Covered) Dupatta(torsoMask);
            break;
        }
    }

private:
    // The width runs from the middle to one side, so the opening is twice as wide. The depth is
    // how far the lowest point lies below the shoulder line.
    struct Neckline {
        float width, depth;
        bool vee;
    };

    // The widths are added to the neck's half width, so the opening stays wider than the neck
    // whatever the geometry. The return after the switch serves a value outside the listed kinds.
    Neckline NecklineOf() const {
        const float n = g_.neckW;
        switch (f_.clothes) {
        case Clothes::TShirt:
            return {n + 2.4f, 3.2f, false};
        case Clothes::Top:
            return {n + 3.4f, 5.0f, false};
        case Clothes::Shirt:
            return {n + 0.6f, 9.0f, true};
        case Clothes::Kurta:
        case Clothes::NehruJacket:
            return {n + 0.8f, 1.6f, false};
        case Clothes::Saree:
            return {n + 4.4f, 6.0f, false};
        case Clothes::KurtiDupatta:
            return {n + 2.8f, 4.6f, false};
        }
        return {n + 2, 3, false};
    }

    // The neckline's lower edge, left to right.
    std::vector<Vec2> NecklineEdge(const Neckline& n) const {
        const float sy = g_.shoulderY;
        if (n.vee) return {{kMid - n.width, sy - 2.5f}, {kMid, sy + n.depth}, {kMid + n.width, sy - 2.5f}};
        // The two extra points, at 60% of the width and 72% of the depth, turn the line into a
        // bowl. For a T-shirt of depth 3.2 they lie about 2.3 units below the shoulder line.
        return {{kMid - n.width, sy - 2.5f},
                {kMid - n.width * 0.6f, sy + n.depth * 0.72f},
                {kMid, sy + n.depth},
                {kMid + n.width * 0.6f, sy + n.depth * 0.72f},
                {kMid + n.width, sy - 2.5f}};
    }

    // Darkens cloth downwards and towards the sides, a little more on the right. On the shoulder
    // line the factor is 1.05 in the middle, 0.93 at the left end of the span and 0.85 at the
    // right; at the bottom of the picture the middle has fallen to 0.91.
    void ShadeCloth(const Mask& m, Color c) {
        const float sy = g_.shoulderY, span = g_.shoulderW + 9;
        p_.Shade(m, [&](Vec2 u) {
            const float down = (u.y - sy) / (kSize - sy), side = (u.x - kMid) / span;
            return Raster::Shade(c, 1.05f - 0.14f * down - 0.16f * side * side - 0.04f * side);
        });
    }

    Path NecklineStroke(const Neckline& n, float width) const {
        return Stroke(NecklineEdge(n), width * 0.6f, width, width * 0.6f);
    }

    void Necklace(const Neckline& n) {
        const float sy = g_.shoulderY;
        // The lowest point stays 1.4 units above the bottom of the neckline, but at least 2.5
        // below the shoulder line: a shirt of depth 9 gives 7.6, a T-shirt of depth 3.2 gives 2.5.
        std::vector<Vec2> line = Spline({{kMid - n.width + 1.6f, sy - 2.2f},
                                         {kMid, sy + std::max(2.5f, n.depth - 1.4f)},
                                         {kMid + n.width - 1.6f, sy - 2.2f}},
                                        false);
        // The choice depends on the seed and a fixed salt, so a picture keeps its necklace however
        // often it is drawn.
        const bool beads = Chance(seed_, 0x73) < 0.6f; // a mangalsutra of black beads, or a thin gold chain
        if (beads) {
            // Counts the length walked since the last bead. Starting at 1 rather than 0 puts the
            // first bead near the end of the string; later ones follow at least 1.1 units apart, a
            // little more than a bead's diameter of 0.9.
            float since = 1;
            for (size_t k = 1; k < line.size(); ++k) {
                since += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
                if (since < 1.1f) continue;
                since = 0;
                p_.Fill(Circle(line[k], 0.45f), Hex(0x1a1616));
            }
        } else {
            p_.Fill(Stroke(line, 0.45f, 0.55f, 0.45f), kGoldThread);
        }
        // Both halves of the string are equally long and get the same number of spline steps, so
        // the middle entry is the lowest point. With 10 steps a half there are 21 points, and
        // index 10 is the middle one.
        const Vec2 low = line[line.size() / 2];
        p_.Fill(Ellipse({low.x, low.y + 1.0f}, 0.95f, 1.35f), kGoldThread);
        p_.Fill(Circle({low.x - 0.3f, low.y + 0.6f}, 0.35f), WithAlpha(Hex(0xfff3c4), 0.9f));
    }

    void ShirtCollar(const Neckline& n) {
        const float sy = g_.shoulderY, nw = g_.neckW;
        const Color collar = Raster::Shade(k_.cloth, 1.12f), seam = Raster::Shade(k_.cloth, 0.7f);
        for (int side : {-1, 1}) {
            auto at = [side](float dx, float y) { return Vec2{kMid + float(side) * dx, y}; };
            Path flap;
            // A triangle from the side of the neck to just above the tip of the vee and out over
            // the shoulder. The seam below follows its outer edge, so the two must be changed
            // together.
            flap.Polygon({at(nw + 1.6f, sy - 4.2f), at(0.9f, sy + n.depth - 0.6f), at(nw + 6.8f, sy + 4.6f)});
            p_.Fill(flap, collar);
            p_.Fill(Stroke({at(nw + 6.8f, sy + 4.6f), at(0.9f, sy + n.depth - 0.6f)}, 0.5f, 0.5f, 0.5f),
                    seam);
        }
        // Lines that leave the picture run to 101, past its edge at 100, so that their ends are
        // cut off by the disc.
        p_.Fill(Stroke({{kMid, sy + n.depth}, {kMid, 101}}, 0.5f, 0.5f, 0.5f), seam);
        for (float y : {sy + 12.5f, sy + 18})
            p_.Fill(Circle({kMid, y}, 0.7f), Raster::Shade(k_.cloth, 0.62f));
    }

    // The band collar and the buttoned placket of a kurta or a jacket.
    void KurtaFront(Color cloth, Color buttons) {
        const float sy = g_.shoulderY, nw = g_.neckW;
        p_.Fill(Stroke({{kMid - nw - 1.4f, sy - 4.2f},
                        {kMid - nw * 0.5f, sy - 1.6f},
                        {kMid, sy - 1.0f},
                        {kMid + nw * 0.5f, sy - 1.6f},
                        {kMid + nw + 1.4f, sy - 4.2f}},
                       2.6f, 2.6f, 2.6f),
                Raster::Shade(cloth, 0.86f));
        Path placket;
        placket.Rectangle({kMid - 1.3f, sy - 0.2f, 2.6f, kSize - sy});
        p_.Fill(placket, Raster::Shade(cloth, 0.92f));
        const Color seam = Raster::Shade(cloth, 0.7f);
        for (float x : {kMid - 1.3f, kMid + 1.3f})
            p_.Fill(Stroke({{x, sy}, {x, 101}}, 0.35f, 0.35f, 0.35f), seam);
        // Buttons too close in colour to the cloth would vanish on it, so gold thread takes their
        // place.
        const Color button = Distance(buttons, cloth) < 0.35f ? kGoldThread : buttons;
        for (float y : {sy + 4.0f, sy + 9.0f, sy + 14.0f})
            p_.Fill(Circle({kMid, y}, 0.75f), button);
    }

    void Jacket(const Mask& torso) {
        const float sy = g_.shoulderY, sw = g_.shoulderW, nw = g_.neckW;
        Path gap;
        gap.Polygon({{kMid - nw - 3, sy - 7},
                     {kMid + nw + 3, sy - 7},
                     {kMid + nw + 2.6f, sy - 2},
                     {kMid, sy + 11},
                     {kMid - nw - 2.6f, sy - 2}});
        Path arms;
        arms.Ellipse({kMid - sw - 5, sy + 15}, 7.5f, 14).Ellipse({kMid + sw + 5, sy + 15}, 7.5f, 14);
        // The torso handed in still includes the neckline, so the gap has to clear the neck as
        // well as the chest. The two ellipses cut the armholes, through which the kurta painted
        // earlier shows as sleeves.
        ShadeCloth(Minus(Minus(torso, p_.Cover(gap)), p_.Cover(arms)), k_.cloth);
        const Color seam = Raster::Shade(k_.cloth, 0.6f);
        p_.Fill(Stroke({{kMid, sy + 11}, {kMid, 101}}, 0.45f, 0.45f, 0.45f), seam);
        for (float y : {sy + 13.5f, sy + 18.0f})
            p_.Fill(Circle({kMid + 1.1f, y}, 0.75f), kGoldThread);
        p_.Fill(Stroke({{kMid - sw * 0.58f, sy + 13.4f}, {kMid - sw * 0.3f, sy + 12.6f}}, 0.9f, 0.9f, 0.9f),
                seam);
        // The kurta's own collar shows inside the jacket's.
        p_.Fill(Stroke({{kMid - nw - 1.2f, sy - 4.0f}, {kMid, sy - 1.0f}, {kMid + nw + 1.2f, sy - 4.0f}},
                       2.2f, 2.2f, 2.2f),
                Hex(0xd9cfb9));
    }

    // The end of the saree, over the left shoulder and across the chest, with its gold border.
    void Pallu(const Mask& torso) {
        const float sy = g_.shoulderY, sw = g_.shoulderW, nw = g_.neckW;
        // The corners go round the band in order: a and b on the shoulder, c and d at the bottom.
        // The edges a to d and b to c are the long sides that get borders.
        const Vec2 a{kMid + nw - 0.5f, sy - 3.0f}, b{kMid + sw + 9, sy + 4}, c{kMid + 4, 101},
            d{kMid - sw - 2, 101};
        Path band;
        band.Polygon({a, b, c, d});
        // The borders and dots are clipped to this mask too, so nothing spills off the shoulder or
        // out of the band.
        const Mask m = Raster::Clip(p_.Cover(band), torso);
        const Color saree = k_.trim;
        p_.Shade(m, [&](Vec2 u) {
            // The value is constant where x + y is, so the folds slant up to the right, roughly as
            // the band does, and repeat about every 11.4 units of x + y.
            const float fold = 0.05f * std::sin((u.x + u.y) * 0.55f);
            return Raster::Shade(saree, 1.02f + fold - 0.1f * (u.y - sy) / (kSize - sy));
        });
        auto border = [&](Vec2 from, Vec2 to, float inward) {
            const Vec2 dir{to.x - from.x, to.y - from.y};
            const float len = std::hypot(dir.x, dir.y);
            // A unit normal to the edge, with inward choosing its side. Both edges are walked
            // downwards, so the left one needs -1 and the right one 1 to point into the band. The
            // gold strip then covers 0 to 2.8 units from the edge.
            const Vec2 in{-dir.y / len * inward, dir.x / len * inward};
            Path zari = Stroke({from + in * 1.4f, to + in * 1.4f}, 2.8f, 2.8f, 2.8f);
            p_.Fill(Raster::Clip(p_.Cover(zari), m), kGoldThread);
            for (float at : {0.5f, 2.3f}) {
                Path line = Stroke({from + in * at, to + in * at}, 0.35f, 0.35f, 0.35f);
                p_.Fill(Raster::Clip(p_.Cover(line), m), Raster::Shade(kGoldThread, 0.62f));
            }
        };
        border(a, d, -1.0f);
        border(b, c, 1.0f);
        for (int k = 1; k < 5; ++k) {
            // Gives 0.2, 0.4, 0.6 and 0.8 of the way down the middle of the band, so no dot falls
            // on either end.
            const float t = float(k) / 5;
            const Vec2 mid =
                Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2} * (1 - t) + Vec2{(c.x + d.x) / 2, 101} * t;
            Path dot = Circle(mid, 0.55f);
            p_.Fill(Raster::Clip(p_.Cover(dot), m), WithAlpha(kGoldThread, 0.85f));
        }
    }

    void Embroidery(const Neckline& n) {
        std::vector<Vec2> line = Spline(NecklineEdge(n), false);
        const Color thread = Distance(k_.trim, k_.cloth) < 0.4f ? kGoldThread : k_.trim;
        // Starting at 0.8 brings the first stitch after 0.7 units; the following ones are at least
        // 1.5 apart.
        float since = 0.8f;
        for (size_t k = 1; k < line.size(); ++k) {
            since += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
            if (since < 1.5f) continue;
            since = 0;
            p_.Fill(Circle({line[k].x, line[k].y + 1.1f}, 0.42f), thread);
        }
    }

    // A scarf over both shoulders, hanging in front.
    void Dupatta(const Mask& torso) {
        const float sy = g_.shoulderY;
        for (int side : {-1, 1}) {
            auto at = [side](float dx, float y) { return Vec2{kMid + float(side) * dx, y}; };
            Path band;
            band.Polygon({at(14.5f, sy - 2.2f), at(24, sy - 0.4f), at(26, 101), at(16, 101)});
            // The band's outer edge and foot are drawn roughly and may reach past the body, so the
            // torso mask trims them.
            const Mask m = Raster::Clip(p_.Cover(band), torso);
            ShadeCloth(m, k_.trim);
            Path edge = Stroke({at(14.9f, sy - 1.8f), at(16.6f, 101)}, 0.7f, 0.7f, 0.7f);
            p_.Fill(Raster::Clip(p_.Cover(edge), m), kGoldThread);
        }
    }

    Painter& p_;
    const FaceArt::Features& f_;
    const Geometry& g_;
    const Look& k_;
    uint32_t seed_;
};

} // namespace

// The seed matters here for the kind of necklace alone.
void Body(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k, uint32_t seed) {
    Tailor(p, g, f, k, seed).Draw();
}

} // namespace face_art
