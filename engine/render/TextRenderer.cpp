#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// ---- Analysis: styled, script-pure segments, one list per paragraph

struct Segment {
    std::string text;
    Script script;
    Color color;
    bool bold;
    int size; // reference units
};
using Line = std::vector<Segment>;

std::vector<Line> Paragraphs(std::string_view text, const TextStyle& style) {
    std::vector<TextRun> runs;
    if (style.richText)
        runs = ParseRichText(text, style.color);
    else
        runs.push_back({std::string(text), style.color});
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        for (;;) {
            size_t newline = rest.find('\n');
            std::string part(rest.substr(0, newline));
            std::erase(part, '\r');
            for (const ScriptRun& piece : SplitScripts(part))
                lines.back().push_back({std::string(piece.text), piece.script, run.color,
                                        style.bold || run.bold, run.size > 0 ? run.size : style.size});
            if (newline == std::string_view::npos) break;
            lines.emplace_back();
            rest.remove_prefix(newline + 1);
        }
    }
    return lines;
}

int PixelSize(int size, float scale) {
    return std::max(1, int(std::lround(float(size) * scale)));
}

TTF_Font* FontFor(const Segment& s, const TextStyle& style, float scale) {
    return FontLibrary::Get(s.script, style.font, s.bold, PixelSize(s.size, scale));
}

int RunWidth(const Segment& s, const std::string& text, const TextStyle& style, float scale) {
    TTF_Font* font = text.empty() ? nullptr : FontFor(s, style, scale);
    int w = 0, h = 0;
    if (!font) return 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        FontLibrary::ReportFailure(font, std::string("cannot measure text: ") + TTF_GetError());
        return 0;
    }
    return w;
}

int LineWidth(const Line& line, const TextStyle& style, float scale) {
    int width = 0;
    for (const Segment& s : line)
        width += RunWidth(s, s.text, style, scale);
    return width;
}

// ---- Wrapping, at scale 1: greedy at spaces, inside a word only where it does not fit alone

class Wrapper {
public:
    Wrapper(const Line& line, const TextStyle& style) : line_(line), style_(style) {
        for (const Segment& s : line) {
            starts_.push_back(all_.size());
            all_ += s.text;
        }
        starts_.push_back(all_.size());
    }

    std::vector<Line> Wrap(float maxWidth) {
        std::vector<Line> out;
        size_t lineStart = 0, lineEnd = 0;
        bool hasWord = false;
        for (size_t pos = 0; pos < all_.size();) {
            size_t ws = all_.find_first_not_of(' ', pos);
            if (ws == std::string::npos) break;
            size_t we = std::min(all_.find(' ', ws), all_.size());
            pos = we;
            if (hasWord && Width(lineStart, we) <= maxWidth) {
                lineEnd = we;
                continue;
            }
            if (hasWord) {
                out.push_back(Slice(lineStart, lineEnd));
                lineStart = ws;
            }
            BreakWord(out, lineStart, ws, we, maxWidth);
            lineEnd = we;
            hasWord = true;
        }
        out.push_back(Slice(lineStart, hasWord ? lineEnd : lineStart));
        return out;
    }

private:
    int Width(size_t a, size_t b) const { return LineWidth(Slice(a, b), style_, 1); }

    Line Slice(size_t a, size_t b) const {
        Line out;
        for (size_t i = 0; i < line_.size(); ++i) {
            size_t from = std::max(a, starts_[i]), to = std::min(b, starts_[i + 1]);
            if (from >= to) continue;
            const Segment& s = line_[i]; // its text may be long: only the slice is copied
            out.push_back({all_.substr(from, to - from), s.script, s.color, s.bold, s.size});
        }
        return out;
    }

    // Cuts the word [wordStart, wordEnd) into lines while what is left of it does not fit on the
    // line from lineStart; each line takes the longest start that fits, ending between
    // syllables, and at least one syllable.
    void BreakWord(std::vector<Line>& out, size_t& lineStart, size_t wordStart, size_t wordEnd,
                   float maxWidth) const {
        if (Width(lineStart, wordEnd) <= maxWidth) return; // most words: one measure
        std::vector<size_t> ends = SyllableEnds(wordStart, wordEnd);
        size_t first = 0; // the first end past lineStart
        for (;;) {
            while (first < ends.size() && ends[first] <= lineStart)
                ++first;
            size_t tooWide = FirstTooWide(lineStart, ends, first, maxWidth);
            if (tooWide == ends.size()) return; // the rest of the word fits
            size_t cut = ends[tooWide == first ? first : tooWide - 1];
            out.push_back(Slice(lineStart, cut));
            lineStart = cut;
        }
    }

    // Where a cut may fall after wordStart: between syllables, and the word's end.
    std::vector<size_t> SyllableEnds(size_t wordStart, size_t wordEnd) const {
        std::vector<size_t> ends;
        size_t pos = wordStart;
        char32_t prev = DecodeUtf8(all_, pos);
        while (pos < wordEnd) {
            size_t at = pos;
            char32_t c = DecodeUtf8(all_, pos);
            if (IsClusterBoundary(prev, c)) ends.push_back(at);
            prev = c;
        }
        ends.push_back(wordEnd);
        return ends;
    }

    // The first of ends[first...] whose line from lineStart is wider than maxWidth (ends.size()
    // when none is). Widths grow with the end, so the search doubles its step from the line's
    // start and then halves it: each measure is at most about twice the line that fits, which
    // keeps a long word's wrapping close to linear however long the word.
    size_t FirstTooWide(size_t lineStart, const std::vector<size_t>& ends, size_t first,
                        float maxWidth) const {
        auto fits = [&](size_t end) { return Width(lineStart, end) <= maxWidth; };
        size_t lo = first; // every end before lo fits
        for (size_t step = 1; lo < ends.size(); step *= 2) {
            size_t probe = std::min(lo + step - 1, ends.size() - 1);
            if (!fits(ends[probe]))
                return size_t(std::partition_point(ends.begin() + lo, ends.begin() + probe, fits) -
                              ends.begin());
            lo = probe + 1;
        }
        return ends.size();
    }

    const Line& line_;
    const TextStyle& style_;
    std::string all_;
    std::vector<size_t> starts_;
};

std::vector<Line> Layout(std::string_view text, const TextStyle& style, float maxWidth) {
    std::vector<Line> lines;
    for (const Line& paragraph : Paragraphs(text, style)) {
        if (!style.wrap || maxWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        for (Line& line : Wrapper(paragraph, style).Wrap(maxWidth))
            lines.push_back(std::move(line));
    }
    return lines;
}

// ---- Vertical metrics: one line pitch for the whole text, from every text font it uses

struct Metrics {
    int ascent = 0, descent = 0; // rows above and below the baseline
    int pitch = 0;
    int BlockHeight(size_t lines) const { return lines ? int(lines - 1) * pitch + ascent + descent : 0; }
};

Metrics MetricsOf(const std::vector<Line>& lines, const TextStyle& style, float scale) {
    Metrics m;
    auto add = [&](TTF_Font* font) {
        if (!font) return;
        m.ascent = std::max(m.ascent, TTF_FontAscent(font));
        m.descent = std::max(m.descent, TTF_FontHeight(font) - TTF_FontAscent(font));
    };
    // The family's own face, not its Latin stand-in: a Hindi text is spaced as its family is.
    add(FontLibrary::GetFamily(style.font, style.bold, PixelSize(style.size, scale)));
    // Symbol fonts have tall line boxes around small glyphs; letting them in would space a line
    // with a suit on it apart from its neighbours.
    for (const Line& line : lines)
        for (const Segment& s : line)
            if (s.script != Script::Symbols) add(FontFor(s, style, scale));
    m.pitch = int(std::lround(float(m.ascent + m.descent) * style.lineSpacing));
    return m;
}

// ---- Drawing runs into the picture

// The first row where `s` has alpha that `without` (or an empty picture) lacks.
int FirstNewInkRow(const SDL_Surface* s, const SDL_Surface* without) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto px = [y, x](const SDL_Surface* f) {
                const auto* row = static_cast<const uint8_t*>(f->pixels) + y * f->pitch;
                return (reinterpret_cast<const uint32_t*>(row)[x] & f->format->Amask) >> f->format->Ashift;
            };
            if (px(s) != (without ? px(without) : 0)) return y;
        }
    return -1;
}

// SDL_ttf makes a run's picture taller when glyphs reach past the font's ascent or descent,
// and lowers the baseline by the part above without saying how much. An underline sits at a
// fixed depth under the baseline, so one underlined rendering shows the shift.
int BaselineShift(TTF_Font* font, const char* text, const SDL_Surface* plain) {
    int excess = plain->h - TTF_FontHeight(font);
    if (excess <= 0) return 0;
    int style = TTF_GetFontStyle(font);
    TTF_SetFontStyle(font, style | TTF_STYLE_UNDERLINE);
    SDL_Surface* lined = TTF_RenderUTF8_Blended(font, text, kWhite);
    SDL_Surface* probe = TTF_RenderUTF8_Blended(font, " ", kWhite);
    TTF_SetFontStyle(font, style);
    int shift = excess; // underline hidden under ink: most overflow is marks above the letters
    if (lined && probe && lined->w == plain->w && lined->h == plain->h) {
        int row = FirstNewInkRow(lined, plain), reference = FirstNewInkRow(probe, nullptr);
        if (row >= 0 && reference >= 0) shift = std::clamp(row - reference, 0, excess);
    }
    SDL_FreeSurface(lined);
    SDL_FreeSurface(probe);
    return shift;
}

uint8_t Byte(float v) {
    return uint8_t(std::lround(Clamp01(v) * 255));
}

// Straight-alpha "over", in integers so the same text gives the same bytes everywhere.
void Blend(PixelBuffer& dst, const SDL_Surface* src, int left, int top, Color color) {
    const int cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b), ca = Byte(color.a);
    const SDL_PixelFormat* f = src->format;
    int y0 = std::max(0, -top), y1 = std::min(src->h, dst.height - top);
    int x0 = std::max(0, -left), x1 = std::min(src->w, dst.width - left);
    for (int y = y0; y < y1; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = x0; x < x1; ++x) {
            int coverage = int((row[x] & f->Amask) >> f->Ashift);
            int sa = (coverage * ca + 127) / 255;
            if (sa == 0) continue;
            uint32_t& out = dst.at(left + x, top + y);
            uint8_t d[4];
            std::memcpy(d, &out, 4);
            uint8_t o[4] = {uint8_t(cr), uint8_t(cg), uint8_t(cb), uint8_t(sa)};
            if (d[3] != 0 && sa != 255) {
                int sw = sa * 255, dw = d[3] * (255 - sa), total = sw + dw;
                auto mix = [&](int s, int dc) { return uint8_t((s * sw + dc * dw + total / 2) / total); };
                o[0] = mix(cr, d[0]), o[1] = mix(cg, d[1]), o[2] = mix(cb, d[2]);
                o[3] = uint8_t((total + 127) / 255);
            }
            std::memcpy(&out, o, 4);
        }
    }
}

struct Piece {
    SDL_Surface* surface;
    int top;
    Color color;
};

// The line's runs drawn at the scale's pixel sizes less `smaller`; `width` is their sum.
std::vector<Piece> RenderRuns(const Line& line, const TextStyle& style, float scale, int smaller,
                              int baseline, int& width) {
    std::vector<Piece> pieces;
    width = 0;
    for (const Segment& s : line) {
        TTF_Font* font =
            FontLibrary::Get(s.script, style.font, s.bold, std::max(1, PixelSize(s.size, scale) - smaller));
        SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, s.text.c_str(), kWhite) : nullptr;
        if (!surface) { // nothing to draw: no font, only zero-width characters, or a failure
            if (font && smaller == 0 && RunWidth(s, s.text, style, scale) > 0)
                FontLibrary::ReportFailure(font, std::string("cannot draw text: ") + TTF_GetError());
            continue;
        }
        int top = baseline - TTF_FontAscent(font) - BaselineShift(font, s.text.c_str(), surface);
        pieces.push_back({surface, top, s.color});
        width += surface->w;
    }
    return pieces;
}

void FreeRuns(std::vector<Piece>& pieces) {
    for (const Piece& p : pieces)
        SDL_FreeSurface(p.surface);
    pieces.clear();
}

void DrawLine(PixelBuffer& dst, const Line& line, const TextStyle& style, float scale, int baseline) {
    int width = 0;
    std::vector<Piece> pieces = RenderRuns(line, style, scale, 0, baseline, width);
    // Hinting makes glyphs at a window's pixel size a few per cent wider than the scale says,
    // so a line wrapped to fill its box at scale 1 can come out wider than the picture and be
    // cut. Such a line is drawn a pixel size or two smaller instead.
    if (width > dst.width && float(LineWidth(line, style, 1)) * scale <= float(dst.width))
        for (int smaller = 1; smaller <= 3 && width > dst.width; ++smaller) {
            int narrower = 0;
            std::vector<Piece> again = RenderRuns(line, style, scale, smaller, baseline, narrower);
            if (narrower >= width || again.size() != pieces.size()) {
                FreeRuns(again);
                break;
            }
            FreeRuns(pieces);
            pieces = std::move(again);
            width = narrower;
        }
    int x = 0;
    if (style.horizontal == TextStyle::Horizontal::Center) x = int(std::floor((dst.width - width) / 2.0));
    if (style.horizontal == TextStyle::Horizontal::Right) x = dst.width - width;
    for (const Piece& p : pieces) {
        Blend(dst, p.surface, x, p.top, p.color);
        x += p.surface->w;
    }
    FreeRuns(pieces);
}

int PixelExtent(int units, float scale) {
    // Float noise (1920 * 2/3) must not add a column.
    return std::max(0, int(std::ceil(double(units) * double(scale) - 1e-3)));
}

std::shared_ptr<const PixelBuffer> Draw(std::string_view text, const TextStyle& style, int boxWidth,
                                        int boxHeight, float scale) {
    auto picture = std::make_shared<PixelBuffer>(PixelExtent(boxWidth, scale), PixelExtent(boxHeight, scale));
    std::vector<Line> lines = Layout(text, style, float(boxWidth));
    Metrics m = MetricsOf(lines, style, scale);
    int block = m.BlockHeight(lines.size()), y = 0;
    if (style.vertical == TextStyle::Vertical::Middle) y = int(std::floor((picture->height - block) / 2.0));
    if (style.vertical == TextStyle::Vertical::Bottom) y = picture->height - block;
    for (const Line& line : lines) {
        DrawLine(*picture, line, style, scale, y + m.ascent);
        y += m.pitch;
    }
    return picture;
}

// ---- Caches

template <class Value>
class Lru {
public:
    Lru(size_t maxEntries, size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}

    const Value* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->value;
    }

    void Put(std::string key, Value value, size_t cost) { // a key not cached yet
        entries_.push_front({key, std::move(value), cost});
        index_[std::move(key)] = entries_.begin();
        cost_ += cost;
        while (entries_.size() > 1 && (entries_.size() > maxEntries_ || cost_ > maxCost_)) {
            cost_ -= entries_.back().cost;
            index_.erase(entries_.back().key);
            entries_.pop_back();
        }
    }

    void Clear() { *this = Lru(maxEntries_, maxCost_); }

private:
    struct Entry {
        std::string key;
        Value value;
        size_t cost;
    };
    std::list<Entry> entries_;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
    size_t maxEntries_, maxCost_, cost_ = 0;
};

Lru<std::shared_ptr<const PixelBuffer>> g_pictures(256, size_t(64) << 20);
Lru<Vec2> g_measures(1024, 1024);

std::string KeyOf(std::string_view text, const TextStyle& s, float a, float b, float scale) {
    std::string key;
    key.reserve(text.size() + s.font.size() + 64);
    auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(text.size());
    key += text;
    put(s.font.size());
    key += s.font;
    put(s.size), put(s.color.r), put(s.color.g), put(s.color.b), put(s.color.a), put(s.bold);
    put(s.horizontal), put(s.vertical), put(s.wrap), put(s.richText), put(s.lineSpacing);
    put(a), put(b), put(scale);
    return key;
}

} // namespace

Vec2 TextRenderer::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    if (text.empty()) return {};
    if (!style.wrap || maxWidth < 0) maxWidth = 0;
    std::string key = KeyOf(text, style, maxWidth, 0, 1);
    if (const Vec2* hit = g_measures.Find(key)) return *hit;
    std::vector<Line> lines = Layout(text, style, maxWidth);
    int width = 0;
    for (const Line& line : lines)
        width = std::max(width, LineWidth(line, style, 1));
    Vec2 size{float(width), float(MetricsOf(lines, style, 1).BlockHeight(lines.size()))};
    g_measures.Put(std::move(key), size, 1);
    return size;
}

std::vector<std::string> TextRenderer::Lines(std::string_view text, const TextStyle& style, float maxWidth) {
    if (!style.wrap || maxWidth < 0) maxWidth = 0;
    std::vector<std::string> out;
    for (const Line& line : Layout(text, style, maxWidth)) {
        out.emplace_back();
        for (const Segment& s : line)
            out.back() += s.text;
    }
    return out;
}

std::shared_ptr<const PixelBuffer> TextRenderer::RenderShared(std::string_view text, const TextStyle& style,
                                                              int boxWidth, int boxHeight, float scale) {
    static const auto kEmpty = std::make_shared<const PixelBuffer>();
    if (text.empty() || PixelExtent(boxWidth, scale) <= 0 || PixelExtent(boxHeight, scale) <= 0)
        return kEmpty;
    std::string key = KeyOf(text, style, float(boxWidth), float(boxHeight), scale);
    if (const auto* hit = g_pictures.Find(key)) return *hit;
    std::shared_ptr<const PixelBuffer> picture = Draw(text, style, boxWidth, boxHeight, scale);
    g_pictures.Put(std::move(key), picture, picture->pixels.size() * sizeof(uint32_t));
    return picture;
}

namespace {
TextStyle PlainLine(const TextStyle& style) {
    TextStyle plain = style;
    plain.richText = false;
    plain.wrap = false;
    return plain;
}
} // namespace

float TextRenderer::CaretX(std::string_view line, const TextStyle& style, size_t end, float scale) {
    if (end == 0 || line.empty() || !(scale > 0)) return 0;
    TextStyle plain = PlainLine(style);
    std::vector<Line> lines = Paragraphs(line, plain);
    int width = 0;
    size_t at = 0;
    for (const Segment& s : lines.front()) {
        if (end <= at) break;
        width += RunWidth(s, end >= at + s.text.size() ? s.text : s.text.substr(0, end - at), plain, scale);
        at += s.text.size();
    }
    return float(width) / scale;
}

TextRenderer::Band TextRenderer::LineBand(std::string_view line, const TextStyle& style, int boxHeight,
                                          float scale) {
    if (!(scale > 0)) return {};
    TextStyle plain = PlainLine(style);
    std::vector<Line> lines = Paragraphs(line, plain);
    lines.resize(1);
    Metrics m = MetricsOf(lines, plain, scale);
    int box = PixelExtent(boxHeight, scale), block = m.BlockHeight(1), top = 0;
    if (style.vertical == TextStyle::Vertical::Middle) top = int(std::floor((box - block) / 2.0));
    if (style.vertical == TextStyle::Vertical::Bottom) top = box - block;
    return {float(top) / scale, float(block) / scale};
}

PixelBuffer TextRenderer::Render(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight,
                                 float scale) {
    return *RenderShared(text, style, boxWidth, boxHeight, scale);
}

void TextRenderer::ClearCache() {
    g_pictures.Clear();
    g_measures.Clear();
}

void TextRenderer::Shutdown() {
    ClearCache();
    FontLibrary::Shutdown();
}

} // namespace engine
