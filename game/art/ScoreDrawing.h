#pragma once
// What the score board's pictures are drawn with: colour ramps, metals, a canvas in reference
// units, soft shadows, metal lettering, stars and ribbons.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "game/art/Raster.h"

namespace score_art {

using engine::Color;
using engine::PixelBuffer;
using engine::Rect;
using engine::Vec2;
using Mask = Raster::Mask;
using Path = Raster::Path;
using art::Hash;
using art::Hex;
using art::Lerp;
using art::Unit;

constexpr float kPi = 3.14159265f;

inline Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

inline uint32_t Pack(Color c) {
    return Raster::Pack(c.r, c.g, c.b, c.a);
}

// Raster::Smooth, inlined for the per-pixel loops.
inline float Step(float e0, float e1, float v) {
    float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

inline int Round(float v) {
    return int(std::lround(v));
}

// Pixels per unit to draw at: 1 for a density that makes no sense.
inline float Density(float ppu) {
    return ppu > 0 ? ppu : 1;
}

// ---- Gradients

struct Stop {
    float at; // 0..1
    Color c;
};

// Colour stops looked up from a table, since every shaded pixel asks for one.
class Gradient {
public:
    Gradient(std::initializer_list<Stop> stops);
    uint32_t operator()(float t) const { return lut_[std::clamp(int(t * 255 + 0.5f), 0, 255)]; }

private:
    uint32_t lut_[256];
};

// ---- Metals

struct Metal {
    Color deep, dark, mid, light, shine;
};

extern const Metal kGold, kSilver;

// Lit from the top left: 0 on the light side, 1 on the shadow side.
Gradient Lit(const Metal& m);
// A polished cylinder seen from the front, 0..1 across its width: a bright streak left of
// the middle and a reflected rim on the right.
Gradient Polished(const Metal& m);

// ---- A picture drawn in reference units

struct Canvas {
    PixelBuffer p;
    float s;

    Canvas(float w, float h, float ppu, Color clear)
        : p(Raster::Pixels(w, ppu), Raster::Pixels(h, ppu), clear.packed()), s(ppu) {}
    Vec2 Units(int x, int y) const { return {(float(x) + 0.5f) / s, (float(y) + 0.5f) / s}; }
    Mask Cover(const Path& path) const {
        return Raster::Fill(path, Raster::Xform::Scale(s), p.width, p.height);
    }
    void Fill(const Path& path, Color c) { Raster::Paint(p, Cover(path), c); }
    void Fill(const Mask& m, Color c, float dx = 0, float dy = 0) {
        Raster::Paint(p, m, c, Round(dx * s), Round(dy * s));
    }
    // shade(units) gives the packed colour of every covered pixel.
    template <class F>
    void Shade(const Mask& m, F shade) {
        Raster::PaintWith(p, m, [&](int x, int y) { return shade(Units(x, y)); });
    }
    template <class F>
    void Shade(const Path& path, F shade) {
        Shade(Cover(path), shade);
    }
};

// ---- Mask effects

// Grown by `radius` pixels all round, close enough to a true disc for letters and icons whose
// strokes are wider than that.
Mask Dilated(const Mask& m, float radius);
// Softened over about `radius` pixels.
Mask Blurred(const Mask& m, float radius);
// A soft shadow of `shape`, dropped by `drop` units.
void DropShadow(Canvas& c, const Path& shape, float drop, float soft, float alpha);

// ---- Lettering

// A bold word about `cap` pixels tall in capitals and at most `maxWidth` pixels wide, at the origin.
Mask Word(const char* text, const char* font, float cap, float maxWidth);

struct Letters {
    Color top, middle, bottom, outline;
    float outlineWidth, shadowDrop; // units
};

// A word centred on `centre` units: a soft shadow, a dark outline and a two-tone metal face.
void Lettering(Canvas& c, const Mask& word, Vec2 centre, const Letters& k);

// ---- Shapes

Path& Star(Path& p, Vec2 c, float outer, float inner, int points, float turn = 0);
// A four-pointed glint.
Path Sparkle(Vec2 c, float r);

// ---- Ribbons

struct RibbonColours {
    Color light, dark, fold, trim;
};

// A banner: the front band, with its two ends stepped down behind it and folded under.
struct Ribbon {
    Rect band;
    float drop, reach, tuck, notch; // how far the ends hang, stick out, hide and are cut in

    Path Ends() const;
    Path Silhouette() const;
    void Draw(Canvas& c, const RibbonColours& k) const;
};

} // namespace score_art
