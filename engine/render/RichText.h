#pragma once
// How a label's string becomes pieces that one font each can shape: rich-text tags give
// styled runs, and each run is split again by script, because SDL_ttf has no font fallback.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Rich-text tags
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    int size = 0; // reference units; 0 keeps the style's size
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// <color=red>, <color=#RRGGBB>, <color=#RRGGBBAA> ... </color>, <b> ... </b>, <size=N> ... </size>,
// nested. A tag that is unknown, malformed or closes nothing stays in the text as written.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);

// Script runs
enum class Script {
    Latin, // Latin, common characters, and every script without a font of its own
    Devanagari,
    Gujarati,
    Symbols, // suits and other symbols the Latin font lacks
};

struct ScriptRun {
    Script script;
    std::string_view text; // a view into the string that was split
    friend bool operator==(const ScriptRun&, const ScriptRun&) = default;
};

// Spaces, digits, punctuation and combining marks join the run around them, so a phrase of
// one script shapes as one run.
std::vector<ScriptRun> SplitScripts(std::string_view utf8);

// UTF-8
char32_t DecodeUtf8(std::string_view text, size_t& pos); // advances pos; a bad byte reads as U+FFFD
// Whether a line may break between two characters without tearing a syllable apart.
bool IsClusterBoundary(char32_t before, char32_t after);

} // namespace engine
