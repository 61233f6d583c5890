/*
 * Cuts label text in two independent steps. `ParseRichText` walks the string with a stack of open
 * styles and emits a run whenever the style changes. `SplitScripts` decodes and classifies each
 * character, settles the undecided ones in a forward and then a backward pass, and joins equal
 * neighbours into views of its input. `IsClusterBoundary` serves line breaking and shares the
 * combining mark table with the classifier, so a change to that table affects both.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

// ---- Tags

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case here, because `ParseColor` lowers the tag's value before comparing.
constexpr std::array kNamedColors = {
    NamedColor{"red", Color::Rgba8(255, 0, 0)},       NamedColor{"green", Color::Rgba8(0, 128, 0)},
    NamedColor{"orange", Color::Rgba8(255, 165, 0)},  NamedColor{"yellow", Color::Rgba8(255, 255, 0)},
    NamedColor{"white", Color::Rgba8(255, 255, 255)}, NamedColor{"black", Color::Rgba8(0, 0, 0)},
    NamedColor{"blue", Color::Rgba8(0, 0, 255)},      NamedColor{"aqua", Color::Rgba8(0, 255, 255)},
    NamedColor{"cyan", Color::Rgba8(0, 255, 255)},    NamedColor{"brown", Color::Rgba8(165, 42, 42)},
    NamedColor{"darkblue", Color::Rgba8(0, 0, 160)},  NamedColor{"fuchsia", Color::Rgba8(255, 0, 255)},
    NamedColor{"magenta", Color::Rgba8(255, 0, 255)}, NamedColor{"grey", Color::Rgba8(128, 128, 128)},
    NamedColor{"gray", Color::Rgba8(128, 128, 128)},  NamedColor{"lightblue", Color::Rgba8(173, 216, 230)},
    NamedColor{"lime", Color::Rgba8(0, 255, 0)},      NamedColor{"maroon", Color::Rgba8(128, 0, 0)},
    NamedColor{"navy", Color::Rgba8(0, 0, 128)},      NamedColor{"olive", Color::Rgba8(128, 128, 0)},
    NamedColor{"purple", Color::Rgba8(128, 0, 128)},  NamedColor{"silver", Color::Rgba8(192, 192, 192)},
    NamedColor{"teal", Color::Rgba8(0, 128, 128)},
};

// Removes one matching pair of quotes. Mismatched quotes stay, so the value then fails to parse
// and the tag is kept as text.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The caller must pass two characters. Both have to be consumed: "1g" stops after one and is
// refused.
std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    auto [end, ec] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (ec != std::errc() || end != two.data() + 2) return std::nullopt;
    return value;
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') {
        // These lengths guarantee whole pairs of digits and at most four of them, so `bytes` is
        // not overrun. "#FF8000" gives 255, 128, 0 and keeps the preset alpha of 255.
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        int bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
            auto b = HexByte(v.substr(1 + i * 2, 2));
            if (!b) return std::nullopt;
            bytes[i] = *b;
        }
        return Color::Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    std::string lower(v);
    // `tolower` is undefined for negative values, which a plain char above 0x7F may be.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower) return named.color;
    return std::nullopt;
}

// The whole value must be a number from 1 to 1000, so "12px" is refused. Zero is refused too,
// since a run's size of 0 means the style's own.
std::optional<int> ParseSize(std::string_view v) {
    v = Unquote(v);
    int size = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0 || size > 1000) return std::nullopt;
    return size;
}

// The bottom entry of each stack is the label's own style: `sizes` starts with it and
// `ParseRichText` pushes the base colour. Closing tags leave that entry in place, so `back()` is
// valid throughout parsing.
struct TagState {
    std::vector<Color> colors;
    std::vector<int> sizes{0};
    int bold = 0;

    // Applies the tag when it is one we know and it makes sense here.
    bool Apply(std::string_view tag, Color base) {
        // Each kind of tag is tracked apart, so closers need not mirror the opening order: in
        // `<b><color=red></b>` bold ends and red stays open. Bold is a count, so two openers need
        // two closers.
        if (tag == "b") return ++bold, true;
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "/color") return colors.size() > 1 ? (colors.pop_back(), true) : false;
        if (tag == "/size") return sizes.size() > 1 ? (sizes.pop_back(), true) : false;
        if (tag.starts_with("color=")) {
            auto c = ParseColor(tag.substr(6));
            if (!c) return false;
            // A fading label fades its coloured words too.
            colors.push_back({c->r, c->g, c->b, c->a * base.a});
            return true;
        }
        if (tag.starts_with("size=")) {
            auto s = ParseSize(tag.substr(5));
            if (!s) return false;
            sizes.push_back(*s);
            return true;
        }
        return false;
    }
};

// ---- Scripts

enum class Kind {
    Strong,  // belongs to its script
    Neutral, // every text font has it: joins the run it sits in
    Attach,  // combining: always joins the character before it
    Danda,   // shared by the Indic scripts, missing from the Latin font
};

struct CharClass {
    Kind kind;
    // `SplitScripts` reads this only for `Strong` characters.
    Script script = Script::Latin;
};

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// What the Latin, Devanagari and Gujarati fonts all draw.
bool IsNeutral(char32_t c) {
    if (c < 0x20) return true;
    if (c < 0x80)
        return In(c, 0x20, 0x23) || c == 0x25 || In(c, 0x27, 0x3F) || In(c, 0x5B, 0x5F) || In(c, 0x7B, 0x7E);
    // The minus sign 0x2212 and dotted circle 0x25CC lie inside the range `Classify` gives to
    // symbols; listing them here keeps them with the text around them.
    switch (c) {
    case 0xA0:
    case 0xAD:
    case 0xD7:
    case 0xF7:
    case 0x200B:
    case 0x2010:
    case 0x2013:
    case 0x2014:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x2026:
    case 0x20B9:
    case 0x2212:
    case 0x25CC:
        return true;
    default:
        return false;
    }
}

// Besides accents this holds the variation selectors and the two zero-width joiner characters,
// which must stay in the run of the character they modify.
bool IsGenericMark(char32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
           In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) || c == 0x200C || c == 0x200D || c == 0x0951 ||
           c == 0x0952;
}

// The order of tests matters: the marks 0x0951 and 0x0952 and the dandas lie inside the Devanagari
// block and would be taken as strong if the block came first. Whatever matches nothing, U+FFFD
// included, counts as Latin.
CharClass Classify(char32_t c) {
    if (IsNeutral(c)) return {Kind::Neutral};
    if (IsGenericMark(c)) return {Kind::Attach};
    if (c == 0x0964 || c == 0x0965) return {Kind::Danda, Script::Devanagari};
    if (In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF) || In(c, 0x1CD0, 0x1CFF))
        return {Kind::Strong, Script::Devanagari};
    if (In(c, 0x0A80, 0x0AFF)) return {Kind::Strong, Script::Gujarati};
    if (In(c, 0x2190, 0x2BFF) || In(c, 0x1F000, 0x1FBFF)) return {Kind::Strong, Script::Symbols};
    return {Kind::Strong, Script::Latin};
}

bool IsIndic(Script s) {
    return s == Script::Devanagari || s == Script::Gujarati;
}

// Dependent signs of Devanagari and Gujarati, such as vowel signs, nukta and virama. Gaps are
// deliberate limits of the ranges: 0x093D is a letter that stands alone, so a line may break
// before it.
bool IsIndicSign(char32_t c) {
    return In(c, 0x0900, 0x0903) || In(c, 0x093A, 0x093C) || In(c, 0x093E, 0x094F) || In(c, 0x0955, 0x0957) ||
           In(c, 0x0962, 0x0963) || In(c, 0xA8E0, 0xA8F1) || In(c, 0x0A81, 0x0A83) || c == 0x0ABC ||
           In(c, 0x0ABE, 0x0ACD) || In(c, 0x0AE2, 0x0AE3) || In(c, 0x0AFA, 0x0AFF);
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    TagState state;
    state.colors.push_back(base);
    std::string pending;
    // Emits the collected text in the style still held by `state`. Equal neighbours merge, so
    // "a<b></b>c" comes out as the single run "ac".
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{std::move(pending), state.colors.back(), state.bold > 0, state.sizes.back()};
        // A moved-from string has unspecified contents; clearing it makes it usable again.
        pending.clear();
        TextRun* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->color == run.color && last->bold == run.bold && last->size == run.size)
            last->text += run.text;
        else
            runs.push_back(std::move(run));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t reopen = text.find('<', i + 1);
            // A tag may not contain another opening bracket, so in "1 < 2 <b>x" the first one is
            // plain text and the second still opens bold.
            if (close != std::string_view::npos && close < reopen) {
                // The tag is applied to a copy because `flush` must still see the old style for
                // the text before the tag.
                TagState next = state;
                if (next.Apply(text.substr(i + 1, close - i - 1), base)) {
                    flush();
                    state = std::move(next);
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += text[i++];
    }
    flush();
    return runs;
}

// The runs cover the input without gaps, and their views live only as long as its storage. In "12
// क" the digits and space have nothing before them, stay open, and take Devanagari in the backward
// pass, giving one run.
std::vector<ScriptRun> SplitScripts(std::string_view utf8) {
    struct Char {
        size_t begin;
        CharClass cls;
        bool space;
        // Empty while undecided; the backward pass leaves none empty.
        std::optional<Script> script;
    };
    std::vector<Char> chars;
    for (size_t pos = 0; pos < utf8.size();) {
        size_t begin = pos;
        char32_t c = DecodeUtf8(utf8, pos);
        CharClass cls = Classify(c);
        std::optional<Script> script;
        if (cls.kind == Kind::Strong) script = cls.script;
        chars.push_back({begin, cls, c == U' ' || c == 0xA0, script});
    }

    // Weak characters lean back on the run before them. The symbol fonts have spaces but little
    // punctuation, so other neutrals after a symbol wait for the next run instead.
    std::optional<Script> prev;
    for (Char& ch : chars) {
        if (ch.cls.kind != Kind::Strong && prev) {
            bool joins =
                ch.cls.kind == Kind::Attach || (ch.cls.kind == Kind::Neutral && *prev != Script::Symbols) ||
                (ch.cls.kind == Kind::Neutral && ch.space) || (ch.cls.kind == Kind::Danda && IsIndic(*prev));
            if (joins) ch.script = prev;
        }
        // A danda after Latin, after a symbol or at the start still needs an Indic font.
        if (!ch.script && ch.cls.kind == Kind::Danda) ch.script = Script::Devanagari;
        // An undecided character clears `prev`, so in "♠, x" the space after the comma stays open
        // as well and both go to the Latin run.
        prev = ch.script;
    }
    // What is still open leans forward on the next run, else reads as Latin.
    std::optional<Script> next;
    // Going backwards lets a whole chain of open characters take the script of the first decided
    // one after it.
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
        if (!it->script) it->script = next.value_or(Script::Latin);
        next = it->script;
    }

    std::vector<ScriptRun> runs;
    for (size_t i = 0; i < chars.size(); ++i) {
        size_t end = i + 1 < chars.size() ? chars[i + 1].begin : utf8.size();
        Script s = *chars[i].script;
        if (!runs.empty() && runs.back().script == s) {
            const char* start = runs.back().text.data();
            // Neighbouring characters are contiguous in the input, so a run grows by moving its
            // end, without copying.
            runs.back().text = std::string_view(start, utf8.data() + end - start);
        } else {
            runs.push_back({s, utf8.substr(chars[i].begin, end - chars[i].begin)});
        }
    }
    return runs;
}

// `pos` must be inside the text. Every path advances it, by one byte on bad input, so decoding
// resumes at the very next byte and a caller's loop ends. E0 A4 95 gives 0, then 0x24, then 0x915.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    constexpr char32_t kBad = 0xFFFD;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Leads below 0xC2 are stray continuation bytes or overlong forms, those above 0xF4 exceed
    // Unicode's range, and the last test catches a sequence cut off by the end of the text.
    if (lead < 0xC2 || lead > 0xF4 || pos + size_t(extra) >= text.size()) {
        ++pos;
        return kBad;
    }
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes.
    char32_t c = char32_t(lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char cont = byte(pos + size_t(k));
        if ((cont & 0xC0) != 0x80) {
            ++pos;
            return kBad;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    // Smallest value each length may encode, indexed by `extra`. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || In(c, 0xD800, 0xDFFF)) {
        ++pos;
        return kBad;
    }
    pos += size_t(extra) + 1;
    return c;
}

// Looks only at the two characters. A break is refused after a virama, so a conjunct's next
// consonant stays attached, and before any mark or dependent sign.
bool IsClusterBoundary(char32_t before, char32_t after) {
    if (before == 0x094D || before == 0x0ACD || before == 0x200D) return false; // virama, ZWJ: a conjunct
    return !IsGenericMark(after) && !IsIndicSign(after);
}

} // namespace engine
