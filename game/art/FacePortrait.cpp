// An opponent's portrait: head and shoulders on a disc, lit from the upper left, in flat shapes
// with soft shading that still read at the seat's size.
#include <algorithm>
#include <cmath>

#include "game/art/FaceDrawing.h"
#include "game/art/FaceParts.h"

namespace face_art {
namespace {

using art::Hex;
using art::Lerp;
using score_art::WithAlpha;
using Hair = FaceArt::Hair;
using Beard = FaceArt::Beard;
using Clothes = FaceArt::Clothes;
using Glasses = FaceArt::Glasses;
using Mouth = FaceArt::Mouth;

// Light to deep: the range of skin seen across India, from its north-west to its south.
const Color kSkin[FaceArt::kSkinTones] = {
    Hex(0xf1cfae), Hex(0xe8bd97), Hex(0xdeab82), Hex(0xd19a70), Hex(0xc4895e),
    Hex(0xb47850), Hex(0xa16843), Hex(0x8d5837), Hex(0x77482d), Hex(0x603823),
};
// The order matters: the constructor treats index 5 and up differently when it darkens the brows,
// so a colour inserted earlier would shift which heads get that treatment.
const Color kHair[FaceArt::kHairColours] = {
    Hex(0x17120f), Hex(0x2a1f1a), Hex(0x3d2a1f), Hex(0x5b3a25),
    Hex(0x74301f), Hex(0x6b6864), Hex(0xa3a09b), Hex(0xdedbd4),
};
// One palette serves both the garment and its trim. The constructor steps five entries along it
// when the two are too close, so neighbours here need not contrast but entries five apart should.
const Color kCloth[FaceArt::kClothColours] = {
    Hex(0xc0392b), Hex(0xe07b24), Hex(0xd9a521), Hex(0x2e8b57), Hex(0x138a7e), Hex(0x2f6db5), Hex(0x24365c),
    Hex(0x7b3fa0), Hex(0xc8457a), Hex(0x6f7a80), Hex(0xefe6d2), Hex(0x7a4e34), Hex(0x8a1c3b), Hex(0x5f7a2e),
};
// BackgroundFor walks this list in order from the requested entry, so the order decides which
// colour replaces one that clashes.
const Color kBackground[FaceArt::kBackgrounds] = {
    Hex(0xf5c6a5), Hex(0xa9d3e6), Hex(0xc7e0a4), Hex(0xf4de8a), Hex(0xd5c3ea), Hex(0xf2b5c1),
    Hex(0xa2d9cc), Hex(0xf9cf9a), Hex(0xb8c7ef), Hex(0xe3d2b1), Hex(0xef9f8c), Hex(0x93c2ab),
};
// The kohl colour also paints the men's lash line; the teeth show in the grin alone.
const Color kKohl = Hex(0x24170f), kTeeth = Hex(0xf6f0e6);

// Paints one portrait. The constructor settles the geometry and colours, then Draw lays the shapes
// down from back to front. It keeps references to the painter and the features, so both must
// outlive it.
class Portrait {
public:
    // seed_ is set in the initialiser list because the body already draws from Unit(). Palette
    // indices are clamped, so an out-of-range skin of 12 reads the last tone instead of running
    // past the array.
    Portrait(Painter& p, const FaceArt::Features& f, int index)
        : p_(p), f_(f), g_(GeometryOf(f, index)), seed_(uint32_t(index)) {
        k_.skin = kSkin[std::clamp(f.skin, 0, FaceArt::kSkinTones - 1)];
        k_.hair = kHair[std::clamp(f.hairColour, 0, FaceArt::kHairColours - 1)];
        // Hair from index 5 up is pale, so its brows are darkened further, by 0.72 instead of 0.9,
        // to keep them readable against the skin.
        k_.brow = f.hairColour >= 5 ? Raster::Shade(k_.hair, 0.72f) : Raster::Shade(k_.hair, 0.9f);
        k_.cloth = kCloth[std::clamp(f.cloth, 0, FaceArt::kClothColours - 1)];
        k_.trim = kCloth[std::clamp(f.trim, 0, FaceArt::kClothColours - 1)];
        // Trim too near the cloth would vanish into it. With cloth 0 and trim 0 the distance is 0,
        // below 0.35, so the trim becomes entry 5.
        if (Distance(k_.trim, k_.cloth) < 0.35f) k_.trim = kCloth[(f.trim + 5) % FaceArt::kClothColours];
        // Runs from 0 at the first skin tone to 1 at the last. The lip's shade factor then falls
        // from 0.82 to 0.72 and its share of red from 0.30 to 0.22, so lips deepen with the skin.
        const float deep = float(f.skin) / float(FaceArt::kSkinTones - 1);
        k_.lip = Lerp(Raster::Shade(k_.skin, 0.82f - 0.1f * deep), Hex(0xa8434f), 0.3f - 0.08f * deep);
        // Some women get redder lips. This has to follow the natural lip colour, since it blends
        // 40% of the way from that towards red.
        if (f.woman && Unit(0x71) < 0.45f) k_.lip = Lerp(k_.lip, Hex(0xb3283e), 0.4f);
        k_.iris = Unit(0x72) < 0.12f ? Hex(0x5e3d1d) : Hex(0x3a2417);
        k_.background = BackgroundFor(f);
    }

    // The order is the layering: later shapes cover earlier ones. Head() must come before Face(),
    // BeardAndMoustache() and HairInFront(), which use the head_ mask it makes. Ears() comes
    // before Head() so that the head hides their inner halves, and Spectacles() follows the front
    // hair so that the frames stay visible.
    void Draw() {
        Background();
        HairBehind(p_, g_, f_, k_);
        Body(p_, g_, f_, k_, seed_);
        HairOverShoulders(p_, g_, f_, k_);
        Ears();
        Head();
        Face();
        BeardAndMoustache();
        HairInFront(p_, g_, f_, k_, head_);
        Jewellery();
        Spectacles();
        Rim();
    }

private:
    // A draw tied to this portrait's seed and a salt. Give a new trait a salt of its own; sharing
    // one would make two traits move together.
    float Unit(uint32_t salt) const { return Chance(seed_, salt); }

    // Builds the head's measurements from sex, age and index. It is static and takes its inputs as
    // arguments because it runs while the members are still being initialised.
    static Geometry GeometryOf(const FaceArt::Features& f, int index) {
        // Stretches a 0 to 1 hash to -1 to 1, so each multiplier below is the largest shift either
        // way. Separate salts let the measures vary independently, and the same index gives the
        // same head again.
        auto vary = [index](uint32_t salt) {
            return art::Unit(art::Hash(uint32_t(index) * 0xc2b2ae35u ^ salt)) * 2 - 1;
        };
        Geometry g;
        // With the shift at its limits, a woman's half width runs from 14.0 to 15.6 and a man's
        // from 15.1 to 17.0, the last including the extra 0.3 for age 2.
        g.hw = (f.woman ? 14.8f : 15.9f) + 0.8f * vary(1) + (f.age == 2 ? 0.3f : 0);
        g.top = f.woman ? 23.2f : 22.6f;
        g.chin = (f.woman ? 65.0f : 66.4f) + 0.7f * vary(2);
        g.jaw = f.woman ? 0.64f : 0.8f;
        g.eyeY = 45.6f + 0.35f * vary(3);
        g.eyeDx = (f.woman ? 6.2f : 6.5f) + 0.3f * vary(4);
        g.eyeW = 3.0f + 0.2f * vary(5);
        // Measured from the eye line after it has been varied, so the brows move with the eyes and
        // keep their distance.
        g.browY = g.eyeY - (f.woman ? 5.0f : 4.5f);
        g.noseY = 53.4f + 0.3f * vary(6);
        g.noseW = (f.woman ? 2.4f : 2.8f) + 0.3f * vary(7);
        g.mouthY = 58.9f + 0.3f * vary(8);
        g.mouthW = (f.woman ? 3.9f : 4.2f) + 0.35f * vary(9);
        g.neckW = f.woman ? 6.2f : 7.6f;
        g.shoulderY = f.woman ? 78.5f : 77.5f;
        g.shoulderW = f.woman ? 32.0f : 37.0f;
        return g;
    }

    // The disc's colour, kept apart from the clothes and the skin so the figure stands out.
    static Color BackgroundFor(const FaceArt::Features& f) {
        const Color skin = kSkin[std::clamp(f.skin, 0, FaceArt::kSkinTones - 1)];
        const Color cloth = kCloth[std::clamp(f.cloth, 0, FaceArt::kClothColours - 1)];
        int b = std::clamp(f.background, 0, FaceArt::kBackgrounds - 1);
        // Tries the requested colour first, then the following ones, wrapping at the end, until
        // one is far enough from both skin and cloth. If none passes, a full lap has brought b
        // back to the requested entry, which is used after all.
        for (int tries = 0; tries < FaceArt::kBackgrounds; ++tries, b = (b + 1) % FaceArt::kBackgrounds)
            if (Distance(kBackground[b], skin) > 0.22f && Distance(kBackground[b], cloth) > 0.3f) break;
        return kBackground[b];
    }

    void Background() {
        // The whole square is painted, corners included, not just the disc.
        Path all;
        all.Rectangle({0, 0, kSize, kSize});
        const Color light = Raster::Shade(k_.background, 1.12f), dark = Raster::Shade(k_.background, 0.84f);
        // The brightest point is at (40, 32), up and to the left to match the light. The blend is
        // halfway to dark at 36 units from it and fully dark at 72.
        p_.Shade(all, [&](Vec2 u) { return Lerp(light, dark, std::hypot(u.x - 40, u.y - 32) / 72); });
    }

    void Rim() {
        Path ring;
        // 0.6 is half the ring's width, so a band centred on this radius ends at kMid, the disc's
        // edge. Change the two numbers together.
        ring.Ring({kMid, kMid}, kMid - 0.6f, 1.2f);
        p_.Fill(ring, WithAlpha(Raster::Shade(k_.background, 0.6f), 0.5f));
    }

    // ---- Head

    void Ears() {
        for (int side : {-1, 1}) {
            // The centre lies just inside the head's edge, so about half of the ear stays hidden
            // once Head() paints over it. Jewellery() places the lobes to suit this height of 47.8
            // and half height of 4.8.
            const Vec2 at{kMid + float(side) * (g_.hw - 0.2f), 47.8f};
            p_.Fill(Ellipse(at, 2.7f, 4.8f), Raster::Shade(k_.skin, 0.95f));
            p_.Fill(Ellipse({at.x + float(side) * 0.7f, at.y}, 1.2f, 3.0f),
                    WithAlpha(Raster::Shade(k_.skin, 0.78f), 0.7f));
        }
    }

    // Keeps the head's cover in head_ for later steps to clip against, then shades the skin across
    // it.
    void Head() {
        head_ = p_.Cover(HeadOutline(g_));
        const float hw = g_.hw;
        p_.Shade(head_, [&](Vec2 u) {
            // dx is -1 and 1 at the head's sides. At y 44 the factor is 0.995 on the left edge,
            // 1.035 in the middle and 0.895 on the right, which rounds the face and lights it from
            // the left. The max() limits the vertical darkening to below y 44; without it the
            // forehead would brighten towards the crown.
            const float dx = (u.x - kMid) / hw, dy = (u.y - 44) / 22;
            return Raster::Shade(k_.skin, 1.035f - 0.05f * dx - 0.09f * dx * dx - 0.05f * std::max(0.0f, dy));
        });
    }

    void Face() {
        const Geometry& g = g_;
        // Cheeks
        Path cheeks;
        cheeks.Ellipse({kMid - 9.2f, 53.6f}, 3.3f, 2.1f).Ellipse({kMid + 9.2f, 53.6f}, 3.3f, 2.1f);
        // Blurring spreads the blush beyond its ellipses, so it is clipped to the head to keep it
        // off the ears and background.
        p_.Fill(Raster::Clip(p_.Soft(p_.Cover(cheeks), 2.2f), head_),
                WithAlpha(Lerp(k_.lip, Hex(0xe0707a), 0.3f), f_.woman ? 0.28f : 0.14f));
        if (f_.age >= 1) Lines();

        // Eyebrows
        const float browW = f_.woman ? 1.25f : (f_.age == 2 ? 2.0f : 1.75f);
        const float arch = f_.woman ? 1.5f : 1.0f + 0.4f * Unit(0x74);
        for (int side : {-1, 1}) {
            // Takes distances outward from the middle line, so one set of numbers draws both sides
            // as mirror images.
            auto at = [side](float dx, float y) { return Vec2{kMid + float(side) * dx, y}; };
            p_.Fill(Stroke({at(2.7f, g.browY + 0.7f), at(6.2f, g.browY - arch), at(10.0f, g.browY + 0.5f)},
                           browW, browW * 0.9f, browW * 0.4f),
                    k_.brow);
        }
        for (int side : {-1, 1})
            Eye(kMid + float(side) * g.eyeDx, side);
        Nose();
        MouthShape();
    }

    // Age lines: folds from nose to mouth from age 1 up, fainter at 1; age 2 adds creases beside
    // the eyes and across the forehead. Face() calls this before the features so that they sit on
    // top.
    void Lines() {
        const Geometry& g = g_;
        const float a = f_.age == 2 ? 0.5f : 0.22f;
        const Color line = WithAlpha(Raster::Shade(k_.skin, 0.68f), a);
        for (int side : {-1, 1}) {
            auto at = [side](float dx, float y) { return Vec2{kMid + float(side) * dx, y}; };
            p_.Fill(Stroke({at(g.noseW + 1.5f, g.noseY + 0.1f), at(g.noseW + 3.0f, g.noseY + 3.0f),
                            at(g.mouthW + 1.7f, g.mouthY + 1.0f)},
                           0.3f, 0.5f, 0.25f),
                    line);
            if (f_.age == 2) {
                const float x = g.eyeDx + g.eyeW + 1.0f;
                p_.Fill(Stroke({at(x, g.eyeY - 0.6f), at(x + 1.6f, g.eyeY - 1.2f)}, 0.3f, 0.35f, 0.2f), line);
                p_.Fill(Stroke({at(x, g.eyeY + 0.5f), at(x + 1.6f, g.eyeY + 1.1f)}, 0.3f, 0.35f, 0.2f), line);
            }
        }
        if (f_.age == 2)
            for (float y : {31.6f, 34.0f})
                p_.Fill(
                    Stroke({{kMid - 5.5f, y + 0.5f}, {kMid, y}, {kMid + 5.5f, y + 0.5f}}, 0.2f, 0.4f, 0.2f),
                    WithAlpha(line, 0.3f));
    }

    // x is the eye's centre and side is -1 or 1, which puts the inner corner towards the nose.
    void Eye(float x, int side) {
        const Geometry& g = g_;
        // A grin lowers the upper lid. A quadratic curve reaches about half its control point's
        // offset, so a lift of 3.1 raises the lid about 1.55 above y.
        const float y = g.eyeY, w = g.eyeW, lift = f_.mouth == Mouth::Grin ? 2.6f : 3.1f;
        const float s = float(side);
        // The inner corner sits lower than the outer one, which tilts the eye slightly upwards.
        const Vec2 inner{x - s * w, y + 0.25f}, outer{x + s * w, y - 0.2f};
        Path eye;
        eye.MoveTo(inner).QuadTo({x, y - lift}, outer).QuadTo({x, y + 2.3f}, inner).Close();
        // The eye's opening also serves as the clip for iris and pupil. The iris reaches 1.8 above
        // y but the lid about 1.55, so its top is cut off as if tucked under the lid.
        const Mask white = p_.Cover(eye);
        p_.Fill(white, f_.age == 2 ? Hex(0xeee4d6) : Hex(0xf6f0e8));
        p_.Fill(Raster::Clip(p_.Cover(Circle({x, y - 0.15f}, 1.65f)), white), k_.iris);
        p_.Fill(Raster::Clip(p_.Cover(Circle({x, y - 0.15f}, 0.8f)), white), Hex(0x140c08));
        // The glint is offset to the left in both eyes, not mirrored, because the light comes from
        // one side.
        p_.Fill(Circle({x - 0.55f, y - 0.75f}, 0.42f), WithAlpha(Hex(0xffffff), 0.9f));
        // The upper lid's lashes, and kohl for the women, winged a little at the outer corner.
        const float lash = f_.woman ? 1.0f : 0.7f;
        // These points trace the upper lid's curve, at half the lift in the middle and 0.42 of it
        // halfway to the corners. They use the same lift as the opening, so the lashes follow when
        // a grin lowers the lid.
        std::vector<Vec2> lid{inner,
                              {x - s * w * 0.5f, y - lift * 0.42f},
                              {x, y - lift * 0.5f},
                              {x + s * w * 0.5f, y - lift * 0.42f},
                              outer};
        if (f_.woman) lid.push_back({outer.x + s * 0.9f, outer.y - 0.75f});
        p_.Fill(Stroke(lid, 0.35f, lash, f_.woman ? 0.3f : 0.45f), kKohl);
        if (f_.age == 2)
            p_.Fill(Stroke({{inner.x, inner.y + 0.6f}, {x, y + 2.2f}, {outer.x, outer.y + 0.8f}}, 0.2f, 0.35f,
                           0.2f),
                    WithAlpha(Raster::Shade(k_.skin, 0.7f), 0.45f));
    }

    void Nose() {
        const Geometry& g = g_;
        const float y = g.noseY, w = g.noseW;
        const Color shade = Raster::Shade(k_.skin, 0.72f);
        // The bridge is shaded on the right alone, away from the light; the pale spot at the end
        // of this method sits left of centre for the same reason.
        p_.Fill(Stroke({{kMid + 0.9f, g.eyeY + 1.2f}, {kMid + 1.5f, y - 2.6f}, {kMid + w * 0.9f, y - 0.9f}},
                       0.5f, 0.9f, 0.6f),
                WithAlpha(shade, 0.22f));
        p_.Fill(Stroke({{kMid - w, y - 0.6f},
                        {kMid - w * 0.5f, y + 0.55f},
                        {kMid, y + 0.8f},
                        {kMid + w * 0.5f, y + 0.55f},
                        {kMid + w, y - 0.6f}},
                       0.3f, 0.8f, 0.3f),
                WithAlpha(shade, 0.85f));
        for (int side : {-1, 1})
            p_.Fill(Stroke({{kMid + float(side) * (w + 0.2f), y - 1.9f},
                            {kMid + float(side) * (w + 0.5f), y - 0.5f},
                            {kMid + float(side) * (w - 0.4f), y + 0.4f}},
                           0.2f, 0.5f, 0.2f),
                    WithAlpha(shade, 0.5f));
        p_.Fill(Ellipse({kMid - 0.3f, y - 1.3f}, 1.1f, 0.8f), WithAlpha(Hex(0xffffff), 0.16f));
    }

    // Face() calls this, and BeardAndMoustache() calls it again after painting hair over the lips,
    // so it must be repeatable and depend on nothing but the members.
    void MouthShape() {
        const Geometry& g = g_;
        const float y = g.mouthY, w = f_.mouth == Mouth::Soft ? g.mouthW * 0.85f : g.mouthW;
        const Color line = Raster::Shade(k_.lip, 0.55f);
        if (f_.mouth == Mouth::Grin) {
            Path open;
            open.MoveTo({kMid - w, y - 0.5f})
                .QuadTo({kMid, y + 0.6f}, {kMid + w, y - 0.5f})
                .QuadTo({kMid, y + 6.8f}, {kMid - w, y - 0.5f})
                .Close();
            const Mask m = p_.Cover(open);
            p_.Fill(m, Hex(0x5a2723));
            // Teeth and the red shape below them are clipped to the opening, so their ellipses can
            // overrun it without spilling onto the face.
            p_.Fill(Raster::Clip(p_.Cover(Ellipse({kMid, y - 0.2f}, w, 1.75f)), m), kTeeth);
            p_.Fill(Raster::Clip(p_.Cover(Ellipse({kMid, y + 3.4f}, w * 0.55f, 1.1f)), m), Hex(0xc2545a));
            Path lower;
            // The upper edge repeats the opening's lower curve, with its control at y + 6.8, so no
            // gap shows between them. The outer control at y + 8.3 makes the lip about 0.75 thick
            // at the middle. Move both 6.8 values together.
            lower.MoveTo({kMid - w, y - 0.5f})
                .QuadTo({kMid, y + 6.8f}, {kMid + w, y - 0.5f})
                .QuadTo({kMid, y + 8.3f}, {kMid - w, y - 0.5f})
                .Close();
            p_.Fill(lower, k_.lip);
            p_.Fill(Stroke({{kMid - w - 0.3f, y - 0.7f}, {kMid, y + 0.6f}, {kMid + w + 0.3f, y - 0.7f}}, 0.3f,
                           0.55f, 0.3f),
                    k_.lip);
            return;
        }
        // How far the corners rise above the mouth line. The lips and the dark line between them
        // both use it, so they turn up together.
        const float smile = f_.mouth == Mouth::Smile ? 0.6f : 0.25f;
        Path lips;
        lips.MoveTo({kMid - w, y - smile})
            .CubicTo({kMid - w * 0.5f, y - 1.5f}, {kMid - 0.6f, y - 1.4f}, {kMid, y - 0.9f})
            .CubicTo({kMid + 0.6f, y - 1.4f}, {kMid + w * 0.5f, y - 1.5f}, {kMid + w, y - smile})
            .QuadTo({kMid, y + 3.3f}, {kMid - w, y - smile})
            .Close();
        p_.Fill(lips, k_.lip);
        p_.Fill(Ellipse({kMid - 0.4f, y + 1.4f}, w * 0.35f, 0.45f), WithAlpha(Hex(0xffffff), 0.14f));
        p_.Fill(Stroke({{kMid - w - 0.2f, y - smile - 0.15f},
                        {kMid, y + 0.55f},
                        {kMid + w + 0.2f, y - smile - 0.15f}},
                       0.3f, 0.62f, 0.3f),
                line);
    }

    // ---- Beards

    void BeardAndMoustache() {
        if (f_.woman || f_.beard == Beard::None) return;
        const Geometry& g = g_;
        const float hw = g.hw, c = g.chin, y = g.mouthY, w = g.mouthW;
        const Color hair = k_.hair;
        // Slightly larger than the lips, to leave a bare margin around them when stubble is cut
        // away.
        Path mouth = Ellipse({kMid, y + 0.8f}, w + 0.9f, 2.3f);
        switch (f_.beard) {
        case Beard::Stubble: {
            // Drawn too large on purpose, 1 unit past the sides and 4 below the chin, then clipped
            // to head_ so that the stubble ends exactly at the jaw.
            Path jaw = SymmetricBlob({{kMid, g.noseY + 1.6f},
                                      {kMid + hw * 0.55f, g.noseY + 0.4f},
                                      {kMid + hw + 1, 47},
                                      {kMid + hw + 1, c + 4},
                                      {kMid, c + 4}});
            Mask m = Raster::Clip(p_.Cover(jaw), head_);
            p_.Fill(Minus(m, p_.Cover(mouth)), WithAlpha(Lerp(hair, k_.skin, 0.3f), 0.3f));
            break;
        }
        case Beard::Short:
        case Beard::Full: {
            const bool full = f_.beard == Beard::Full;
            // How far the beard hangs below the chin and stands out from the cheeks. With the chin
            // at 66.4, a full beard ends at 72.4 and a short one at 69.0; neither is clipped to
            // the head, so both alter its outline.
            const float below = full ? 6.0f : 2.6f, out = full ? 1.4f : 0.6f;
            Path beard = SymmetricBlob({{kMid, g.noseY + 2.4f},
                                        {kMid + 3.6f, g.noseY + 2.2f},
                                        {kMid + hw * 0.6f, g.noseY + 1.8f},
                                        {kMid + hw - 1.6f, 51.5f},
                                        {kMid + hw - 0.4f, 45.5f},
                                        {kMid + hw + out, 48},
                                        {kMid + hw + out * 0.8f, 55},
                                        {kMid + hw * 0.86f + out * 0.5f, c - 2.5f},
                                        {kMid + hw * 0.42f, c + below * 0.75f},
                                        {kMid, c + below}});
            Mask m = p_.Cover(beard);
            if (!full)
                m = Raster::Clip(m, Raster::Clip(p_.Cover(Ellipse({kMid, 52}, hw + out + 1, c - 52 + below)),
                                                 p_.Cover(beard)));
            // Darkens downwards, from 1.08 at y 50 to 0.94 at y 70.
            p_.Shade(m, [&](Vec2 u) { return Raster::Shade(hair, 1.08f - 0.14f * (u.y - 50) / 20); });
            MouthShape(); // the lips show through
            // Strands catching the light.
            for (int k = -2; k <= 2; ++k) {
                // Five strands spread evenly about the middle. At a half width of 16 they stand
                // 5.12 apart, and the outermost lean outwards by 0.6. Clipping to the beard trims
                // any end that would poke out.
                const float x = kMid + float(k) * hw * 0.32f;
                Path strand =
                    Stroke({{x, c - 4}, {x + 0.3f * float(k), c + below * 0.6f}}, 0.2f, 0.45f, 0.2f);
                p_.Fill(Raster::Clip(p_.Cover(strand), m), WithAlpha(Raster::Shade(hair, 1.35f), 0.35f));
            }
            break;
        }
        case Beard::Goatee: {
            Path chin = SymmetricBlob({{kMid, y + 2.6f},
                                       {kMid + 3.0f, y + 2.9f},
                                       {kMid + 4.0f, c - 2.5f},
                                       {kMid + 2.4f, c + 0.8f},
                                       {kMid, c + 1.4f}});
            p_.Fill(p_.Cover(chin), hair);
            // These strokes join the moustache's ends to the chin patch, closing the ring of hair
            // around the mouth.
            for (int side : {-1, 1})
                p_.Fill(Stroke({{kMid + float(side) * (w + 1.0f), y - 0.2f},
                                {kMid + float(side) * (w + 0.6f), y + 2.4f},
                                {kMid + float(side) * 3.4f, y + 3.4f}},
                               0.9f, 0.8f, 0.6f),
                        hair);
            // The hair overlaps the edges of the lips, so the mouth is painted again on top.
            MouthShape();
            break;
        }
        // Beard::Moustache lands here, needing nothing besides the shared call below.
        default:
            break;
        }
        Moustache();
    }

    void Moustache() {
        const Geometry& g = g_;
        const float y = g.mouthY, w = g.mouthW;
        const bool thick = f_.beard == Beard::Moustache;
        // How far below the mouth line the tips hang: lower when the moustache is worn alone.
        const float droop = thick ? 1.6f : 0.7f;
        Path m = SymmetricBlob({{kMid, y - 3.0f},
                                {kMid + 2.2f, y - 3.3f},
                                {kMid + w + 0.4f, y - 1.6f},
                                {kMid + w + 1.3f, y + droop},
                                {kMid + w, y - 0.1f},
                                {kMid + 2.0f, y - 0.9f},
                                {kMid, y - 0.75f}});
        // The factor is 1.12 at the top edge, y - 3, and falls by 0.1 per unit, reaching 0.66 at
        // the tips of the drooping style.
        p_.Shade(m, [&](Vec2 u) { return Raster::Shade(k_.hair, 1.12f - 0.1f * (u.y - y + 3)); });
    }

    // ---- What is worn on the face

    void Jewellery() {
        const Geometry& g = g_;
        if (f_.bindi) {
            const Color red = Unit(0x75) < 0.5f ? Hex(0xc8102e) : Hex(0x8e0f2c);
            const float r = f_.age == 2 ? 1.15f : 0.95f;
            // One draw picks the shape and another the colour, so either red can appear as a dot
            // or a tall drop. The height follows the brows.
            if (Unit(0x76) < 0.3f)
                p_.Fill(Ellipse({kMid, g.browY + 0.3f}, r * 0.72f, r * 1.35f), red);
            else
                p_.Fill(Circle({kMid, g.browY + 0.4f}, r), red);
        }
        if (f_.noseStud) {
            // Worn on one side only, the viewer's right, with its highlight set up and to the
            // left.
            p_.Fill(Circle({kMid + g.noseW + 0.1f, g.noseY - 0.8f}, 0.45f), kGoldThread);
            p_.Fill(Circle({kMid + g.noseW, g.noseY - 0.95f}, 0.18f), Hex(0xffffff));
        }
        if (f_.earrings) {
            // Drawn once, before the loop, so that both ears wear the same kind.
            const bool jhumka = Unit(0x77) < 0.5f;
            for (int side : {-1, 1}) {
                // Near the ear's lower tip, which Ears() puts at 52.6. Moving the ears means
                // moving this too.
                const Vec2 lobe{kMid + float(side) * (g.hw + 0.3f), 51.9f};
                if (jhumka) {
                    p_.Fill(Circle(lobe, 0.6f), kGoldThread);
                    Path bell;
                    bell.MoveTo({lobe.x - 1.5f, lobe.y + 3.4f})
                        .QuadTo({lobe.x - 1.3f, lobe.y + 0.9f}, {lobe.x, lobe.y + 0.9f})
                        .QuadTo({lobe.x + 1.3f, lobe.y + 0.9f}, {lobe.x + 1.5f, lobe.y + 3.4f})
                        .Close();
                    p_.Fill(bell, kGoldThread);
                    p_.Fill(Stroke({{lobe.x - 1.5f, lobe.y + 3.5f}, {lobe.x + 1.5f, lobe.y + 3.5f}}, 0.5f,
                                   0.5f, 0.5f),
                            Raster::Shade(kGoldThread, 0.7f));
                } else {
                    p_.Fill(Circle(lobe, 0.85f), kGoldThread);
                    p_.Fill(Circle({lobe.x - 0.25f, lobe.y - 0.25f}, 0.3f), Hex(0xfff3c4));
                }
            }
        }
    }

    void Spectacles() {
        if (f_.glasses == Glasses::None) return;
        const Geometry& g = g_;
        const Color frames[4] = {Hex(0x1d1b1a), Hex(0x5b3a22), Hex(0xb8913f), Hex(0x7a2e2e)};
        // A draw of 0.6 gives 2.4 and so frame 2. The remainder keeps the index in range even for
        // a draw of exactly 1, which wraps to 0.
        const Color frame = frames[int(Unit(0x78) * 4) % 4];
        const float y = g.eyeY + 0.1f, width = 0.75f;
        const bool round = f_.glasses == Glasses::Round;
        const float rx = round ? 4.3f : 4.7f, ry = round ? 4.1f : 3.5f;
        for (int side : {-1, 1}) {
            const float x = kMid + float(side) * g.eyeDx;
            Path lens, rim;
            if (round) {
                lens.Circle({x, y}, rx);
                rim.Ring({x, y}, rx, width);
            } else {
                lens.RoundRect({x - rx, y - ry, 2 * rx, 2 * ry}, 1.8f);
                // The frame's box is half a width larger than the lens on each side, so the rim
                // straddles the lens edge: with rx 4.7 it is 10.15 wide around a 9.4 lens.
                rim.Frame({x - rx - width / 2, y - ry - width / 2, 2 * rx + width, 2 * ry + width}, 2.1f,
                          width);
            }
            p_.Fill(lens, WithAlpha(Hex(0xffffff), 0.12f));
            const Mask glass = p_.Cover(lens);
            Path glint =
                Stroke({{x - rx * 0.6f, y + ry * 0.1f}, {x - rx * 0.1f, y - ry * 0.6f}}, 0.5f, 0.7f, 0.4f);
            p_.Fill(Raster::Clip(p_.Cover(glint), glass), WithAlpha(Hex(0xffffff), 0.35f));
            p_.Fill(rim, frame);
            // The arm runs from the lens's outer edge to just past the side of the head, so it
            // follows the head's varied width.
            p_.Fill(Stroke({{x + float(side) * rx, y - ry * 0.45f},
                            {kMid + float(side) * (g.hw + 0.1f), y - 0.4f}},
                           width, width * 0.9f, width * 0.8f),
                    frame);
        }
        // The bridge spans the gap between the lenses, which exists while eyeDx exceeds rx. The
        // closest eyes from GeometryOf are 5.9 out and the widest lens is 4.7, leaving at least
        // 2.4.
        p_.Fill(Stroke({{kMid - g.eyeDx + rx, y - 0.5f}, {kMid, y - 1.6f}, {kMid + g.eyeDx - rx, y - 0.5f}},
                       width, width * 0.85f, width),
                frame);
    }

    Painter& p_;
    const FaceArt::Features& f_;
    Geometry g_;
    Look k_;
    uint32_t seed_;
    // Holds no head shape until Head() has run.
    Mask head_;
};

} // namespace

// Lists the right half from crown to chin for SymmetricBlob to mirror. The widest point stays at y
// 44, the height Head() shades around, while the lower points follow the chin. The jaw setting
// moves one point: at hw 16 and jaw 0.8 it lies 12.8 out.
Path HeadOutline(const Geometry& g) {
    const float hw = g.hw, t = g.top, c = g.chin;
    return SymmetricBlob({{kMid, t},
                          {kMid + hw * 0.66f, t + 1.8f},
                          {kMid + hw * 0.97f, t + 9.5f},
                          {kMid + hw, 44},
                          {kMid + hw * 0.94f, 51.5f},
                          {kMid + hw * g.jaw, c - 6.3f},
                          {kMid + hw * 0.36f, c - 1.1f},
                          {kMid, c}});
}

// index is both the seed for the random traits and the source of the head's proportions, so the
// same features and index repeat the same portrait.
void DrawPortrait(Painter& p, const FaceArt::Features& f, int index) {
    Portrait(p, f, index).Draw();
}

} // namespace face_art
