/*
 * Follows text from markup to pixels: tags become styled runs, runs are split by script, each
 * script gets a font face, and the renderer measures, breaks and draws the lines. Many expected
 * widths and line breaks are worked out with Measure inside the tests, so they follow the fonts'
 * real glyph widths, and drawn pictures are judged by where their ink lies. The renderer and font
 * library are used through static calls, so the fixture shuts the renderer down after each of its
 * tests. The parsing and script tests need no font and run without the fixture.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

const Color kRed = Color::Rgba8(255, 0, 0);
const Color kBase = Color::Rgba8(10, 20, 30);

// The defaults are those of text outside any tag: the label's own colour, not bold, and size 0 for
// no size tag.
TextRun Styled(std::string text, Color color = kBase, bool bold = false, int size = 0) {
    return {std::move(text), color, bold, size};
}

struct Rgba {
    uint8_t r, g, b, a;
};

// Copies the packed pixel byte by byte in memory order, so the order of Rgba's fields has to match
// the order in which the colour was packed.
Rgba At(const PixelBuffer& p, int x, int y) {
    Rgba c;
    uint32_t v = p.at(x, y);
    std::memcpy(&c, &v, 4);
    return c;
}

// Starts inside out, with the minimums at 2^30 and the maximums at -1, so the first pixel found
// replaces all four. A box that met no ink keeps maxX at -1, which is how empty() tells.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

// Bounds the pixels with alpha above 64, so the faintest edges of smoothed glyphs are left out.
// All four sides are inclusive: a single pixel at x 5 gives minX and maxX both 5.
Box InkBox(const PixelBuffer& p) {
    Box box;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (At(p, x, y).a > 64) {
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            }
    return box;
}

class LogLines {
public:
    LogLines() {
        // The sink holds this object's address, so a LogLines has to stay where it is until its
        // destructor takes the sink off. The line arrives as a view and is copied into the list to
        // outlive the call.
        Debug::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~LogLines() { Debug::setSink({}); }
    std::vector<std::string> warnings;
};

class TextTest : public ::testing::Test {
protected:
    // Drops the shared pictures, so no test is handed one that an earlier test had drawn.
    void TearDown() override { TextRenderer::Shutdown(); }
};

} // namespace

// ---- Rich text

TEST(RichTextTest, ColorTagMakesThreeRuns) {
    auto runs =
        ParseRichText("If You Leave Now You Will Lost Your <color=red>500</color> Boot Chips !", kBase);
    // The spaces beside the tags stay with the outer runs: only the tags themselves are taken out.
    std::vector<TextRun> expected{Styled("If You Leave Now You Will Lost Your "), Styled("500", kRed),
                                  Styled(" Boot Chips !")};
    EXPECT_EQ(runs, expected);
}

// A tag that is unknown, has a bad value or closes nothing stays in the text, joined with its
// neighbours into one run. Colour, bold and size are tracked apart: in
// <color=green><b>x</color>y</b> the colour ends while bold goes on, so y is bold in the base
// colour. Closing an inner tag brings back the outer value, as red returns after lime.
TEST(RichTextTest, TagsNestAndBadTagsStayLiteral) {
    // The named green is the half-bright 0,128,0; full green has to be asked for as #00FF00 or
    // lime.
    const Color green = Color::Rgba8(0, 128, 0), lime = Color::Rgba8(0, 255, 0);
    struct Case {
        const char* input;
        std::vector<TextRun> runs;
    } cases[] = {
        {"<color=red>a<color=#00FF00>b</color>c</color>d",
         {Styled("a", kRed), Styled("b", lime), Styled("c", kRed), Styled("d")}},
        {"<color=#ff000080>x", {Styled("x", Color::Rgba8(255, 0, 0, 128))}},
        {"<color=green><b>x</color>y</b>", {Styled("x", green, true), Styled("y", kBase, true)}},
        {"<size=20>s<size=50>t</size></size>u",
         {Styled("s", kBase, false, 20), Styled("t", kBase, false, 50), Styled("u")}},
        {"<color=\"red\">q</color>", {Styled("q", kRed)}},
        {"<color=red></color>", {}},
        {"<color=reddish>x</color>", {Styled("<color=reddish>x</color>")}},
        {"</b>x</color></size>", {Styled("</b>x</color></size>")}},
        {"<color=#12345>x <color=#GG0000>y", {Styled("<color=#12345>x <color=#GG0000>y")}},
        {"<size=0>a<size=big>b<i>c</i>", {Styled("<size=0>a<size=big>b<i>c</i>")}},
        {"a < b > c <color=red", {Styled("a < b > c <color=red")}},
        {"<<b>x</b>>", {Styled("<"), Styled("x", kBase, true), Styled(">")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.input, kBase), c.runs) << c.input;
}

// The tag supplies red at full alpha and the label is half faded, so the run comes out at 0.5.
// Taking the tag's alpha alone would leave coloured words solid while the rest of the label fades.
TEST(RichTextTest, TagColourKeepsTheLabelsFade) {
    auto runs = ParseRichText("<color=red>x</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 0.5f}));
}

// ---- Scripts

TEST(ScriptTest, SplitsByScriptWithSpacesInsideTheirRun) {
    using S = Script;
    // Spaces, digits and brackets join a neighbouring letter run, so "(खेलें) 500" is one
    // Devanagari run. After a symbol only the space stays with it: the 10 and the comma start a
    // Latin run. Joiners, variation selectors and combining accents stay with the character they
    // modify, and a danda is Devanagari even right after Latin letters.
    struct Case {
        const char* text;
        std::vector<std::pair<S, std::string>> runs;
    } cases[] = {
        {"Velmora वेल्मोरा વેલ્મોરા ♠",
         {{S::Latin, "Velmora "}, {S::Devanagari, "वेल्मोरा "}, {S::Gujarati, "વેલ્મોરા "}, {S::Symbols, "♠"}}},
        {"जिन रम्मी खेलें", {{S::Devanagari, "जिन रम्मी खेलें"}}},
        {"(खेलें) 500", {{S::Devanagari, "(खेलें) 500"}}},
        {"Win 500 ♥ 10", {{S::Latin, "Win 500 "}, {S::Symbols, "♥ "}, {S::Latin, "10"}}},
        {"♠, Play", {{S::Symbols, "♠"}, {S::Latin, ", Play"}}},
        {"❤\uFE0F ok", {{S::Symbols, "❤\uFE0F "}, {S::Latin, "ok"}}},
        {"क्\u200Dष", {{S::Devanagari, "क्\u200Dष"}}},
        {"नमस्ते। Hi।", {{S::Devanagari, "नमस्ते। "}, {S::Latin, "Hi"}, {S::Devanagari, "।"}}},
        {"e\u0301 ₹5", {{S::Latin, "e\u0301 ₹5"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<S, std::string>> got;
        for (const ScriptRun& run : SplitScripts(c.text))
            got.emplace_back(run.script, std::string(run.text));
        EXPECT_EQ(got, c.runs) << c.text;
    }
}

TEST(ScriptTest, Utf8AndSyllableBoundaries) {
    // Malformed input gives U+FFFD and moves on by one byte, so the next good character is still
    // found: after the byte FF the A can be read. The bad cases are a stray byte, a sequence cut
    // short, an overlong zero and a surrogate. A good character moves on by its full length, three
    // bytes for ज.
    struct Decode {
        std::string bytes;
        char32_t first;
        size_t advance;
    } decodes[] = {
        {"A", U'A', 1},
        {"ज", 0x091C, 3},
        {"♠", 0x2660, 3},
        {"\xF0\x9F\x82\xA1", 0x1F0A1, 4},
        {"\xFF"
         "A",
         0xFFFD, 1},
        {"\xE0\xA4", 0xFFFD, 1},
        {"\xC0\x80", 0xFFFD, 1},
        {"\xED\xA0\x80", 0xFFFD, 1},
    };
    for (const Decode& d : decodes) {
        // pos is both the place to read and the result: DecodeUtf8 moves it past what it consumed.
        size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(d.bytes, pos), d.first) << d.bytes;
        EXPECT_EQ(pos, d.advance) << d.bytes;
    }
    // The arguments are the code points on either side of a possible cut, and true means the text
    // may be parted there.
    EXPECT_TRUE(IsClusterBoundary(U'a', U'b'));
    EXPECT_TRUE(IsClusterBoundary(0x0928, 0x091C));  // न|ज
    EXPECT_FALSE(IsClusterBoundary(0x091C, 0x093F)); // ज|ि: the vowel sign belongs to its consonant
    EXPECT_FALSE(IsClusterBoundary(0x0938, 0x094D)); // स|्
    EXPECT_FALSE(IsClusterBoundary(0x094D, 0x0924)); // ्|त: a conjunct
    EXPECT_FALSE(IsClusterBoundary(U'e', 0x0301));
}

// ---- Fonts

TEST_F(TextTest, EachScriptHasItsFamily) {
    struct Case {
        Script script;
        bool bold;
        std::vector<std::string> files; // any of these
        // False in each case, the bold ones included: those have a real bold file, so no regular
        // face is thickened to stand in for it.
        bool synthetic;
    } cases[] = {
        {Script::Latin, false, {"NotoSans-Regular.ttf"}, false},
        {Script::Latin, true, {"NotoSans-Bold.ttf"}, false},
        {Script::Devanagari, false, {"NotoSansDevanagari-Regular.ttf"}, false},
        {Script::Devanagari, true, {"NotoSansDevanagari-Bold.ttf"}, false},
        {Script::Gujarati, false, {"NotoSansGujarati-Regular.ttf"}, false},
        {Script::Symbols, false, {"NotoSansSymbols2-Regular.ttf", "DejaVuSans.ttf"}, false},
    };
    for (const Case& c : cases) {
        FontFace face = FontLibrary::FaceFor(c.script, "Noto Sans", c.bold);
        // Only the file name is compared, as the folder may differ between machines. With no slash
        // find_last_of gives npos, and adding 1 wraps it to 0, so a bare name is kept whole.
        std::string file = face.file.substr(face.file.find_last_of('/') + 1);
        EXPECT_NE(std::find(c.files.begin(), c.files.end(), file), c.files.end()) << face.file;
        EXPECT_EQ(face.syntheticBold, c.synthetic) << face.file;
    }
}

// A Hindi or Gujarati text is set in its script's family, which has no Latin letters: the coin
// sign, card ranks and names in it come from Noto Sans, drawn exactly as in a Latin text.
TEST_F(TextTest, ATextSetInAnIndicFamilyDrawsItsLatinRunsInNotoSans) {
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    } cases[] = {
        {"Noto Sans Devanagari", false, "NotoSans-Regular.ttf"},
        {"Noto Sans Devanagari", true, "NotoSans-Bold.ttf"},
        {"Noto Sans Gujarati", false, "NotoSans-Regular.ttf"},
        {"Noto Sans Gujarati", true, "NotoSans-Bold.ttf"},
    };
    for (const Case& c : cases) {
        FontFace face = FontLibrary::FaceFor(Script::Latin, c.family, c.bold);
        EXPECT_EQ(face.file.substr(face.file.find_last_of('/') + 1), c.file) << c.family;
    }
    EXPECT_NE(FontLibrary::FaceFor(Script::Devanagari, "Noto Sans Devanagari", false).file.find("Devanagari"),
              std::string::npos)
        << "the script's own runs keep their face";

    // The two styles differ in nothing but the family, so any differing pixel comes from the
    // choice of font.
    TextStyle latin, indic;
    latin.size = indic.size = 40;
    indic.font = "Noto Sans Devanagari";
    for (const char* text : {"$ 1000", "Q-K-A", "Velmora"}) {
        PixelBuffer a = TextRenderer::Render(text, latin, 400, 60, 1);
        PixelBuffer b = TextRenderer::Render(text, indic, 400, 60, 1);
        // Two blank pictures would also be equal, so one of them has to show ink before the
        // comparison means anything.
        EXPECT_TRUE(std::any_of(a.pixels.begin(), a.pixels.end(), [](uint32_t p) { return p != 0; })) << text;
        EXPECT_TRUE(a.pixels == b.pixels) << text;
    }
}

TEST_F(TextTest, DevanagariIsShapedAsDevanagari) {
    TTF_Font* font = FontLibrary::Get(Script::Devanagari, "Noto Sans", false, 36);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Noto Sans Devanagari");
    // Without the script HarfBuzz forms no conjuncts: the virama shows and the word grows.
    int shaped = 0, plain = 0, h = 0;
    TTF_SizeUTF8(font, "नमस्ते", &shaped, &h);
    // Zzzz is the standard code for an unknown script. It is set on the very font just measured,
    // so the two widths differ by shaping alone.
    TTF_SetFontScriptName(font, "Zzzz");
    TTF_SizeUTF8(font, "नमस्ते", &plain, &h);
    EXPECT_LT(shaped, plain);
    // Get sets the script again on a font that another run left unset.
    font = FontLibrary::Get(Script::Devanagari, "Noto Sans", false, 36);
    int again = 0;
    TTF_SizeUTF8(font, "नमस्ते", &again, &h);
    EXPECT_EQ(again, shaped);
}

// The two texts differ, so the second picture has to be drawn as well, and the single warning
// shows that the missing family is reported once and not for each picture. The log is opened first
// to catch the first lookup.
TEST_F(TextTest, MissingFamilyWarnsOnceAndStillRenders) {
    LogLines log;
    TextStyle style;
    style.font = "Velmora No Such Family";
    PixelBuffer first = TextRenderer::Render("Play now", style, 300, 60, 1);
    PixelBuffer second = TextRenderer::Render("Play later", style, 300, 60, 1);
    EXPECT_EQ(log.warnings, std::vector<std::string>{"font not found: Velmora No Such Family"});
    EXPECT_FALSE(InkBox(first).empty());
    EXPECT_FALSE(InkBox(second).empty());
}

// ---- Rendering

TEST_F(TextTest, PictureCoversTheBoxAtTheScale) {
    TextStyle style;
    // The picture's size is the box times the scale, brought to whole pixels without dropping a
    // half: 101 x 1.5 is 151.5 and gives 152, and 33 x 1.5 is 49.5 and gives 50.
    struct Case {
        int w, h;
        float scale;
        int pw, ph;
    } cases[] = {{300, 60, 1, 300, 60},
                 {300, 60, 2, 600, 120},
                 {1920, 1080, 2 / 3.0f, 1280, 720},
                 {101, 33, 1.5f, 152, 50}};
    for (const Case& c : cases) {
        PixelBuffer p = TextRenderer::Render("Gin!", style, c.w, c.h, c.scale);
        EXPECT_EQ(p.width, c.pw) << c.w << "x" << c.h << " @" << c.scale;
        EXPECT_EQ(p.height, c.ph) << c.w << "x" << c.h << " @" << c.scale;
    }
    // Nothing to draw gives an empty picture, not a clear one of the box's size, and empty text
    // measures zero in height too, not one line.
    EXPECT_TRUE(TextRenderer::Render("", style, 300, 60, 1).empty());
    EXPECT_TRUE(TextRenderer::Render("Gin", style, 0, 60, 1).empty());
    EXPECT_EQ(TextRenderer::Measure("", style), (Vec2{0, 0}));
}

TEST_F(TextTest, ColouredRunIsDrawnInItsColourWhereItStands) {
    TextStyle style;
    style.size = 24;
    const char* text = "If You Leave Now You Will Lost Your <color=red>500</color> Boot Chips !";
    // The space at the end has to count in this width, as the red digits start after it. At scale
    // 1 a measured unit is one pixel, so it compares directly with x.
    float before = TextRenderer::Measure("If You Leave Now You Will Lost Your ", style).x;
    float width = TextRenderer::Measure("500", style).x;
    PixelBuffer p = TextRenderer::Render(text, style, 1000, 40, 1);
    int red = 0, white = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Rgba c = At(p, x, y);
            // Thinly covered edge pixels are passed over, so only solid ink is sorted into red and
            // white.
            if (c.a < 128) continue;
            if (c.r > 200 && c.g < 60 && c.b < 60) {
                ++red;
                EXPECT_GE(x, before - 2);
                EXPECT_LE(x, before + width + 2);
            } else if (c.r > 200 && c.g > 200 && c.b > 200 && (x < before || x > before + width)) {
                ++white;
            }
        }
    // The position checks above run only where red is found, so a picture with no red would pass
    // them; these counts rule that out.
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 200);
}

TEST_F(TextTest, SameTextGivesTheSamePixels) {
    TextStyle style;
    const char* text = "Velmora वेल्मोरा વેલ્મોરા ♠ <color=orange>जिन रम्मी</color>";
    auto cached = TextRenderer::RenderShared(text, style, 700, 120, 1.5f);
    EXPECT_EQ(TextRenderer::RenderShared(text, style, 700, 120, 1.5f), cached);
    // The first picture is still held here, so the next one cannot be given its address: a
    // different pointer does mean it was drawn anew.
    TextRenderer::Shutdown();
    auto fresh = TextRenderer::RenderShared(text, style, 700, 120, 1.5f);
    EXPECT_NE(fresh, cached);
    EXPECT_EQ(fresh->pixels, cached->pixels);
    EXPECT_FALSE(InkBox(*fresh).empty());
}

TEST_F(TextTest, LinesBreakAtSpacesToFitAndAtNewlines) {
    TextStyle style;
    const float line = TextRenderer::Measure("Gin", style).y;
    const std::string sentence = "Knock when your deadwood is ten points or less";
    // A width of 0 sets no limit, so only newlines break the text, and the blank line in
    // "one\ntwo\n\nfour" counts as the third of four. With wrap off the width is ignored. Wrapped
    // cases give a range of lines, as the exact number depends on the glyph widths.
    struct Case {
        std::string text;
        float maxWidth;
        bool wrap;
        int minLines, maxLines;
    } cases[] = {
        {sentence, 0, true, 1, 1},
        {sentence, 300, false, 1, 1},
        {sentence, 300, true, 3, 5},
        {sentence, 10000, true, 1, 1},
        {"one\ntwo\n\nfour", 0, true, 4, 4},
        {"Unbreakablewordthatgoesonandon", 150, true, 2, 6},
        {"जिन रम्मी खेलें जिन रम्मी खेलें", 200, true, 2, 3},
    };
    for (const Case& c : cases) {
        style.wrap = c.wrap;
        Vec2 size = TextRenderer::Measure(c.text, style, c.maxWidth);
        // Divides the height by that of one line and rounds to the nearest, so a small fraction in
        // either does not change the count.
        int lines = int(size.y / line + 0.5f);
        EXPECT_GE(lines, c.minLines) << c.text << " in " << c.maxWidth;
        EXPECT_LE(lines, c.maxLines) << c.text << " in " << c.maxWidth;
        // Only wrapped text promises to keep within the width; an unwrapped line may run past it.
        if (c.wrap && c.maxWidth > 0) {
            EXPECT_LE(size.x, c.maxWidth) << c.text;
        }
    }
    style.wrap = true;
    PixelBuffer wide = TextRenderer::Render(sentence, style, 1200, 400, 1);
    PixelBuffer narrow = TextRenderer::Render(sentence, style, 300, 400, 1);
    Box w = InkBox(wide), n = InkBox(narrow);
    // The cases above ask for at least three lines at 300, so the ink has to stand more than twice
    // as tall as that of the wide picture.
    EXPECT_GT(n.maxY - n.minY, 2 * (w.maxY - w.minY));
    EXPECT_LT(n.maxX, 300);
}

TEST_F(TextTest, WrappingAgreesWithMeasureAtAnyScale) {
    TextStyle style;
    const std::string text = "Knock when your deadwood is ten points or less, gin when it is none";
    Vec2 size = TextRenderer::Measure(text, style, 320);
    for (float scale : {1.0f, 1.37f, 2.0f}) {
        // maxY is the last inked row, so one is added to get the bottom edge, and dividing by the
        // scale brings it back to Measure's units. A line broken elsewhere at some scale could add
        // or drop a line and move that edge by a line's height. The box is 1000 tall to leave room
        // for all of them.
        Box box = InkBox(TextRenderer::Render(text, style, 320, 1000, scale));
        EXPECT_NEAR((box.maxY + 1) / scale, size.y, 16) << scale; // last line's descent is mostly empty
    }
}

// Glyphs hinted at a window's pixel size run a little wider than the scale says: a line as wide
// as its box at scale 1 is still drawn whole, never cut at the box's right edge.
TEST_F(TextTest, ALineThatFillsItsBoxIsNotCutAtAnotherScale) {
    TextStyle style;
    const char* lines[] = {
        "Arrange your cards into melds and leave as few points outside them as you can. A",
        "meld only as a whole: a run inside a larger group counts for nothing. Your deadwood",
        "Each player is dealt ten cards, and one card is turned up to start the discard pile. The",
        "<color=#F2C654>Gin</color> and <b>big gin</b> end the round at once",
    };
    for (const char* line : lines) {
        // Rounded up to the narrowest whole box that holds the line, which leaves less than one
        // unit to spare.
        int box = int(std::ceil(TextRenderer::Measure(line, style).x));
        ASSERT_EQ(TextRenderer::Lines(line, style, float(box)).size(), 1u) << line;
        for (float scale : {0.5f, 2.0f / 3, 0.75f, 4.0f / 3, 2.0f}) {
            PixelBuffer p = TextRenderer::Render(line, style, box, 60, scale);
            // Counts even the faintest pixels in the last column, unlike InkBox, because a glyph
            // cut by the edge would leave some ink there.
            int edge = 0;
            for (int y = 0; y < p.height; ++y)
                edge += At(p, p.width - 1, y).a > 0;
            EXPECT_EQ(edge, 0) << "@" << scale << ": " << line;
            EXPECT_FALSE(InkBox(p).empty()) << "@" << scale << ": " << line;
        }
    }
}

std::string Repeat(const std::string& unit, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

// A word too long for the box is cut where each line is full. Every unit below is one
// syllable and the word repeats it, so each line takes as many units as fit on one line by
// themselves, and the last line what is left.
TEST_F(TextTest, ALongWordIsCutWhereEachLineIsFull) {
    TextStyle style;
    style.size = 34;
    // Adds one unit at a time and measures the whole string, since a line's width need not be one
    // unit's width times their number. Each case's width has to hold at least one unit, or the
    // countdown below would not advance.
    auto fitting = [&](const std::string& unit, float maxWidth) {
        int n = 0;
        while (TextRenderer::Measure(Repeat(unit, n + 1), style).x <= maxWidth)
            ++n;
        return n;
    };
    struct Case {
        std::string before; // words ahead of the long one, on their own line
        std::string unit;
        int count;
        float maxWidth;
    } cases[] = {
        {"", "W", 3000, 230}, // a name in the seat's label
        {"", "m", 401, 100},
        {"", "\u0915\u094D\u0937", 300, 200}, // क्ष: the virama and the ष stay with their क
        {"Hi", "W", 500, 230},
    };
    for (const Case& c : cases) {
        int perLine = fitting(c.unit, c.maxWidth);
        std::vector<std::string> expected;
        if (!c.before.empty()) expected.push_back(c.before);
        // Full lines first, then the rest: 10 units at 4 a line would give 4, 4 and 2.
        for (int left = c.count; left > 0; left -= perLine)
            expected.push_back(Repeat(c.unit, std::min(left, perLine)));
        // The space after "Hi" appears in neither expected line: a break uses it up. The long word
        // starts on a new line and does not fill the room left beside "Hi".
        std::string text = (c.before.empty() ? "" : c.before + " ") + Repeat(c.unit, c.count);
        EXPECT_EQ(TextRenderer::Lines(text, style, c.maxWidth), expected)
            << c.count << " x " << c.unit << " in " << c.maxWidth << " (" << perLine << " a line)";
    }
}

// Words that fit go on the line while the line with them fits, measured as one line.
TEST_F(TextTest, WordsFillEachLineGreedily) {
    TextStyle style;
    for (float maxWidth : {200.0f, 300.0f, 520.0f}) { // each word fits alone
        const char* words[] = {"Knock", "when",  "your", "deadwood", "is", "ten", "points",
                               "or",    "less,", "gin",  "when",     "it", "is",  "none"};
        std::vector<std::string> expected{words[0]};
        std::string text = words[0];
        for (size_t i = 1; i < std::size(words); ++i) {
            text += std::string(" ") + words[i];
            // The joined line is measured as one string, not as a sum of word widths. When it is
            // too wide the word opens a new line and the space between them is dropped.
            std::string longer = expected.back() + " " + words[i];
            if (TextRenderer::Measure(longer, style).x <= maxWidth)
                expected.back() = longer;
            else
                expected.push_back(words[i]);
        }
        EXPECT_EQ(TextRenderer::Lines(text, style, maxWidth), expected) << maxWidth;
    }
}

TEST_F(TextTest, MeasuredBoxHoldsAllTheInk) {
    // Counts the pixels that are not fully clear. The count does not depend on where the text
    // lies, so pictures of different sizes can be compared, and ink cut off by the tight box shows
    // as a lower count.
    auto ink = [](const PixelBuffer& p) {
        return std::count_if(p.pixels.begin(), p.pixels.end(), [](uint32_t v) { return v != 0; });
    };
    TextStyle style; // centred both ways, so the bigger box has a margin on every side
    style.horizontal = TextStyle::Horizontal::Center;
    style.vertical = TextStyle::Vertical::Middle;
    for (const char* text : {"Gin gyp", "कृ कु रू", "જુ જૂ", "♠ 500 ♥", "<size=60>Big</size> small\nकृ"}) {
        Vec2 size = TextRenderer::Measure(text, style);
        // The other box is larger by 50, an even number, so centring moves the text by 25 whole
        // pixels and its glyphs are smoothed the same way.
        int w = int(std::ceil(size.x)), h = int(std::ceil(size.y));
        EXPECT_EQ(ink(TextRenderer::Render(text, style, w, h, 1)),
                  ink(TextRenderer::Render(text, style, w + 50, h + 50, 1)))
            << text;
    }
    // A suit's font has a tall line box around a small glyph; the line keeps its height.
    EXPECT_EQ(TextRenderer::Measure("Gin ♠", style).y, TextRenderer::Measure("Gin", style).y);
}

TEST_F(TextTest, AlignsInsideTheBox) {
    using H = TextStyle::Horizontal;
    using V = TextStyle::Vertical;
    struct Case {
        H h;
        V v;
        // The check allows 0.1 either way: for Left and Top the centre may lie from 0 to 160 of
        // 800 pixels across and from 15 to 75 of 300 down.
        float x, y; // expected ink centre as a fraction of the box
    } cases[] = {
        {H::Left, V::Top, 0.1f, 0.15f},
        {H::Center, V::Middle, 0.5f, 0.5f},
        {H::Right, V::Bottom, 0.9f, 0.85f},
        {H::Center, V::Top, 0.5f, 0.15f},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.horizontal = c.h;
        style.vertical = c.v;
        Box box = InkBox(TextRenderer::Render("Gin Rummy", style, 800, 300, 1));
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR((box.minX + box.maxX) / 2.0 / 800, c.x, 0.1) << int(c.h) << "," << int(c.v);
        EXPECT_NEAR((box.minY + box.maxY) / 2.0 / 300, c.y, 0.1) << int(c.h) << "," << int(c.v);
    }
}

TEST_F(TextTest, RunsShareOneBaseline) {
    // The bottoms of letters without descenders sit on the same row whatever else is on the line.
    auto bottom = [](const char* text, const char* font) {
        // With no descenders the lowest ink marks the baseline. The picture is drawn at scale 2,
        // so a tolerance of 1 row is half a unit of the layout.
        TextStyle style;
        style.font = font;
        return InkBox(TextRenderer::Render(text, style, 600, 80, 2)).maxY;
    };
    EXPECT_NEAR(bottom("xxx", "Noto Sans"), bottom("नम", "Noto Sans"), 1);
    EXPECT_NEAR(bottom("xxx", "Noto Sans"), bottom("xxx ♠", "Noto Sans"), 2);
    // Stacked marks reach above the font's ascent, and SDL_ttf lowers such a run in its picture.
    EXPECT_EQ(bottom("xxx", "DejaVu Sans"), bottom("xxx Ẫ", "DejaVu Sans"));
}
