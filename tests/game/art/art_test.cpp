// The generated card faces, backs, tables and chips: sizes, face order, colours that tell the
// suits apart, clear corners, and the same pixels on every start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "game/art/CardArt.h"
#include "game/art/TableArt.h"

using engine::PixelBuffer;
using engine::SpritePtr;

namespace {

// Draws card faces, backs, tables, backgrounds and chips and judges them by their pixels. The
// helpers reach the buffer behind a sprite, split a pixel into channels and turn card units into
// pixel positions, so the same spot on a card can be probed at different densities. Ink predicates
// sort colours into loose classes for the tests of suits and pips, while whole buffers are
// compared where pictures must be identical or distinct.
enum Suit { Club = 1, Diamond, Heart, Spade };

struct Rgba {
    int r, g, b, a;
};

// Splits the packed value by its bytes in memory, red first and alpha last, rather than by shifts.
Rgba At(const PixelBuffer& p, int x, int y) {
    uint8_t c[4];
    uint32_t v = p.at(x, y);
    std::memcpy(c, &v, 4);
    return {c[0], c[1], c[2], c[3]};
}

// The reference points into the sprite's texture, so something must keep the sprite alive while it
// is used: the tests hold the face vector or a named SpritePtr, or finish with a temporary inside
// one expression.
const PixelBuffer& Pixels(const SpritePtr& s) {
    return s->texture->pixels();
}

// A point given in card units, at the picture's own density.
Rgba AtUnits(const PixelBuffer& p, float x, float y) {
    // Truncates to the pixel that holds the point: on a card 85 pixels wide, unit 85 of 170 gives
    // 42.5 and so pixel 42.
    return At(p, int(x * float(p.width) / CardArt::kCardWidth),
              int(y * float(p.height) / CardArt::kCardHeight));
}

using Ink = std::function<bool(Rgba)>;
// Red needs a red channel above 150 and black one below 70, so no pixel counts as both, and an
// edge pixel blended into pale paper, such as (200, 150, 150), counts as neither. Alpha plays no
// part: a clear pixel is judged by the colour stored under it.
const Ink kRed = [](Rgba c) { return c.r > 150 && c.g < 90 && c.b < 100; };
const Ink kBlack = [](Rgba c) { return c.r < 70 && c.g < 70 && c.b < 70; };
const Ink kGreen = [](Rgba c) { return c.g > c.r + 50 && c.g > c.b + 20; };
const Ink kBlue = [](Rgba c) { return c.b > c.r + 80 && c.b > c.g + 30; };

// Pixels of an ink inside a box of card units.
int Count(const PixelBuffer& p, const Ink& ink, float x0, float y0, float x1, float y1) {
    // The far edges are left out, so a box of the whole card, 0 to 170 by 0 to 238, ends on the
    // last pixel and never reads outside the picture.
    int n = 0;
    for (int y = int(y0 * float(p.height) / CardArt::kCardHeight);
         y < int(y1 * float(p.height) / CardArt::kCardHeight); ++y)
        for (int x = int(x0 * float(p.width) / CardArt::kCardWidth);
             x < int(x1 * float(p.width) / CardArt::kCardWidth); ++x)
            n += ink(At(p, x, y)) ? 1 : 0;
    return n;
}

// The corner index: rank over suit in the top-left.
int IndexInk(const PixelBuffer& p, const Ink& ink) {
    return Count(p, ink, 4, 6, 42, 80);
}

class ArtTest : public ::testing::Test {
protected:
    // Runs once after the suite's last test, not after each one, so the tests share what the text
    // renderer keeps in between.
    static void TearDownTestSuite() { engine::TextRenderer::Shutdown(); }
};

TEST_F(ArtTest, FaceIndexPutsTheAceLastInEachSuit) {
    struct Case {
        // The cases fit 13 places per suit, in Suit order, with the two first: the ten of hearts
        // is 2 * 13 + 8 = 34, and an ace takes place 12 of its suit, so spades end at 39 + 12 =
        // 51.
        int suit, rank, index;
    } cases[] = {{Club, 2, 0},     {Club, 13, 11},  {Club, 1, 12},
                 {Diamond, 2, 13}, {Heart, 10, 34}, {Spade, 1, 51}};
    for (const Case& c : cases)
        EXPECT_EQ(CardArt::FaceIndex(c.suit, c.rank), c.index) << c.suit << " " << c.rank;
}

TEST_F(ArtTest, ClassicSetInksEachSuitInItsColour) {
    auto faces = CardArt::FaceSet(0, 1);
    ASSERT_EQ(faces.size(), 52u);
    for (int suit = Club; suit <= Spade; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            const PixelBuffer& p = Pixels(faces[size_t(CardArt::FaceIndex(suit, rank))]);
            bool red = suit == Diamond || suit == Heart;
            SCOPED_TRACE(std::to_string(rank) + " of suit " + std::to_string(suit));
            // At this density the index box is 38 by 74 pixels, 2812 in all, so 40 asks for little
            // more than a thin mark, while the other ink must be wholly absent.
            EXPECT_GT(IndexInk(p, red ? kRed : kBlack), 40);
            EXPECT_EQ(IndexInk(p, red ? kBlack : kRed), 0);
            // Number cards carry no other colour at all; courts have coloured robes.
            if (rank <= 10) {
                EXPECT_EQ(Count(p, red ? kBlack : kRed, 0, 0, 170, 238), 0);
            }
        }
}

TEST_F(ArtTest, PipsFollowTheTraditionalLayout) {
    auto faces = CardArt::FaceSet(0, 1);
    // Only 3, 5 and 9 have a pip in the very middle; the Ace's big pip covers it too. The Two's
    // pips stand in the middle column, top and bottom.
    for (int rank = 1; rank <= 10; ++rank) {
        const PixelBuffer& p = Pixels(faces[size_t(CardArt::FaceIndex(Club, rank))]);
        bool middle = rank == 1 || rank == 3 || rank == 5 || rank == 9;
        // Compared as booleans, so the ranks without a middle pip must also be free of black
        // there.
        EXPECT_EQ(kBlack(AtUnits(p, 85, 119)), middle) << "rank " << rank;
    }
    const PixelBuffer& two = Pixels(faces[0]);
    EXPECT_TRUE(kBlack(AtUnits(two, 85, 46)));
    // The mirror of the probe above: 238 - 46 = 192, and the card's middle, 119, lies halfway
    // between them. The next probe, 27 units to the left, fails a two whose pips stand in side
    // columns.
    EXPECT_TRUE(kBlack(AtUnits(two, 85, 238 - 46)));
    EXPECT_FALSE(kBlack(AtUnits(two, 58, 46)));
}

TEST_F(ArtTest, FourColourSetTellsEverySuitApart) {
    auto faces = CardArt::FaceSet(1, 1);
    struct Case {
        int suit;
        const Ink& ink;
    } cases[] = {{Club, kGreen}, {Diamond, kBlue}, {Heart, kRed}, {Spade, kBlack}};
    for (const Case& c : cases)
        for (int rank : {1, 7, 12}) {
            const PixelBuffer& p = Pixels(faces[size_t(CardArt::FaceIndex(c.suit, rank))]);
            EXPECT_GT(IndexInk(p, c.ink), 40) << "suit " << c.suit << " rank " << rank;
            for (const Case& other : cases)
                if (other.suit != c.suit) {
                    // A dark green such as (0, 60, 0) matches both kGreen and kBlack, so the
                    // clubs' green needs a channel of 70 or more for the black count to stay 0.
                    EXPECT_EQ(IndexInk(p, other.ink), 0) << c.suit << " vs " << other.suit;
                }
        }
}

TEST_F(ArtTest, NightSetIsLightInkOnDarkPaper) {
    auto faces = CardArt::FaceSet(3, 1);
    const PixelBuffer& two = Pixels(faces[size_t(CardArt::FaceIndex(Spade, 2))]);
    // A two has no pip in the middle and one at height 46, so these points give paper and ink. The
    // sums below bound the mean channel, under 60 and over 200, whatever the hue.
    Rgba paper = AtUnits(two, 85, 119), ink = AtUnits(two, 85, 46);
    EXPECT_LT(paper.r + paper.g + paper.b, 3 * 60);
    EXPECT_GT(ink.r + ink.g + ink.b, 3 * 200);
}

TEST_F(ArtTest, PicturesFollowTheDensityWithClearCornersAndOpaqueMiddles) {
    // Sizing is shared by all designs, so the odd densities try the first set only.
    struct Case {
        float ppu;
        // Sizes round to the nearest pixel with halves going up: at 0.75, 170 gives 127.5 and so
        // 128, and 238 gives 178.5 and so 179.
        int width, height, sets;
    } cases[] = {{1, 170, 238, CardArt::kFaceSets},
                 {0.5f, 85, 119, CardArt::kFaceSets},
                 {2, 340, 476, 1},
                 {0.75f, 128, 179, 1}};
    // A failed ASSERT leaves only this lambda, so a picture of the wrong size is not probed
    // outside its bounds and the loops go on to the next one.
    auto check = [](const PixelBuffer& p, int w, int h, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(p.width, w);
        ASSERT_EQ(p.height, h);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(At(p, x, y).a, 0);
        EXPECT_EQ(At(p, w / 2, h / 2).a, 255);
        EXPECT_EQ(At(p, w / 2, 0).a, 255); // the border reaches the edge
    };
    for (const Case& c : cases) {
        for (int set = 0; set < c.sets; ++set) {
            auto faces = CardArt::FaceSet(set, c.ppu);
            // By the index order these are the two and queen of clubs, the ace of diamonds and the
            // ace of spades.
            for (int i : {0, 10, 25, 51})
                check(Pixels(faces[size_t(i)]), c.width, c.height,
                      "set " + std::to_string(set) + " face " + std::to_string(i) + " at " +
                          std::to_string(c.ppu));
        }
        for (int id = 0; id < CardArt::kBacks; ++id)
            check(Pixels(CardArt::Back(id, c.ppu)), c.width, c.height,
                  "back " + std::to_string(id) + " at " + std::to_string(c.ppu));
    }
}

TEST_F(ArtTest, EverySetAndBackIsDistinct) {
    std::set<std::vector<uint32_t>> backs;
    // Names of face sets and backs go into one set, so a name shared between the two kinds also
    // makes the final count fall short.
    std::set<std::string> names;
    for (int set = 0; set < CardArt::kFaceSets; ++set) {
        auto faces = CardArt::FaceSet(set, 0.5f);
        // Equal pictures collapse into one entry, so a size of 52 means no two cards of this
        // design match. Cards of different designs are not compared.
        std::set<std::vector<uint32_t>> distinct;
        for (const SpritePtr& f : faces)
            distinct.insert(Pixels(f).pixels);
        EXPECT_EQ(distinct.size(), 52u) << "set " << set;
        names.insert(CardArt::FaceSetName(set));
    }
    for (int id = 0; id < CardArt::kBacks; ++id) {
        backs.insert(Pixels(CardArt::Back(id, 0.5f)).pixels);
        names.insert(CardArt::BackName(id));
    }
    EXPECT_EQ(backs.size(), size_t(CardArt::kBacks));
    EXPECT_EQ(names.size(), size_t(CardArt::kFaceSets + CardArt::kBacks));
}

TEST_F(ArtTest, OutOfRangeIdsDrawTheFirstDesign) {
    auto first = CardArt::FaceSet(0, 0.5f);
    // The nearest ids outside the valid range, one on each side.
    for (int set : {-1, CardArt::kFaceSets}) {
        auto faces = CardArt::FaceSet(set, 0.5f);
        ASSERT_EQ(faces.size(), 52u);
        EXPECT_EQ(Pixels(faces[30]).pixels, Pixels(first[30]).pixels) << set;
        EXPECT_STREQ(CardArt::FaceSetName(set), CardArt::FaceSetName(0));
    }
    for (int id : {-1, CardArt::kBacks}) {
        EXPECT_EQ(Pixels(CardArt::Back(id, 0.5f)).pixels, Pixels(CardArt::Back(0, 0.5f)).pixels) << id;
        EXPECT_STREQ(CardArt::BackName(id), CardArt::BackName(0));
    }
    // Id 9 is out of range only while kTables is 9 or less; with more tables this needs a higher
    // id.
    EXPECT_EQ(Pixels(TableArt::Table(9, 0.5f)).pixels, Pixels(TableArt::Table(0, 0.5f)).pixels);
    EXPECT_EQ(Pixels(TableArt::Background(-3, 0.5f)).pixels, Pixels(TableArt::Background(0, 0.5f)).pixels);
}

TEST_F(ArtTest, SamePicturesOnEveryStart) {
    auto once = CardArt::FaceSet(5, 1); // the vintage paper has grain
    // Drops the text kept from the first drawing, so the second set has to render it again instead
    // of reusing it.
    engine::TextRenderer::ClearCache();
    auto again = CardArt::FaceSet(5, 1);
    for (size_t i = 0; i < once.size(); ++i)
        ASSERT_EQ(Pixels(once[i]).pixels, Pixels(again[i]).pixels) << i;
    EXPECT_EQ(Pixels(CardArt::Back(2, 1)).pixels, Pixels(CardArt::Back(2, 1)).pixels);
    EXPECT_EQ(Pixels(TableArt::Table(1, 1)).pixels, Pixels(TableArt::Table(1, 1)).pixels);
}

TEST_F(ArtTest, TablesBackgroundsAndChips) {
    const float ppu = 1;
    // Tables and backgrounds are sized through SoftScale and not by the density directly, so the
    // expected size must take the same path.
    const int w = int(std::lround(TableArt::kWidth * TableArt::SoftScale(ppu)));
    const int h = int(std::lround(TableArt::kHeight * TableArt::SoftScale(ppu)));
    std::set<std::vector<uint32_t>> tables, backgrounds;
    for (int id = 0; id < TableArt::kTables; ++id) {
        SpritePtr t = TableArt::Table(id, ppu);
        const PixelBuffer& p = Pixels(t);
        ASSERT_EQ(p.width, w);
        ASSERT_EQ(p.height, h);
        EXPECT_TRUE(t->texture->releaseAfterUpload);
        EXPECT_EQ(At(p, 0, 0).a, 0) << "the room shows round the table " << id;
        EXPECT_EQ(At(p, w / 2, h / 2).a, 255);
        tables.insert(p.pixels);
    }
    for (int id = 0; id < TableArt::kBackgrounds; ++id) {
        SpritePtr background = TableArt::Background(id, ppu);
        const PixelBuffer& p = Pixels(background);
        ASSERT_EQ(p.width, w);
        ASSERT_EQ(p.height, h);
        // Counts pixels short of full alpha, taken here from the top byte of the packed value. On
        // a little-endian machine that is the fourth byte in memory, the one At reads as alpha.
        int clear = 0;
        for (uint32_t px : p.pixels)
            clear += (px >> 24) != 255;
        EXPECT_EQ(clear, 0) << "background " << id;
        backgrounds.insert(p.pixels);
    }
    EXPECT_EQ(tables.size(), size_t(TableArt::kTables));
    EXPECT_EQ(backgrounds.size(), size_t(TableArt::kBackgrounds));

    // The array owns its sprites, so the first chip can be read again after the loop. The chip is
    // drawn at densities 1 and 2 and must double from 120 to 240 pixels.
    struct Case {
        SpritePtr sprite;
        int size;
    } round[] = {{TableArt::Chip(ppu), 120}, {TableArt::Chip(2), 240}, {TableArt::Pot(ppu), 200}};
    for (const Case& c : round) {
        const PixelBuffer& p = Pixels(c.sprite);
        ASSERT_EQ(p.width, c.size);
        ASSERT_EQ(p.height, c.size);
        EXPECT_EQ(At(p, 0, 0).a, 0);
        EXPECT_EQ(At(p, c.size / 2, c.size / 2).a, 255);
    }
    // The chip's middle is left pale for its label.
    Rgba middle = At(Pixels(round[0].sprite), 60, 60);
    EXPECT_GT(middle.r + middle.g + middle.b, 3 * 220);
}

} // namespace
