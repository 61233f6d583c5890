#pragma once
// Fonts by family name: found through fontconfig, opened with SDL_ttf once per file and pixel
// size, and set up for the script of the run they are about to shape. Main thread only.
#include <string>
#include <string_view>

#include "engine/render/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
    std::string family;         // the family in use, after any fallback
    std::string file;           // empty when no font could be found at all
    int index = 0;              // face inside a collection file
    bool syntheticBold = false; // bold asked for, no bold file: SDL_ttf emboldens the regular one
};

class FontLibrary {
public:
    // Finding fonts. A missing family is reported once, then Noto Sans or DejaVu Sans stands in.
    static FontFace Find(std::string_view family, bool bold);
    // The face for a run of `script` in a text set in `latinFamily`. An Indic family as the
    // text's family draws its Latin runs in Noto Sans: it holds no Latin letters.
    static FontFace FaceFor(Script script, std::string_view latinFamily, bool bold);

    // A font ready to measure or render a run of `script`. SDL_ttf keeps the script on the font,
    // and one font serves every run of its file and size, so this sets it again on each call.
    // A file that cannot be opened or draws no glyphs is reported once and Noto Sans or DejaVu
    // Sans stands in. Null when no font can be opened. Valid until Shutdown or until dozens of
    // other fonts are opened.
    static TTF_Font* Get(Script script, std::string_view latinFamily, bool bold, int pixelSize);
    // The family's own face, whatever script it is for: a text's line spacing starts from it.
    static TTF_Font* GetFamily(std::string_view family, bool bold, int pixelSize);
    // Once per file: a font from Get failed to measure or draw a text (`what` says how).
    static void ReportFailure(TTF_Font* font, std::string_view what);
    static void Prepare(TTF_Font* font, Script script);
    static const char* ScriptTag(Script script); // ISO 15924, as HarfBuzz reads it

    // Closes every font and releases SDL_ttf and fontconfig; the next Get starts them again.
    static void Shutdown();
    // Shutdown, and every missing font is found and reported afresh, as at launch. What
    // fontconfig answered is kept: asking again gives the same answer, slowly.
    static void Reset();
};

} // namespace engine
