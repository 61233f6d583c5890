/*
 * Builds the outlines of the four card suits as scalable paths and lists where the pips of a
 * number card go. An outline starts as a shape about one unit high around the origin, which a
 * single transform then scales to the wanted height and moves into place. The width ratios are
 * worked out by hand from the same shapes, so a change to an outline's width needs a matching
 * change there. Nothing is stored between calls.
 */
#include "game/art/SuitShapes.h"

using engine::Vec2;

namespace {

// The heart, drawn in a box 100 across and 90 down with its point at the bottom.
void Heart(Raster::Path& p, const Raster::Xform& x) {
    p.MoveTo(x({50, 90}))
        .CubicTo(x({20, 65}), x({0, 45}), x({0, 28}))
        .CubicTo(x({0, 12}), x({12, 0}), x({27, 0}))
        .CubicTo(x({38, 0}), x({47, 7}), x({50, 17}))
        .CubicTo(x({53, 7}), x({62, 0}), x({73, 0}))
        .CubicTo(x({88, 0}), x({100, 12}), x({100, 28}))
        .CubicTo(x({100, 45}), x({80, 65}), x({50, 90}))
        .Close();
}

// The flared foot shared by spade and club, from `top` down to the base line.
void Stem(Raster::Path& p, const Raster::Xform& x, float top) {
    p.MoveTo(x({-0.05f, top}))
        .QuadTo(x({-0.04f, 0.40f}), x({-0.21f, 0.5f}))
        .LineTo(x({0.21f, 0.5f}))
        .QuadTo(x({0.04f, 0.40f}), x({0.05f, top}))
        .Close();
}

} // namespace

// Width over height: a club reaches 0.255 + 0.235 = 0.49 to each side, hence 0.98. A suit that
// isn't listed counts as a spade, here and in Outline.
float SuitShapes::WidthRatio(int suit) {
    switch (suit) {
    case kClub:
        return 0.98f;
    case kDiamond:
        return 0.76f;
    case kHeart:
        return 1.04f;
    default:
        return 0.9f;
    }
}

Raster::Path SuitShapes::Outline(int suit, Vec2 c, float h) {
    Raster::Path p;
    // Unit shapes span -0.5..0.5 down; this places them.
    Raster::Xform unit = Raster::Xform::Scale(h, c);
    switch (suit) {
    case kClub:
        p.Circle(unit({0, -0.265f}), 0.235f * h)
            .Circle(unit({-0.255f, 0.085f}), 0.235f * h)
            .Circle(unit({0.255f, 0.085f}), 0.235f * h)
            .Circle(unit({0, 0.02f}), 0.14f * h);
        Stem(p, unit, 0.08f);
        break;
    case kDiamond:
        // The control points lie slightly inside the straight edges, so the sides curve inwards.
        p.MoveTo(unit({0, -0.5f}))
            .QuadTo(unit({0.17f, -0.22f}), unit({0.38f, 0}))
            .QuadTo(unit({0.17f, 0.22f}), unit({0, 0.5f}))
            .QuadTo(unit({-0.17f, 0.22f}), unit({-0.38f, 0}))
            .QuadTo(unit({-0.17f, -0.22f}), unit({0, -0.5f}))
            .Close();
        break;
    case kHeart:
        // Fits the 100 by 90 box to the unit shape first, x 50 landing on 0 and y 0..90 on
        // -0.5..0.5, and only then places it.
        Heart(p, Raster::Xform::Scale(1.0f / 96, 1.0f / 90, {-50.0f / 96, -0.5f}).Then(unit));
        break;
    default: {
        // An upturned heart makes the blade; it stops short of the base to leave room for the foot.
        float s = 0.8f / 90;
        // The negative y scale flips the heart: its point at 90 lands on -0.5 and its top on 0.3.
        Heart(p, Raster::Xform::Scale(s, -s, {-50 * s, 0.3f}).Then(unit));
        Stem(p, unit, 0.12f);
        break;
    }
    }
    return p;
}

// Positions are fractions of the pip area, 0 to 1 both ways. Ranks outside 2 to 10 give an empty
// list.
std::vector<SuitShapes::Pip> SuitShapes::Layout(int rank) {
    const float third = 1.0f / 3, sixth = 1.0f / 6;
    std::vector<Vec2> at;
    auto columns = [&](std::initializer_list<float> rows) {
        for (float y : rows)
            at.push_back({0, y}), at.push_back({1, y});
    };
    switch (rank) {
    case 2:
        at = {{0.5f, 0}, {0.5f, 1}};
        break;
    case 3:
        at = {{0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}};
        break;
    case 4:
        columns({0, 1});
        break;
    case 5:
        columns({0, 1});
        at.push_back({0.5f, 0.5f});
        break;
    case 6:
        columns({0, 0.5f, 1});
        break;
    case 7:
        columns({0, 0.5f, 1});
        at.push_back({0.5f, 0.25f});
        break;
    case 8:
        columns({0, 0.5f, 1});
        at.push_back({0.5f, 0.25f}), at.push_back({0.5f, 0.75f});
        break;
    case 9:
        columns({0, third, 2 * third, 1});
        at.push_back({0.5f, 0.5f});
        break;
    case 10:
        columns({0, third, 2 * third, 1});
        // A sixth is midway between the rows at 0 and a third.
        at.push_back({0.5f, sixth}), at.push_back({0.5f, 1 - sixth});
        break;
    default:
        break;
    }
    std::vector<Pip> pips;
    for (Vec2 p : at)
        pips.push_back({p, p.y > 0.5f});
    return pips;
}
