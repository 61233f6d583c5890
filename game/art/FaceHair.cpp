/*
 * Paints hair, head coverings and flowers in three separate passes: the mass behind the head, what
 * falls over the shoulders, and what lies on the head itself. The pass behind must come before the
 * head is painted, since its shapes run across the face. Each pass builds a new Hairdresser and
 * picks its shapes by the hair style, so nothing carries over between passes. Outlines are placed
 * from the top of the head and its half width, which lets a style follow the geometry. Many front
 * styles go through Cap, which returns the mask that later details are clipped to.
 */
#include "game/art/FaceParts.h"

#include <algorithm>
#include <cmath>

namespace face_art {
namespace {

using art::Hex;
using art::Lerp;
using score_art::WithAlpha;
using Hair = FaceArt::Hair;

constexpr float M = kMid;

// Turban takes an entry by the trim number modulo the size of this table. Adding a colour
// therefore changes existing pictures: with 8 entries trim 8 gives the first one, with 9 it gives
// the ninth.
const Color kTurbans[] = {Hex(0xe8892b), Hex(0x233a6e), Hex(0x7d1f2f), Hex(0xecebe6),
                          Hex(0x23201e), Hex(0x2f5fb0), Hex(0xd4577f), Hex(0x4f6b2a)};

// Drawing heights grow downwards, so T - 3 lies above the top of the head and T + 3 below it.
// Symmetric styles list the right half from the top of the middle line round to its foot; lopsided
// ones list the whole loop.
class Hairdresser {
public:
    Hairdresser(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k)
        : p_(p), f_(f), k_(k), T(g.top), W(g.hw) {}

    // Styles without hair to show behind the head fall to the default and paint nothing in this
    // pass.
    void Behind() {
        switch (f_.hair) {
        case Hair::LongStraight:
            Back(SymmetricBlob({{M, T - 3.2f},
                                {M + W * 0.75f, T - 1.8f},
                                {M + W + 3.8f, T + 11},
                                {M + W + 4.8f, 48},
                                {M + W + 5.6f, 68},
                                {M + W + 6.5f, 88},
                                {M + W + 3.5f, 97},
                                {M, 97}}));
            break;
        case Hair::LongWavy:
            Back(SymmetricBlob({{M, T - 3.5f},
                                {M + W * 0.8f, T - 2},
                                {M + W + 4.5f, T + 11},
                                {M + W + 6.5f, 44},
                                {M + W + 5.0f, 54},
                                {M + W + 7.8f, 65},
                                {M + W + 6.0f, 76},
                                {M + W + 8.6f, 88},
                                {M + W + 4, 97},
                                {M, 97}}));
            break;
        case Hair::Bob:
            Back(SymmetricBlob({{M, T - 3.4f},
                                {M + W * 0.8f, T - 2},
                                {M + W + 4.4f, T + 12},
                                {M + W + 5.0f, 52},
                                {M + W + 4.2f, 61.5f},
                                {M + W + 1.0f, 64.5f},
                                {M + W - 3, 62},
                                {M, 60}}));
            break;
        case Hair::Ponytail:
            // The tail hangs on the left alone, so it is a full outline and not a mirrored half.
            // It starts a unit inside the head's half width, which tucks its root towards the
            // head.
            Back(Blob({{M - W + 1, 33},
                       {M - W - 4.5f, 38},
                       {M - W - 7.5f, 50},
                       {M - W - 6.5f, 64},
                       {M - W - 3.8f, 72},
                       {M - W - 3.4f, 63},
                       {M - W - 2.2f, 50},
                       {M - W + 0.5f, 42}}));
            break;
        case Hair::TopBun:
            // The bun reaches from T - 10.8 to T + 2.4, so its foot overlaps the head. Flowers
            // repeats this centre and radius to set blossoms on the rim; change them together.
            Bun({M, T - 4.2f}, 6.6f);
            break;
        default:
            break;
        }
    }

    void OverShoulders() {
        if (f_.hair == Hair::LongStraight) {
            const std::vector<Vec2> lock{{M + W - 0.8f, 55}, {M + W + 4.2f, 55}, {M + W + 7.5f, 70},
                                         {M + W + 9.5f, 86}, {M + W + 9.0f, 97}, {M + W + 4.8f, 95},
                                         {M + W + 3.6f, 80}, {M + W + 0.6f, 66}};
            for (const Path& side : {Blob(lock), Blob(Mirror(lock))}) {
                const Mask m = p_.Cover(side);
                Shade(m);
                // Strands draws for both sides at once, and the mask of this lock keeps just the
                // lines that belong to it.
                Strands(m, 2);
            }
        }
        if (f_.hair == Hair::Braid) Braid();
    }

    void InFront(const Mask& head) {
        // Must be set before the style is drawn, because Cap, Hood and Bald look at it for their
        // shadows and shine. It points at the caller's mask, which has to live until this call
        // ends.
        head_ = &head;
        switch (f_.hair) {
        case Hair::LongStraight:
            Cap(SymmetricBlob(Curtain(62)));
            Part({M, T - 2.6f}, {M, 27.6f});
            break;
        case Hair::LongWavy:
            SidePartCap(62);
            break;
        case Hair::Bob:
            SidePartCap(60.5f);
            break;
        case Hair::TopBun:
        case Hair::LowBun:
        case Hair::Braid:
        case Hair::Ponytail:
            PulledBack();
            break;
        case Hair::Pixie:
            Pixie();
            break;
        case Hair::Covered:
            // The hair goes first and the hood over it, so that the hair within the hood's opening
            // stays visible at the forehead.
            PulledBack();
            Hood();
            break;
        case Hair::Crop:
            Cap(SymmetricBlob(Crop(2.0f, 29.7f)));
            break;
        case Hair::Buzz:
            Buzz();
            break;
        case Hair::SidePart:
            MensSidePart();
            break;
        case Hair::Quiff:
            Quiff();
            break;
        case Hair::Curly:
            Curly();
            break;
        case Hair::Medium:
            Medium();
            break;
        case Hair::Receding:
            Receding();
            break;
        case Hair::Bald:
            Bald();
            break;
        case Hair::Turban:
            Turban();
            break;
        }
        // Comes last so that the blossoms lie on top of the hair.
        if (f_.flowers) Flowers();
    }

private:
    // ---- Colour

    void Shade(const Mask& m, float dim = 1) {
        // The brightness falls from 1.1 at 6 units above the head to 0.86 at 49 below its top, and
        // is held at those values beyond. With the dim of 0.86 that Back passes, it runs from
        // about 0.95 to 0.74.
        const float top = T - 6;
        p_.Shade(m, [&](Vec2 u) {
            const float t = std::clamp((u.y - top) / 55, 0.0f, 1.0f);
            return Raster::Shade(k_.hair, dim * (1.1f - 0.24f * t));
        });
    }

    // A band of light across the crown.
    void Sheen(const Mask& m, float y = 0) {
        // The arc peaks slightly left of the middle and tapers to both ends. It is blurred before
        // it is clipped, so the light fades softly but still stops at the edge of the hair.
        Path arc = Stroke({{M - W * 0.72f, T + 5 + y}, {M - 2, T + 1.2f + y}, {M + W * 0.62f, T + 3.6f + y}},
                          0.6f, 2.0f, 0.6f);
        p_.Fill(Raster::Clip(p_.Soft(p_.Cover(arc), 0.6f), m),
                WithAlpha(Lerp(k_.hair, Hex(0xffffff), 0.45f), 0.4f));
    }

    // Darker lines along the length of long hair.
    void Strands(const Mask& m, int n) {
        const Color dark = WithAlpha(Raster::Shade(k_.hair, 0.6f), 0.35f);
        for (int k = 0; k < n; ++k) {
            // Spreads the lines evenly about the middle of the lock: three lie at -2.4, 0 and 2.4,
            // two at -1.2 and 1.2.
            const float dx = float(k) * 2.4f - float(n - 1) * 1.2f;
            Path strand = Stroke({{M + W + 1.5f + dx, 56}, {M + W + 4.5f + dx, 72}, {M + W + 7 + dx, 92}},
                                 0.2f, 0.5f, 0.2f);
            Path mirrored = Stroke({Mirror(Vec2{M + W + 1.5f + dx, 56}), Mirror(Vec2{M + W + 4.5f + dx, 72}),
                                    Mirror(Vec2{M + W + 7 + dx, 92})},
                                   0.2f, 0.5f, 0.2f);
            // The lines run down to 92 whatever the style, so the clip is what ends them at the
            // tips of shorter hair such as the bob.
            p_.Fill(Raster::Clip(p_.Cover(strand), m), dark);
            p_.Fill(Raster::Clip(p_.Cover(mirrored), m), dark);
        }
    }

    void Back(const Path& shape) {
        const Mask m = p_.Cover(shape);
        // Darker than the hair in front, which sets this mass back behind the face.
        Shade(m, 0.86f);
        Strands(m, 3);
    }

    void Bun(Vec2 at, float r) {
        const Mask m = p_.Cover(Circle(at, r));
        // The coil and the light spot are sized by the radius and clipped to the circle, so a bun
        // of another size keeps the same look.
        Shade(m, 0.95f);
        // The coil of the bun.
        p_.Fill(Raster::Clip(p_.Cover(Stroke({{at.x - r * 0.6f, at.y + r * 0.1f},
                                              {at.x - r * 0.1f, at.y - r * 0.55f},
                                              {at.x + r * 0.55f, at.y - r * 0.1f},
                                              {at.x + r * 0.1f, at.y + r * 0.5f},
                                              {at.x - r * 0.25f, at.y}},
                                             0.3f, 0.55f, 0.3f)),
                             m),
                WithAlpha(Raster::Shade(k_.hair, 0.55f), 0.6f));
        p_.Fill(Raster::Clip(p_.Cover(Circle({at.x - r * 0.35f, at.y - r * 0.4f}, r * 0.35f)), m),
                WithAlpha(Lerp(k_.hair, Hex(0xffffff), 0.4f), 0.25f));
    }

    // The hair's shadow on the forehead, then the hair.
    Mask Cap(const Path& shape) {
        const Mask m = p_.Cover(shape);
        // There is no head to shade in the passes that do not set it. The hair's mask, moved down
        // 1.3 units and blurred, is clipped to the head so that no shadow falls on the background,
        // and the hair's own area is taken out so that the skin beyond the hairline alone is
        // darkened.
        if (head_) {
            Mask shadow = Raster::Clip(p_.Soft(Moved(m, {0.3f, 1.3f}, p_.scale()), 1.0f), *head_);
            p_.Fill(Minus(shadow, m), WithAlpha(Raster::Shade(k_.skin, 0.55f), 0.35f));
        }
        Shade(m);
        Sheen(m);
        return m;
    }

    // A thin line of scalp where the hair parts.
    void Part(Vec2 from, Vec2 to) {
        // The middle point is needed for the width: a stroke through two points stays a bare
        // two-point line, so it would have just the start and end widths and no swelling to 0.5.
        p_.Fill(Stroke({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to}, 0.2f, 0.5f, 0.25f),
                WithAlpha(Lerp(k_.hair, k_.skin, 0.55f), 0.8f));
    }

    // ---- Women

    // Parted in the middle and falling to `bottom` beside the face, over the ears.
    std::vector<Vec2> Curtain(float bottom) const {
        // Goes down the outside of the hair and comes back up along the face to the hairline. The
        // inner edge ends 1.5 units higher than the outer, so with bottom at 62 the tip slants
        // from 62 to 60.5.
        return {{M, T - 3.0f},
                {M + W * 0.72f, T - 1.6f},
                {M + W + 3.6f, T + 11},
                {M + W + 4.0f, 46},
                {M + W + 3.4f, bottom},
                {M + W - 0.1f, bottom - 1.5f},
                {M + W - 0.4f, 46},
                {M + W - 1.5f, 37},
                {M + W * 0.6f, 29.4f},
                {M + 2.6f, 27.6f},
                {M, 27.9f}};
    }

    void SidePartCap(float bottom) {
        // The loop climbs the left side, crosses the crown, falls on the right and returns along
        // the hairline. That line is highest near the part, at 28.6, and sinks to 34 on the right,
        // which makes the fringe look swept across.
        Cap(Blob({{M - W - 3.4f, bottom},
                  {M - W - 4.0f, 46},
                  {M - W - 3.6f, T + 11},
                  {M - W * 0.72f, T - 1.4f},
                  {M - 4.5f, T - 3.2f},
                  {M + W * 0.5f, T - 2.8f},
                  {M + W + 3.8f, T + 10},
                  {M + W + 4.4f, 46},
                  {M + W + 3.6f, bottom},
                  {M + W - 0.1f, bottom - 1.5f},
                  {M + W - 0.4f, 46},
                  {M + W - 1.6f, 38.5f},
                  {M + W * 0.45f, 34.0f},
                  {M + 1.5f, 31.2f},
                  {M - 3.5f, 28.6f},
                  {M - W * 0.55f, 29.6f},
                  {M - W + 1.4f, 36},
                  {M - W + 0.3f, 46},
                  {M - W + 0.1f, bottom - 1.5f}}));
        Part({M - 4.5f, T - 2.8f}, {M - 3.8f, 28.6f});
    }

    // Combed back from the face to a bun, a plait or a tail: the ears show.
    void PulledBack() {
        // The sides end near 44, well short of the curtain styles, and that is what leaves the
        // ears bare.
        const Mask m = Cap(SymmetricBlob({{M, T - 1.9f},
                                          {M + W * 0.7f, T - 0.8f},
                                          {M + W + 1.9f, T + 10},
                                          {M + W + 1.7f, 39.5f},
                                          {M + W + 0.4f, 44.2f},
                                          {M + W - 0.9f, 43.5f},
                                          {M + W - 1.6f, 36.5f},
                                          {M + W * 0.55f, 29.4f},
                                          {M + 1.8f, 28.1f},
                                          {M, 28.5f}}));
        const Color comb = WithAlpha(Raster::Shade(k_.hair, 0.6f), 0.35f);
        for (int side : {-1, 1})
            for (float dx : {4.0f, 8.5f}) {
                // The comb marks run from the hairline up to the crown and spread as they rise:
                // the one starting 4 units from the middle ends 8.5 from it.
                Path line = Stroke({{M + float(side) * dx, 30},
                                    {M + float(side) * (dx + 2.5f), T + 3},
                                    {M + float(side) * (dx + 4.5f), T}},
                                   0.35f, 0.45f, 0.2f);
                p_.Fill(Raster::Clip(p_.Cover(line), m), comb);
            }
        Part({M, T - 1.6f}, {M, 28.1f});
    }

    void Pixie() {
        // The lower edge is the fringe: it drops from about 30 on the left to nearly 34 on the
        // right, then the short sides run down in front of the ears.
        const Mask m = Cap(Blob({{M - W - 0.8f, 44.5f},
                                 {M - W - 2.2f, 37},
                                 {M - W - 1.6f, T + 8},
                                 {M - W * 0.5f, T - 2.2f},
                                 {M + 2, T - 3.0f},
                                 {M + W * 0.75f, T - 1},
                                 {M + W + 2.2f, T + 9},
                                 {M + W + 1.8f, 38},
                                 {M + W + 0.4f, 44.5f},
                                 {M + W - 1.0f, 43.5f},
                                 {M + W - 1.4f, 37},
                                 {M + W - 3.5f, 33.5f},
                                 {M + 3, 33.8f},
                                 {M - 2, 32.2f},
                                 {M - 5.5f, 30.2f},
                                 {M - W * 0.6f, 30.5f},
                                 {M - W + 1.8f, 35},
                                 {M - W + 0.8f, 43.5f}}));
        const Color dark = WithAlpha(Raster::Shade(k_.hair, 0.6f), 0.4f);
        for (float dx : {-6.0f, -1.0f, 4.0f}) {
            Path line =
                Stroke({{M + dx - 3, T + 1}, {M + dx, T + 5}, {M + dx + 3.5f, 32.5f}}, 0.2f, 0.45f, 0.2f);
            p_.Fill(Raster::Clip(p_.Cover(line), m), dark);
        }
    }

    // A scarf over the head, framing the face and falling over the shoulders.
    void Hood() {
        // The border further down relies on this order: the first and last points lie on the
        // middle line, the ones between on the right side.
        const std::vector<Vec2> opening{
            {M, T + 3.2f},       {M + W * 0.72f, T + 5.2f}, {M + W + 0.2f, 39},   {M + W + 0.6f, 51},
            {M + W * 0.86f, 62}, {M + W * 0.7f, 72},        {M + W * 0.75f, 101}, {M, 101}};
        const Mask outer = p_.Cover(SymmetricBlob({{M, T - 5.2f},
                                                   {M + W * 0.85f, T - 3.4f},
                                                   {M + W + 5.2f, T + 11},
                                                   {M + W + 6.2f, 50},
                                                   {M + W + 8.4f, 66},
                                                   {M + W + 14, 78},
                                                   {M + W + 21, 88},
                                                   {M + W + 23, 101},
                                                   {M, 101}}));
        // Opening and hood both run to 101, below the disc, so the scarf shows no lower hem.
        const Mask hood = Minus(outer, p_.Cover(SymmetricBlob(opening)));
        // The same shadow as in Cap, repeated here because Cap would also paint the shape in the
        // hair's colour and add a sheen.
        if (head_) {
            Mask shadow = Raster::Clip(p_.Soft(Moved(hood, {0.4f, 1.2f}, p_.scale()), 1.0f), *head_);
            p_.Fill(Minus(shadow, hood), WithAlpha(Raster::Shade(k_.skin, 0.55f), 0.35f));
        }
        const Color cloth = k_.trim;
        p_.Shade(hood, [&](Vec2 u) {
            const float side = std::fabs(u.x - M) / (W + 10);
            return Raster::Shade(cloth, 1.06f - 0.16f * side * side - 0.08f * (u.y - T) / 70);
        });
        const Color fold = WithAlpha(Raster::Shade(cloth, 0.7f), 0.55f);
        for (int side : {-1, 1}) {
            auto at = [side](float dx, float y) { return Vec2{M + float(side) * dx, y}; };
            Path line = Stroke({at(W + 3.2f, 44), at(W + 4.6f, 62), at(W + 10, 80)}, 0.3f, 0.7f, 0.3f);
            p_.Fill(Raster::Clip(p_.Cover(line), hood), fold);
        }
        // Its border along the face.
        std::vector<Vec2> edge;
        // Builds one open line up the left side, over the forehead and down the right. Both loops
        // leave out the bottom middle point, so no border crosses the chest, and the top one
        // enters once, from the second part. Eight opening points give 6 + 7 = 13.
        for (size_t k = opening.size() - 2; k > 0; --k)
            edge.push_back(Mirror(opening[k]));
        edge.insert(edge.end(), opening.begin(), opening.end() - 1);
        // Clipped to the outer shape and not to the ring, because half of the stroke's width lies
        // inside the opening and would be lost.
        p_.Fill(Raster::Clip(p_.Cover(Stroke(edge, 1.4f, 1.4f, 1.4f)), outer), Hex(0xd9aa3f));
    }

    // A plait over the shoulder: a tapering rope of strands crossing it in turn, from behind the ear.
    void Braid() {
        const std::vector<Vec2> through{
            {M + W - 1, 48}, {M + W + 2.8f, 64}, {M + W + 6.2f, 80}, {M + W + 7.6f, 97}};
        const Mask rope = p_.Cover(Stroke(through, 6.0f, 5.8f, 4.2f));
        // The rope is laid down dark first; where the brighter strands leave it uncovered, it
        // reads as the gaps between them.
        Shade(rope, 0.7f);
        std::vector<Vec2> line = Spline(through, false);
        // Holds the length from the start to each point of the curve, so that the strands can be
        // spaced by distance and not by the uneven spline points.
        std::vector<float> along{0};
        for (size_t k = 1; k < line.size(); ++k)
            along.push_back(along.back() + std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y));
        // Finds the point at distance d along the plait: it steps to the first stretch that ends
        // at or beyond d and interpolates within it. The clamp holds a distance outside the curve
        // to its ends.
        auto at = [&](float d) {
            size_t k = 1;
            while (k + 1 < along.size() && along[k] < d)
                ++k;
            const float t =
                std::clamp((d - along[k - 1]) / std::max(1e-3f, along[k] - along[k - 1]), 0.0f, 1.0f);
            return line[k - 1] * (1 - t) + line[k] * t;
        };
        const Color shine = WithAlpha(Lerp(k_.hair, Hex(0xffffff), 0.45f), 0.45f);
        const int links = 11;
        const float step = along.back() / float(links);
        for (int k = 0; k < links; ++k) {
            // A strand sits in the middle of its step and takes its direction from there to the
            // step's end. For the last strand that end is the end of the curve, so the two points
            // still differ.
            const Vec2 c = at(step * (float(k) + 0.5f)), next = at(step * (float(k) + 1.0f));
            // The sign alternates from strand to strand, which moves them to opposite sides and
            // tilts them opposite ways.
            const float angle = std::atan2(next.y - c.y, next.x - c.x), s = k % 2 ? -1.0f : 1.0f;
            // Narrows the strands along with the rope, from 2.9 at the first to 1.7 at the
            // eleventh.
            const float half = 2.9f - 0.12f * float(k);
            const Vec2 n{-std::sin(angle), std::cos(angle)};
            // Each strand leans across from its own side.
            const Vec2 lobe = c + n * (s * half * 0.38f);
            // The long radius is 0.78 of a step, more than half of it, so neighbours overlap and
            // the later one lies on top. The clip keeps the tilted ellipses from sticking out of
            // the rope.
            const Mask m =
                Raster::Clip(p_.Cover(Turned(lobe, step * 0.78f, half * 0.62f, angle - s * 0.75f)), rope);
            Shade(m, 1.05f);
            p_.Fill(Raster::Clip(p_.Cover(Turned(lobe + n * (-0.35f) + Vec2{0, -0.3f}, step * 0.4f, 0.45f,
                                                 angle - s * 0.75f)),
                                 m),
                    shine);
        }
        const Vec2 end = at(along.back());
        // The band that ties the plait, in the colour of the clothes' trim, with a small tuft of
        // hair below it.
        p_.Fill(Turned(end, 1.9f, 0.9f, 0.2f), k_.trim);
        p_.Fill(
            Polyline(
                {{end.x - 1.6f, end.y + 0.4f}, {end.x + 1.8f, end.y + 0.4f}, {end.x + 0.6f, end.y + 4.5f}}),
            Raster::Shade(k_.hair, 0.9f));
    }

    void Flowers() {
        std::vector<Vec2> at;
        switch (f_.hair) {
        case Hair::TopBun:
            // Angles in radians on the bun's rim, where negative ones point up: the blossoms run
            // down its right side. The radius and centre match the Bun call in Behind.
            for (float a : {-0.9f, -0.45f, 0.0f, 0.45f})
                at.push_back({M + 6.6f * std::cos(a), T - 4.2f + 6.6f * std::sin(a)});
            break;
        case Hair::LowBun: // tucked in above the ear, the bun itself hidden behind the head
            at = {{M - W - 0.6f, 35.5f}, {M - W - 1.4f, 38.2f}, {M - W - 1.6f, 41.0f}, {M - W + 0.6f, 33.4f}};
            break;
        case Hair::Braid:
            at = {{M + W + 1.4f, 51.5f}, {M + W + 2.6f, 53.8f}, {M + W + 3.4f, 56.4f}};
            break;
        default:
            // The remaining styles have no place for flowers, so the setting has no effect on
            // them.
            return;
        }
        for (Vec2 c : at) {
            Path petals;
            for (int k = 0; k < 5; ++k) {
                // Five petals, 72 degrees apart, around a small yellow centre painted after them.
                const float a = float(k) * 2 * score_art::kPi / 5;
                petals.Circle({c.x + 0.65f * std::cos(a), c.y + 0.65f * std::sin(a)}, 0.7f);
            }
            p_.Fill(petals, Hex(0xfbf7ea));
            p_.Fill(Circle(c, 0.38f), Hex(0xf2c94c));
        }
    }

    // ---- Men

    // Short on top, down to the sideburns; the hairline at `line` in the middle.
    std::vector<Vec2> Crop(float bulk, float line) const {
        // The bulk lifts the crown in full and widens the sides by about three quarters of it: a
        // bulk of 2 puts the top at T - 2 and the sides 1.5 units beyond the head's half width.
        // The other points are fixed, so the sideburns end at 48 for any bulk.
        return {{M, T - bulk},
                {M + W * 0.65f, T - bulk * 0.6f},
                {M + W + bulk * 0.75f, T + 9},
                {M + W + bulk * 0.7f, 37.5f},
                {M + W + 0.5f, 42.2f},
                {M + W + 0.2f, 48},
                {M + W - 1.4f, 48},
                {M + W - 1.5f, 41},
                {M + W - 3.0f, 34},
                {M + W * 0.5f, line + 0.4f},
                {M, line}};
    }

    void Buzz() {
        // Lies closer to the skull than the crop and does not go through Cap, so it gets neither a
        // shadow on the forehead nor a sheen.
        const Mask m = p_.Cover(SymmetricBlob({{M, T - 0.8f},
                                               {M + W * 0.65f, T - 0.3f},
                                               {M + W + 0.7f, T + 9},
                                               {M + W + 0.6f, 38},
                                               {M + W + 0.2f, 42.5f},
                                               {M + W + 0.1f, 46},
                                               {M + W - 1.2f, 46},
                                               {M + W - 1.4f, 40},
                                               {M + W - 2.8f, 33.5f},
                                               {M + W * 0.5f, 29.8f},
                                               {M, 29.4f}}));
        // Close-cropped hair lets the scalp through, so its colour lies 72% of the way from skin
        // to hair.
        const Color shorn = Lerp(k_.skin, k_.hair, 0.72f);
        p_.Shade(m, [&](Vec2 u) { return Raster::Shade(shorn, 1.04f - 0.12f * (u.y - T) / 25); });
    }

    void MensSidePart() {
        const Mask m = Cap(Blob({{M - W - 0.5f, 42.2f},
                                 {M - W - 1.6f, 37.5f},
                                 {M - W - 2.0f, T + 8.5f},
                                 {M - W * 0.7f, T - 2.4f},
                                 {M - 5.5f, T - 3.4f},
                                 {M + W * 0.35f, T - 3.6f},
                                 {M + W + 2.2f, T + 7.5f},
                                 {M + W + 1.8f, 37.5f},
                                 {M + W + 0.5f, 42.2f},
                                 {M + W + 0.2f, 48},
                                 {M + W - 1.4f, 48},
                                 {M + W - 1.5f, 41},
                                 {M + W - 2.8f, 33.4f},
                                 {M + 3.5f, 29.4f},
                                 {M - 5.0f, 29.8f},
                                 {M - W + 3.0f, 33.6f},
                                 {M - W + 1.5f, 41},
                                 {M - W + 1.4f, 48},
                                 {M - W - 0.2f, 48}}));
        // The part ends at T + 3.5 and does not follow through to the hairline; the dark stroke
        // after it starts beside the part and sweeps over to the right.
        Part({M - 5.5f, T - 2.9f}, {M - 5.0f, T + 3.5f});
        Path sweep =
            Stroke({{M - 4.5f, T - 1.2f}, {M + 2, T - 1.6f}, {M + W * 0.8f, T + 3}}, 0.3f, 0.6f, 0.3f);
        p_.Fill(Raster::Clip(p_.Cover(sweep), m), WithAlpha(Raster::Shade(k_.hair, 0.6f), 0.45f));
    }

    void Quiff() {
        // The highest point is T - 7 at 4 units right of the middle, which gives the front its
        // lopsided lift. The hairline itself is symmetric.
        const Mask m = Cap(Blob({{M - W - 0.5f, 42.2f},     {M - W - 1.5f, 37.5f},
                                 {M - W - 1.7f, T + 8.5f},  {M - W * 0.6f, T - 2.6f},
                                 {M - 2.5f, T - 5.8f},      {M + 4.0f, T - 7.0f},
                                 {M + W * 0.72f, T - 3.8f}, {M + W + 1.8f, T + 8},
                                 {M + W + 1.5f, 37.5f},     {M + W + 0.5f, 42.2f},
                                 {M + W + 0.2f, 48},        {M + W - 1.4f, 48},
                                 {M + W - 1.5f, 41},        {M + W - 3.0f, 33.8f},
                                 {M + W * 0.5f, 29.6f},     {M, 28.9f},
                                 {M - W * 0.5f, 29.6f},     {M - W + 3.0f, 33.8f},
                                 {M - W + 1.5f, 41},        {M - W + 1.4f, 48},
                                 {M - W - 0.2f, 48}}));
        const Color dark = WithAlpha(Raster::Shade(k_.hair, 0.55f), 0.45f);
        for (float dx : {-4.0f, 0.5f, 5.0f}) {
            // Runs from the forehead up into the raised front, leaning right with it; the clip
            // cuts what passes the outline.
            Path line = Stroke({{M + dx - 1, 29.5f}, {M + dx + 0.5f, T}, {M + dx + 3.5f, T - 4.5f}}, 0.25f,
                               0.5f, 0.2f);
            p_.Fill(Raster::Clip(p_.Cover(line), m), dark);
        }
    }

    void Curly() {
        std::vector<Vec2> loop;
        // The centre is at height 40, and the vertical radius is chosen so that the plain ellipse
        // tops out at T - 3.6.
        const float cy = 40, rx = W + 2.8f, ry = cy - (T - 3.6f);
        const int bumps = 17;
        for (int k = 0; k <= bumps; ++k) {
            // Sweeps the upper half from left to right, because the sine is negative there and
            // heights grow downwards. The 18 points alternate between 1.08 and 1 times the radius,
            // and the spline through them turns that into rounded bumps.
            const float a = score_art::kPi * (1.05f + 0.9f * float(k) / float(bumps));
            const float r = k % 2 ? 1.0f : 1.08f;
            loop.push_back({M + rx * r * std::cos(a), cy + ry * r * std::sin(a)});
        }
        // The hairline, listed from right to left so that it continues the loop from where the
        // crown ended.
        for (Vec2 q : std::vector<Vec2>{{M + W - 0.8f, 44.5f},
                                        {M + W - 2.0f, 37},
                                        {M + W - 3.6f, 32.6f},
                                        {M + W * 0.5f, 30.8f},
                                        {M + 2, 29.4f},
                                        {M - 2.5f, 30.4f},
                                        {M - W * 0.5f, 29.4f},
                                        {M - W + 3.6f, 32.6f},
                                        {M - W + 2.0f, 37},
                                        {M - W + 0.8f, 44.5f}})
            loop.push_back(q);
        const Mask m = Cap(Blob(loop));
        // Curls: short bright arcs over the crown.
        const Color lit = WithAlpha(Lerp(k_.hair, Hex(0xffffff), 0.35f), 0.45f);
        for (int k = 0; k < 12; ++k) {
            // The numbers depend on the curl's index alone, so the curls sit at the same relative
            // places in every curly picture. They fall at least 3 units inside the head's half
            // width and within 8 units below its top.
            const float u = art::Unit(art::Hash(uint32_t(k) * 77 + 5)),
                        v = art::Unit(art::Hash(uint32_t(k) * 131 + 9));
            const Vec2 c{M - W + 3 + u * (2 * W - 6), T + v * 8};
            Path curl = Stroke({{c.x - 1.2f, c.y + 0.4f}, {c.x, c.y - 0.7f}, {c.x + 1.2f, c.y + 0.4f}}, 0.2f,
                               0.5f, 0.2f);
            p_.Fill(Raster::Clip(p_.Cover(curl), m), lit);
        }
    }

    void Medium() {
        // The sides reach to about 50 and widen past the head, further down than the short cuts
        // but far above the curtain styles.
        Cap(Blob({{M - W - 2.2f, 50.5f},
                  {M - W - 2.8f, 42},
                  {M - W - 2.6f, T + 8},
                  {M - W * 0.7f, T - 2.8f},
                  {M - 4.5f, T - 3.8f},
                  {M + W * 0.45f, T - 3.4f},
                  {M + W + 2.8f, T + 8},
                  {M + W + 3.0f, 42},
                  {M + W + 2.2f, 50.5f},
                  {M + W - 0.3f, 50},
                  {M + W - 0.6f, 42},
                  {M + W - 1.8f, 35.5f},
                  {M + W * 0.4f, 32.8f},
                  {M + 1, 31.6f},
                  {M - 4, 29.6f},
                  {M - W * 0.55f, 30.2f},
                  {M - W + 1.6f, 35.5f},
                  {M - W + 0.5f, 42},
                  {M - W + 0.3f, 50}}));
        Part({M - 4.5f, T - 3.2f}, {M - 4.0f, 29.8f});
    }

    void Receding() {
        // The hairline climbs to 25.8 near the temples but stays at 28.6 in the middle, which
        // leaves a peak between two bare corners.
        Cap(SymmetricBlob({{M, T - 1.4f},
                           {M + W * 0.65f, T - 0.8f},
                           {M + W + 1.3f, T + 9},
                           {M + W + 1.2f, 37.5f},
                           {M + W + 0.5f, 42.2f},
                           {M + W + 0.2f, 47.5f},
                           {M + W - 1.4f, 47.5f},
                           {M + W - 1.5f, 40.5f},
                           {M + W - 2.4f, 32.5f},
                           {M + W - 4.4f, 25.8f},
                           {M + 3.2f, 26.2f},
                           {M, 28.6f}}));
    }

    void Bald() {
        // Hair is left just beside the ears: one patch outlined on the right and its mirror image
        // on the left.
        const std::vector<Vec2> patch{{M + W - 0.6f, 35.5f}, {M + W + 1.2f, 37.5f}, {M + W + 1.6f, 43},
                                      {M + W + 0.8f, 48.5f}, {M + W - 1.2f, 48.5f}, {M + W - 1.0f, 42}};
        for (const Path& side : {Blob(patch), Blob(Mirror(patch))})
            Shade(p_.Cover(side));
        // A soft gleam on the bare scalp, left of the middle and clipped to the head.
        if (head_)
            p_.Fill(
                Raster::Clip(p_.Soft(p_.Cover(Turned({M - 4.5f, T + 4.5f}, 5, 2.4f, -0.25f)), 1.2f), *head_),
                WithAlpha(Hex(0xffffff), 0.22f));
    }

    void Turban() {
        const Color cloth = kTurbans[size_t(f_.trim) % std::size(kTurbans)];
        // Cap is used for the shadow it casts on the forehead. The hair colour and sheen it also
        // paints are covered by the cloth painted next over the same mask, so that step must stay
        // after this one.
        const Mask m = Cap(SymmetricBlob({{M, T - 9.0f},
                                          {M + W * 0.78f, T - 7.2f},
                                          {M + W + 3.6f, T + 3.5f},
                                          {M + W + 3.8f, 37.5f},
                                          {M + W + 1.6f, 43.8f},
                                          {M + W - 1.0f, 41.5f},
                                          {M + W - 2.8f, 35.5f},
                                          {M + W * 0.45f, 31.6f},
                                          {M, 30.2f}}));
        p_.Shade(m, [&](Vec2 u) {
            const float side = (u.x - M) / (W + 4);
            return Raster::Shade(cloth, 1.06f - 0.18f * side * side - 0.05f * side - 0.06f * (u.y - T) / 20);
        });
        // The cloth's layers meet in a point over the forehead.
        const Color fold = WithAlpha(Raster::Shade(cloth, 0.62f), 0.7f),
                    lit = WithAlpha(Raster::Shade(cloth, 1.3f), 0.4f);
        for (int k = 1; k <= 3; ++k) {
            // The three folds climb towards the crown: their points lie at 25, 19.8 and 14.6, and
            // their outer ends at 32, 26.5 and 21.
            const float y = 30.2f - 5.2f * float(k), side = 37.5f - 5.5f * float(k);
            for (int s : {-1, 1}) {
                auto at = [s](float dx, float yy) { return Vec2{M + float(s) * dx, yy}; };
                Path line = Stroke({at(W + 4.2f, side), at(W * 0.45f, y + 2.2f), at(0, y)}, 0.4f, 0.8f, 0.5f);
                Path glint =
                    Stroke({at(W + 4.2f, side - 1), at(W * 0.45f, y + 1.2f), at(0, y - 1)}, 0.2f, 0.6f, 0.3f);
                // The light line lies a unit above the dark one and goes first, so the fold stays
                // crisp where they overlap.
                p_.Fill(Raster::Clip(p_.Cover(glint), m), lit);
                p_.Fill(Raster::Clip(p_.Cover(line), m), fold);
            }
        }
    }

    Painter& p_;
    const FaceArt::Features& f_;
    const Look& k_;
    const float T, W;
    // Stays null in the two passes that are not given a head mask.
    const Mask* head_ = nullptr;
};

} // namespace

void HairBehind(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k) {
    Hairdresser(p, g, f, k).Behind();
}

void HairOverShoulders(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k) {
    Hairdresser(p, g, f, k).OverShoulders();
}

// The mask has to come from a painter of the same size and zoom, since shadows are clipped against
// it pixel by pixel.
void HairInFront(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k, const Mask& head) {
    Hairdresser(p, g, f, k).InFront(head);
}

} // namespace face_art
