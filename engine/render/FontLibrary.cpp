#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr std::string_view kFallbacks[] = {"Noto Sans", "DejaVu Sans"};
constexpr size_t kMaxOpenFonts = 48; // far more than one text needs, few enough to bound memory

struct OpenFont {
    TTF_Font* font = nullptr;
    uint64_t lastUse = 0;
};

using FontKey = std::tuple<std::string, int, int, bool>; // file, face index, pixel size, synthetic bold

std::map<std::pair<std::string, bool>, std::optional<FontFace>> g_matches;
std::map<std::pair<std::string, bool>, FontFace> g_resolved;
std::set<std::string> g_reported;
std::map<FontKey, OpenFont> g_fonts;
uint64_t g_tick = 0;
bool g_ttfStarted = false;

void ReportOnce(const std::string& message, bool error) {
    if (!g_reported.insert(message).second) return;
    error ? Report::Error(message) : Report::Warning(message);
}

// Family names compare the way fontconfig compares them: "Noto Sans Symbols 2" is "Noto Sans Symbols2".
bool SameFamily(std::string_view a, std::string_view b) {
    auto next = [](std::string_view s, size_t& i) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        return i < s.size() ? char(std::tolower(static_cast<unsigned char>(s[i++]))) : '\0';
    };
    size_t i = 0, j = 0;
    for (;;) {
        char x = next(a, i), y = next(b, j);
        if (x != y) return false;
        if (x == '\0') return true;
    }
}

// Fontconfig always answers with some font; only a face whose family is the one asked for counts.
std::optional<FontFace> MatchFamily(std::string_view family, bool bold) {
    auto key = std::make_pair(std::string(family), bold);
    if (auto it = g_matches.find(key); it != g_matches.end()) return it->second;

    std::optional<FontFace> found;
    FcPattern* pattern = FcPatternCreate();
    const auto* wanted = reinterpret_cast<const FcChar8*>(key.first.c_str());
    FcPatternAddString(pattern, FC_FAMILY, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        bool sameFamily = false;
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            sameFamily = sameFamily || SameFamily(reinterpret_cast<const char*>(name), key.first);
        FcChar8* file = nullptr;
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FontFace face{key.first, reinterpret_cast<const char*>(file)};
            FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            face.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
            found = face;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    g_matches[key] = found;
    return found;
}

void StartTtf() {
    if (g_ttfStarted) return;
    if (TTF_Init() != 0) {
        ReportOnce(std::string("text: SDL_ttf does not start: ") + TTF_GetError(), true);
        return;
    }
    g_ttfStarted = true;
}

void EvictLeastRecent() {
    auto oldest = g_fonts.begin();
    for (auto it = g_fonts.begin(); it != g_fonts.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    g_fonts.erase(oldest);
}

// A damaged file can open and still load every glyph empty or not at all, which draws blank
// text: a few glyphs that always have ink show it, for whichever of them the font has.
bool DrawsItsGlyphs(TTF_Font* font) {
    for (char32_t c : U"AHag0\u0915\u092E\u0A95\u0AAE\u2660\u2665") {
        if (c == 0 || !TTF_GlyphIsProvided32(font, c)) continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0 || minX >= maxX ||
            minY >= maxY)
            return false;
    }
    return true;
}

TTF_Font* Open(const FontFace& face, int pixelSize) {
    if (face.file.empty()) return nullptr;
    StartTtf();
    if (!g_ttfStarted) return nullptr;
    FontKey key{face.file, face.index, pixelSize, face.syntheticBold};
    if (auto it = g_fonts.find(key); it != g_fonts.end()) {
        it->second.lastUse = ++g_tick;
        return it->second.font;
    }
    if (g_fonts.size() >= kMaxOpenFonts) EvictLeastRecent();
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        ReportOnce("font cannot be opened: " + face.file + ": " + TTF_GetError(), true);
    } else if (!DrawsItsGlyphs(font)) {
        ReportOnce("font cannot be used: " + face.file + ": its glyphs do not load (is the file damaged?)",
                   true);
        TTF_CloseFont(font);
        font = nullptr;
    } else if (face.syntheticBold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    g_fonts[key] = {font, ++g_tick};
    return font;
}

} // namespace

FontFace FontLibrary::Find(std::string_view family, bool bold) {
    auto key = std::make_pair(std::string(family), bold);
    if (auto it = g_resolved.find(key); it != g_resolved.end()) return it->second;
    std::optional<FontFace> face = MatchFamily(family, bold);
    if (!face) {
        ReportOnce("font not found: " + key.first, false);
        for (std::string_view fallback : kFallbacks)
            if ((face = MatchFamily(fallback, bold))) break;
        if (!face) {
            ReportOnce("font not found: no fallback font either, text stays blank", true);
            face = FontFace{};
        }
    }
    g_resolved[key] = *face;
    return *face;
}

FontFace FontLibrary::FaceFor(Script script, std::string_view latinFamily, bool bold) {
    switch (script) {
    case Script::Devanagari:
        return Find("Noto Sans Devanagari", bold);
    case Script::Gujarati:
        return Find("Noto Sans Gujarati", bold);
    case Script::Symbols:
        // Either family draws the suits; only when both are missing is that worth a report.
        if (auto face = MatchFamily("Noto Sans Symbols 2", bold)) return *face;
        return Find("DejaVu Sans", bold);
    case Script::Latin:
        break;
    }
    // The Indic families draw no Latin letters, nor "$": a text set in one of them (as Hindi and
    // Gujarati texts are) takes its Latin runs, card ranks and the coin sign among them, from
    // the first fallback.
    if (latinFamily == "Noto Sans Devanagari" || latinFamily == "Noto Sans Gujarati")
        return Find(kFallbacks[0], bold);
    return Find(latinFamily, bold);
}

TTF_Font* FontLibrary::Get(Script script, std::string_view latinFamily, bool bold, int pixelSize) {
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    FontFace face = FaceFor(script, latinFamily, bold);
    TTF_Font* font = Open(face, pixelSize);
    // A file that cannot be used was reported when it was opened; the fallbacks still draw.
    for (size_t i = 0; !font && !face.file.empty() && i < std::size(kFallbacks); ++i) {
        std::optional<FontFace> fallback = MatchFamily(kFallbacks[i], bold);
        if (fallback && fallback->file != face.file) font = Open(*fallback, pixelSize);
    }
    if (font) Prepare(font, script);
    return font;
}

TTF_Font* FontLibrary::GetFamily(std::string_view family, bool bold, int pixelSize) {
    TTF_Font* font = Open(Find(family, bold), pixelSize < 1 ? 1 : pixelSize);
    if (font) Prepare(font, Script::Latin);
    return font;
}

void FontLibrary::ReportFailure(TTF_Font* font, std::string_view what) {
    for (auto& [key, open] : g_fonts)
        if (open.font == font) ReportOnce("font fails: " + std::get<0>(key) + ": " + std::string(what), true);
}

void FontLibrary::Prepare(TTF_Font* font, Script script) {
    TTF_SetFontScriptName(font, ScriptTag(script));
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
}

const char* FontLibrary::ScriptTag(Script script) {
    switch (script) {
    case Script::Devanagari:
        return "Deva";
    case Script::Gujarati:
        return "Gujr";
    case Script::Symbols:
        return "Zyyy";
    case Script::Latin:
        break;
    }
    return "Latn";
}

void FontLibrary::Shutdown() {
    for (auto& [key, open] : g_fonts)
        if (open.font) TTF_CloseFont(open.font);
    g_fonts.clear();
    if (g_ttfStarted) TTF_Quit();
    g_ttfStarted = false;
    // Nothing else here asks fontconfig anything, and its configuration is otherwise never freed;
    // the answers found so far stay remembered, and a new question loads it again.
    FcFini();
}

void FontLibrary::Reset() {
    Shutdown();
    g_resolved.clear();
    g_reported.clear();
    g_tick = 0;
}

} // namespace engine
