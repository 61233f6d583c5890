#pragma once
// What the players' pictures are drawn with: a round picture 100 units across whose every shape is
// cut to the disc, smooth outlines through a few points, and tapered strokes.
#include <vector>

#include "game/art/FaceArt.h"
#include "game/art/ScoreDrawing.h"

namespace face_art {

using engine::Color;
using engine::PixelBuffer;
using engine::Vec2;
using Mask = Raster::Mask;
using Path = Raster::Path;

constexpr float kSize = 100; // drawing units across the picture
constexpr float kMid = kSize / 2;

class Painter {
public:
    // `zoom` enlarges the drawing about `about`; the disc stays the picture's own.
    explicit Painter(int pixels, float zoom = 1, Vec2 about = {kMid, kMid});
    float scale() const { return s_ * zoom_; } // pixels per drawing unit

    Mask Cover(const Path& path) const; // cut to the disc
    void Fill(const Path& path, Color c) { Fill(Cover(path), c); }
    void Fill(const Mask& m, Color c) { Raster::Paint(p_, m, c); }
    // shade(units) gives the colour of every covered pixel.
    template <class F>
    void Shade(const Mask& m, F shade) {
        Raster::PaintWith(p_, m, [&](int x, int y) { return score_art::Pack(shade(Units(x, y))); });
    }
    template <class F>
    void Shade(const Path& path, F shade) {
        Shade(Cover(path), shade);
    }
    // Softened over about `units`, for shadows and blush.
    Mask Soft(const Mask& m, float units) const;
    PixelBuffer Take() { return std::move(p_); }

private:
    Vec2 Units(int x, int y) const;
    PixelBuffer p_;
    float s_, zoom_;
    Vec2 about_;
    Raster::Xform toPixels_;
    Mask disc_;
};

// Mask arithmetic
Mask Minus(Mask m, const Mask& cut);            // m where `cut` does not cover
Mask Moved(const Mask& m, Vec2 units, float s); // shifted by whole pixels

// A smooth curve through the points (centripetal Catmull-Rom), as a polyline.
std::vector<Vec2> Spline(const std::vector<Vec2>& through, bool closed);
// The right half of a symmetric outline, from the top of the middle line round to its bottom,
// completed with its mirror image into one closed loop.
std::vector<Vec2> Symmetric(const std::vector<Vec2>& rightHalf);
Vec2 Mirror(Vec2 p);
std::vector<Vec2> Mirror(std::vector<Vec2> points);
// A closed smooth outline.
Path Blob(const std::vector<Vec2>& through);
Path SymmetricBlob(const std::vector<Vec2>& rightHalf);
// A stroke along a smooth curve, `start` wide at its first point, `middle` halfway, `end` at the
// last.
Path Stroke(const std::vector<Vec2>& through, float start, float middle, float end);

// Shapes, each a path of its own
Path Circle(Vec2 c, float r);
Path Ellipse(Vec2 c, float rx, float ry);
Path Turned(Vec2 c, float rx, float ry, float turn); // an ellipse turned by `turn` radians
Path Polyline(const std::vector<Vec2>& loop);        // a closed polygon

// How far apart two colours are: 0 the same, about 1.7 black from white.
float Distance(Color p, Color q);
// A number from 0 to 1 that stays with picture `seed` and stands for one of its choices.
float Chance(uint32_t seed, uint32_t salt);

// The two kinds of picture.
void DrawPortrait(Painter& p, const FaceArt::Features& f, int index);
void DrawAvatar(Painter& p, int avatar);

} // namespace face_art
