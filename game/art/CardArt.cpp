/*
 * Draws the 52 faces of a chosen design as sprites. A style row supplies the layout, paper, inks
 * and font; the painter renders the rank letters once in its constructor, then goes suit by suit,
 * copying a blank card for each rank and drawing first the middle and then the corner index on it.
 * Letters and suit shapes are kept as coverage masks without colour, so the same mask serves
 * different inks. Positions are written in reference units and multiplied by the pixel density
 * just before drawing.
 */
#include "game/art/CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/render/TextRenderer.h"
#include "game/art/CardBacks.h"
#include "game/art/CourtArt.h"
#include "game/art/Raster.h"
#include "game/art/SuitShapes.h"
#include "game/rules/CardValue.h"

using engine::Color;
using engine::PixelBuffer;
using engine::Vec2;
using Path = Raster::Path;

namespace {

// Layout numbers below are in these units, with the origin at the top left and y growing
// downwards, so the card's middle is (85, 119).
constexpr float W = CardArt::kCardWidth, H = CardArt::kCardHeight;
constexpr float kCorner = 11;
constexpr int kAce = 1;

// Splits 0xRRGGBB into bytes: 0xcf1b2b gives red 207, green 27, blue 43.
Color Hex(uint32_t rgb) {
    return Color::Rgba8(int(rgb >> 16) & 255, int(rgb >> 8) & 255, int(rgb) & 255);
}

// Decides the index size, whether the index is repeated upside down, and what stands in the middle
// of the card.
enum class Layout { Pips, LargeIndex, Minimal };
enum class Paper { Flat, Night, Vintage };

struct FaceStyle {
    const char* name;
    Layout layout;
    Paper paper;
    std::array<uint32_t, 4> paperBySuit; // Club, Diamond, Heart, Spade
    uint32_t border;
    // Same suit order as the paper colours; both are read at suit - 1.
    std::array<uint32_t, 4> ink;
    const char* font;
    // Only the Pips layout reads these, so the styles with other layouts leave them empty.
    std::array<uint32_t, 6> court; // panel, robe, robe, trim, line, medallion
};

// The position of a row is the set number callers pass, so reordering rows changes which design a
// number means. Raising kFaceSets without adding a row still compiles, but leaves a zeroed style
// with a null name.
const FaceStyle kStyles[CardArt::kFaceSets] = {
    {"Classic",
     Layout::Pips,
     Paper::Flat,
     {0xffffff, 0xffffff, 0xffffff, 0xffffff},
     0xa9aeb6,
     {0x1a1a1f, 0xcf1b2b, 0xcf1b2b, 0x1a1a1f},
     "Noto Sans",
     {0xfbf4e2, 0xc8202f, 0x1f4f9c, 0xe9b53c, 0x1a1a1f, 0xffffff}},
    {"Four Colour",
     Layout::Pips,
     Paper::Flat,
     {0xffffff, 0xffffff, 0xffffff, 0xffffff},
     0xa9aeb6,
     {0x178a3c, 0x1867c9, 0xcf1b2b, 0x1a1a1f},
     "Noto Sans",
     {0xfbf4e2, 0xc8202f, 0x1f4f9c, 0xe9b53c, 0x1a1a1f, 0xffffff}},
    {"Large Index",
     Layout::LargeIndex,
     Paper::Flat,
     {0xffffff, 0xffffff, 0xffffff, 0xffffff},
     0xa9aeb6,
     {0x1a1a1f, 0xcf1b2b, 0xcf1b2b, 0x1a1a1f},
     "Noto Sans",
     {}},
    {"Night",
     Layout::Pips,
     Paper::Night,
     {0x1b2130, 0x1b2130, 0x1b2130, 0x1b2130},
     0x47536e,
     {0xe6eaf2, 0xff6f7d, 0xff6f7d, 0xe6eaf2},
     "Noto Sans",
     {0x252e43, 0xb8434f, 0x41649f, 0xe2b85c, 0xaab4cc, 0x1b2130}},
    {"Minimal",
     Layout::Minimal,
     Paper::Flat,
     {0xfbfbfa, 0xfbfbfa, 0xfbfbfa, 0xfbfbfa},
     0xd3d6db,
     {0x262a33, 0xe23c4b, 0xe23c4b, 0x262a33},
     "Noto Sans",
     {}},
    {"Vintage",
     Layout::Pips,
     Paper::Vintage,
     {0xf2e6c9, 0xf2e6c9, 0xf2e6c9, 0xf2e6c9},
     0x8a6a45,
     {0x2b2119, 0x9c2f24, 0x9c2f24, 0x2b2119},
     "DejaVu Serif",
     {0xeddcb4, 0x9c2f24, 0x3d5a7a, 0xc29a45, 0x2b2119, 0xf6ecd3}},
    {"Pastel",
     Layout::Pips,
     Paper::Flat,
     {0xe3f2e6, 0xe2ecfa, 0xfce4e7, 0xeaecf0},
     0xb4bac4,
     {0x1d7a3e, 0x1f5fb8, 0xc92a3a, 0x2a2e38},
     "Noto Sans",
     {0xfffaf0, 0xc92a3a, 0x1f5fb8, 0xe0ad3a, 0x2a2e38, 0xffffff}},
};

const char* RankText(int rank) {
    // The empty first entry lets the rank be the index. The clamp keeps lookups off it: 0 reads as
    // "A" and 14 as "K".
    static const char* const texts[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return texts[std::clamp(rank, 1, 13)];
}

// ---- Letters: each drawn once per set by the text renderer and placed as a coverage mask

struct Glyph {
    Raster::Mask mask; // at the origin
    // Used to centre a letter vertically, because the mask's full height would also count a tail
    // such as the Q's.
    int cap = 0;       // rows of capital height, from the top of the ink
};

// Capital height over font size, from the ink of a "K"; fonts differ and may be stood in for.
float CapRatio(const std::string& font) {
    // Kept for the whole process: the fonts a family name finds do not change while it runs.
    static std::map<std::string, float> ratios;
    auto it = ratios.find(font);
    if (it != ratios.end()) return it->second;
    engine::TextStyle style;
    style.font = font;
    style.size = 100;
    style.bold = true;
    style.wrap = style.richText = false;
    Raster::Mask k = Raster::FromAlpha(engine::TextRenderer::Render("K", style, 300, 200));
    // At size 100 the ink rows give the ratio directly: 73 rows mean 0.73. If nothing was drawn,
    // 0.72 stands in, so MakeGlyph never divides by zero.
    float ratio = k.empty() ? 0.72f : float(k.height) / 100.0f;
    return ratios[font] = ratio;
}

// A bold glyph `capPixels` tall in capitals, squeezed across to `maxWidthPixels` if that is set.
Glyph MakeGlyph(const char* text, const std::string& font, float capPixels, float maxWidthPixels = 0) {
    float ratio = CapRatio(font);
    engine::TextStyle style;
    style.font = font;
    // Turns the wanted capital height into a font size: 35 pixels at a ratio of 0.7 ask for size
    // 50. Very low densities stop at size 4.
    style.size = std::max(4, int(std::lround(capPixels / ratio)));
    style.bold = true;
    style.wrap = style.richText = false;
    Glyph g;
    g.mask = Raster::FromAlpha(engine::TextRenderer::Render(text, style, style.size * 3, style.size * 2));
    // Drops the offset the ink had in the rendered box, so callers place the glyph by its own
    // top-left corner.
    g.mask.x = g.mask.y = 0;
    g.mask = Raster::Squeezed(g.mask, int(maxWidthPixels));
    // Worked out from the rounded size, not from capPixels, so it matches the letter really drawn,
    // also when the minimum size applied.
    g.cap = int(std::lround(float(style.size) * ratio));
    return g;
}

// ---- One face set

class FacePainter {
public:
    // Renders the letters before any card is painted. They don't depend on the suit, so one set of
    // glyphs serves all four.
    FacePainter(const FaceStyle& style, float ppu) : s_(style), ppu_(ppu) {
        w_ = CardArt::PixelWidth(ppu);
        h_ = CardArt::PixelHeight(ppu);
        const bool large = s_.layout == Layout::LargeIndex;
        indexCap_ = large ? 60 : 35;
        indexSuit_ = large ? 44 : 25;
        indexColumn_ = large ? 10 : 24; // left edge for the large index, centre otherwise
        indexTop_ = large ? 10 : 9;
        // Keeps the wide "10" in its column: 38 units centred on 24 span 5 to 43, and the large
        // index runs from 10 to 94 at most.
        float maxWidth = (large ? 84 : 38) * ppu;
        for (int rank = 1; rank <= 13; ++rank)
            ranks_[rank] = MakeGlyph(RankText(rank), s_.font, indexCap_ * ppu, maxWidth);
        float letterCap = s_.layout == Layout::Minimal ? 40 : 23;
        for (int rank = CourtArt::kJack; rank <= CourtArt::kKing; ++rank) {
            // Court letters are stored from slot 0, so each lookup must subtract kJack as well.
            letters_[rank - CourtArt::kJack] = MakeGlyph(RankText(rank), s_.font, letterCap * ppu);
            if (s_.layout == Layout::Minimal)
                small_[rank - CourtArt::kJack] = MakeGlyph(RankText(rank), s_.font, 30 * ppu);
        }
    }

    // The order of push_back is the face order callers index by: the Ace comes last in its suit,
    // so the Ace of Clubs is sprite 12 and the Two of Diamonds sprite 13.
    std::vector<engine::SpritePtr> Paint() {
        std::vector<engine::SpritePtr> faces;
        faces.reserve(52);
        PixelBuffer base;
        for (int suit = 1; suit <= 4; ++suit) {
            // Repaints the blank card only when the paper differs from the previous suit's. Most
            // styles paint it once, Pastel four times. The test for suit 1 must come first, since
            // the other side would index before the array.
            if (suit == 1 || s_.paperBySuit[size_t(suit - 1)] != s_.paperBySuit[size_t(suit - 2)])
                base = Base(suit);
            Stamps stamps = MakeStamps(suit);
            for (int rank : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, kAce}) {
                // A copy, so the blank stays unmarked for the next rank.
                PixelBuffer card = base;
                Centre(card, suit, rank, stamps);
                Index(card, suit, rank, stamps);
                // Gives names such as "face Classic 10H"; the suit letter is picked from the
                // string by suit - 1.
                std::string name = std::string("face ") + s_.name + " " + RankText(rank) + "CDHS"[suit - 1];
                faces.push_back(engine::Sprite::FromPixels(std::move(card), std::move(name)));
            }
        }
        return faces;
    }

private:
    // One suit's symbol at four sizes. In the LargeIndex and Minimal layouts, pip is the single
    // middle symbol of a number card, 64 or 86 units high instead of 27.
    struct Stamps {
        Raster::Stamp index, pip, ace, court;
    };

    Color Ink(int suit) const { return Hex(s_.ink[size_t(suit - 1)]); }
    Vec2 Px(Vec2 units) const { return units * ppu_; }
    float PipHeight() const { return 27; }
    float AceHeight(int suit) const {
        if (s_.layout == Layout::Minimal) return 118;
        if (s_.layout == Layout::LargeIndex) return 92;
        // The spade is larger because its Ace also gets a frame of rings in this layout.
        return suit == SuitShapes::kSpade ? 92 : 80;
    }

    Stamps MakeStamps(int suit) const {
        auto stamp = [&](float height) {
            return Raster::MakeStamp(SuitShapes::Outline(suit, {0, 0}, height), height * 0.55f, ppu_);
        };
        float centre = s_.layout == Layout::Minimal ? 86 : s_.layout == Layout::LargeIndex ? 64 : PipHeight();
        return {stamp(indexSuit_), stamp(centre), stamp(AceHeight(suit)),
                stamp(s_.layout == Layout::Minimal ? 104 : 13)};
    }

    // The blank card: paper inside a thin border, clear outside the rounded corners.
    PixelBuffer Base(int suit) const {
        Color border = Hex(s_.border);
        // Starts fully clear but in the border's colour, so blending at the rounded corners
        // doesn't pull in a foreign tint.
        PixelBuffer card(w_, h_, Color{border.r, border.g, border.b, 0}.packed());
        Raster::Xform units = Raster::Xform::Scale(ppu_);
        Raster::Paint(card, Raster::Fill(Path().RoundRect({0, 0, W, H}, kCorner), units, w_, h_), border);
        // The border never gets thinner than one pixel: at density 0.5 it is 2 units wide, at
        // density 2 it is 1.3 units, or 2.6 pixels.
        float edge = std::max(1.3f, 1.0f / ppu_);
        Raster::Mask inside = Raster::Fill(
            Path().RoundRect({edge, edge, W - 2 * edge, H - 2 * edge}, kCorner - edge), units, w_, h_);
        uint32_t paper = Hex(s_.paperBySuit[size_t(suit - 1)]).packed();
        switch (s_.paper) {
        case Paper::Flat:
            Raster::PaintWith(card, inside, [paper](int, int) { return paper; });
            break;
        case Paper::Night: {
            // A faint sheen from the top keeps a dark card from looking like a hole in the table.
            uint32_t top = Raster::Mix(paper, 0xffffffffu, 0.07f);
            // The sheen is strongest in the top row, at 7 per cent white, and fades evenly to
            // plain paper at the bottom.
            float hh = float(h_);
            Raster::PaintWith(card, inside,
                              [=](int, int y) { return Raster::Mix(top, paper, float(y) / hh); });
            break;
        }
        case Paper::Vintage: {
            uint32_t aged = Hex(0xc9a977).packed();
            float cx = float(w_) / 2, cy = float(h_) / 2, ppu = ppu_;
            Raster::PaintWith(card, inside, [=](int x, int y) {
                // Scales the position so that the middle is 0 and the card's edges are about 1 on
                // both axes, whatever the pixel size.
                float dx = (float(x) - cx) / cx, dy = (float(y) - cy) / cy;
                // Mixes fine and coarse noise. Dividing by the density keeps the grain the same
                // size on the card at any resolution.
                float grain = Raster::Noise(float(x) / (2.2f * ppu), float(y) / (2.2f * ppu), 7) * 0.5f +
                              Raster::Noise(float(x) / (14 * ppu), float(y) / (14 * ppu), 11) * 0.5f;
                // Ageing begins a little past halfway to the nearest edge. The ramp ends at 1.25,
                // beyond the edge, so the border doesn't reach the full 0.28.
                float t = 0.28f * Raster::Smooth(0.55f, 1.25f, std::max(std::fabs(dx), std::fabs(dy))) +
                          0.22f * grain;
                return Raster::Mix(paper, aged, t);
            });
            Raster::Paint(card,
                          Raster::Fill(Path().Frame({3.4f, 3.4f, W - 6.8f, H - 6.8f}, kCorner - 3.4f, 0.9f),
                                       units, w_, h_),
                          border);
            break;
        }
        }
        return card;
    }

    // Rank over suit in the top-left corner, and turned in the bottom-right where there is room.
    void Index(PixelBuffer& card, int suit, int rank, const Stamps& st) const {
        const Glyph& g = ranks_[rank];
        const bool large = s_.layout == Layout::LargeIndex;
        // indexColumn_ means two things: the large index starts at it, the others are centred on
        // it, so a glyph 30 pixels wide at density 1 starts at 24 - 15 = 9.
        float left = large ? indexColumn_ * ppu_ : indexColumn_ * ppu_ - float(g.mask.width) / 2;
        Raster::Mask placed =
            Raster::Moved(g.mask, int(std::lround(left)), int(std::lround(indexTop_ * ppu_)));
        // The gap clears the Queen's tail.
        float suitY = indexTop_ + indexCap_ * 1.2f + indexSuit_ / 2;
        // Place takes the symbol's centre. The large index adds half the symbol's width, so that
        // its left side lines up with the rank above.
        float suitX = large ? indexColumn_ + indexSuit_ * SuitShapes::WidthRatio(suit) / 2 : indexColumn_;
        Color ink = Ink(suit);
        Raster::Paint(card, placed, ink);
        Raster::Place(card, st.index, Px({suitX, suitY}), false, ink);
        // The large layout already has its middle symbol in the lower right, so there is no second
        // index.
        if (large) return;
        Raster::Paint(card, Raster::Rotated180(placed, w_, h_), ink);
        // Mirrors the centre through the middle of the card: (24, 63.5) becomes (146, 174.5).
        Raster::Place(card, st.index, Px({W - suitX, H - suitY}), true, ink);
    }

    void Centre(PixelBuffer& card, int suit, int rank, const Stamps& st) const {
        Color ink = Ink(suit);
        switch (s_.layout) {
        case Layout::Pips:
            // The Ace is rank 1, so it needs its own test; left to the last branch it would be
            // looked up as a number card.
            if (rank == kAce) {
                Raster::Place(card, st.ace, Px({W / 2, H / 2}), false, ink);
                // Two thin rings around the spade, 1.6 and 0.6 units wide. Each is an ellipse with
                // a slightly smaller one cut out of it.
                if (suit == SuitShapes::kSpade)
                    Raster::Paint(card,
                                  Raster::Fill(Path()
                                                   .Ellipse({W / 2, H / 2}, 51, 63)
                                                   .Ellipse({W / 2, H / 2}, 49.4f, 61.4f, true)
                                                   .Ellipse({W / 2, H / 2}, 47, 59)
                                                   .Ellipse({W / 2, H / 2}, 46.4f, 58.4f, true),
                                               Raster::Xform::Scale(ppu_), w_, h_),
                                  ink);
            } else if (rank >= CourtArt::kJack) {
                const Glyph& letter = letters_[rank - CourtArt::kJack];
                const auto& c = s_.court;
                // The colours are passed by position, so the order in FaceStyle::court must stay
                // as it is.
                CourtArt::Palette palette{Hex(c[0]), Hex(c[1]), Hex(c[2]), Hex(c[3]), Hex(c[4]), Hex(c[5])};
                CourtArt::Panel(card, ppu_, 44, 20, {rank, suit, ink, letter.mask, letter.cap, st.court},
                                palette);
            } else {
                // Pip positions are fractions of this box, which is centred on the card: (0.5,
                // 0.5) lands at (85, 119).
                const float x0 = 58, x1 = 112, y0 = 46, y1 = H - 46;
                for (const SuitShapes::Pip& p : SuitShapes::Layout(rank))
                    Raster::Place(card, st.pip, Px({x0 + (x1 - x0) * p.at.x, y0 + (y1 - y0) * p.at.y}),
                                  p.flipped, ink);
            }
            break;
        case Layout::LargeIndex:
            if (rank == kAce)
                Raster::Place(card, st.ace, Px({112, 170}), false, ink);
            else if (rank >= CourtArt::kJack)
                Raster::Paint(
                    card,
                    Raster::Fill(CourtArt::Emblem(rank, {116, 186}, 80), Raster::Xform::Scale(ppu_), w_, h_),
                    ink);
            else
                Raster::Place(card, st.pip, Px({122, 186}), false, ink);
            break;
        case Layout::Minimal:
            if (rank >= CourtArt::kJack) {
                // The letter is knocked out of the suit in the paper's colour, on the symbol's
                // visual middle; the narrow diamond takes a smaller one.
                const float lift[] = {-5, 0, -10, -6};
                // The symbol sits 4 units below the card's middle; the lift for its suit then
                // moves the letter up from this point, by 10 units for the heart and none for the
                // diamond.
                Vec2 c = Px({W / 2, H / 2 + 4});
                Raster::Place(card, st.court, c, false, ink);
                const Glyph& letter =
                    (suit == SuitShapes::kDiamond ? small_ : letters_)[rank - CourtArt::kJack];
                // Centred by capital height rather than mask height, so the Q's tail doesn't push
                // the letter up.
                Raster::Paint(card, letter.mask, Hex(s_.paperBySuit[size_t(suit - 1)]),
                              int(std::lround(c.x - float(letter.mask.width) / 2)),
                              int(std::lround(c.y + lift[suit - 1] * ppu_ - float(letter.cap) / 2)));
            } else {
                Raster::Place(card, rank == kAce ? st.ace : st.pip, Px({W / 2, H / 2}), false, ink);
            }
            break;
        }
    }

    // Held by reference, so the style must outlive the painter; the rows of kStyles last for the
    // whole run.
    const FaceStyle& s_;
    float ppu_;
    int w_ = 0, h_ = 0;
    float indexCap_, indexSuit_, indexColumn_, indexTop_;
    // Indexed by rank directly; slot 0 stays empty.
    std::array<Glyph, 14> ranks_;
    // small_ is filled only for the Minimal layout, the one that reads it.
    std::array<Glyph, 3> letters_, small_;
};

} // namespace

int CardArt::FaceIndex(int suit, int rank) {
    return CardValue::FaceIndex(suit, rank);
}

// Faces and backs both take their size from here and from PixelHeight, so they match to the pixel.
int CardArt::PixelWidth(float ppu) {
    return Raster::Pixels(kCardWidth, ppu);
}

int CardArt::PixelHeight(float ppu) {
    return Raster::Pixels(kCardHeight, ppu);
}

std::vector<engine::SpritePtr> CardArt::FaceSet(int set, float ppu) {
    if (set < 0 || set >= kFaceSets) set = 0;
    // Written as a negation so that NaN is caught along with zero and negative densities.
    if (!(ppu > 0)) ppu = 1;
    return FacePainter(kStyles[set], ppu).Paint();
}

engine::SpritePtr CardArt::Back(int id, float ppu) {
    if (id < 0 || id >= kBacks) id = 0;
    if (!(ppu > 0)) ppu = 1;
    return engine::Sprite::FromPixels(CardBacks::Draw(id, ppu), std::string("back ") + BackName(id));
}

const char* CardArt::FaceSetName(int set) {
    return kStyles[set < 0 || set >= kFaceSets ? 0 : set].name;
}

// The range is tested here because CardBacks::Name clamps instead: an id of 6 would read as the
// last design, while Back draws the first.
const char* CardArt::BackName(int id) {
    return CardBacks::Name(id < 0 || id >= kBacks ? 0 : id);
}
