#pragma once
// The table of the game's visible texts in English, Hindi and Gujarati, and the fonts that draw
// them. The table is assets/localization.json, read once a process; each scene carries a
// manager that becomes `instance` when it wakes. Lookups read the stored language every time.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/platform/Json.h"
#include "game/Enums.h"
#include "game/localization/LocalizationData.h"

// A key of the table, written "reward_message"_key, so the sources' keys can be found and checked.
struct TextKey {
    std::string_view name;
};
consteval TextKey operator""_key(const char* text, size_t size) {
    return TextKey{std::string_view(text, size)};
}

class LocalizationManager : public engine::Behaviour {
public:
    static constexpr const char* kMissing = "No string Found";

    static engine::Ref<LocalizationManager> instance() { return _instance; }

    // Font families per language; Indic runs inside a text always take their own script's face.
    static constexpr const char* kFontEnglish = "Noto Sans";
    static constexpr const char* kFontHindi = "Noto Sans Devanagari";
    static constexpr const char* kFontGujarati = "Noto Sans Gujarati";
    std::string fontEnglish = kFontEnglish, fontHindi = kFontHindi, fontGujarati = kFontGujarati;
    std::shared_ptr<const std::vector<LocalizationData>> dataDictionary; // searched in order

    // Raised after a new language is stored; the text components re-apply fonts and texts.
    static inline engine::Event<> OnChangeFonts;
    static void OnFontsChanged();

    // The text of `key` in the stored language; no stored language, or a name the game does not
    // speak, reads as English. A key missing from the table reads kMissing, logged once a key.
    static std::string GetStringFromKey(std::string_view key);
    static std::string GetStringFromKey(TextKey key) { return GetStringFromKey(key.name); }
    // The text of `key` in `language`, whatever is stored: a language's own name on its button.
    static std::string GetStringIn(std::string_view key, Enums::Language language);

    // The stored language as the game speaks it: English unless "Hindi" or "Gujarati".
    static Enums::Language CurrentLanguage();
    static const char* NameOf(Enums::Language language);

    // The process's table, read from assets/localization.json on first use. A broken file is
    // logged and leaves an empty table (every text then reads kMissing); a broken row is logged
    // and skipped, and a missing translation is logged and reads the English text.
    static std::shared_ptr<const std::vector<LocalizationData>> Table();
    static std::vector<LocalizationData> ReadTable(const engine::Json& json);
    static void ResetStatics(); // the table read again on next use, as at launch

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LocalizationManager> _instance;
};

// Shorthand for code that builds a visible text.
inline std::string Localize(TextKey key) {
    return LocalizationManager::GetStringFromKey(key);
}

// The text of `key` with "{0}", "{1}"... replaced by `args` in order, for a text that holds a
// number or a name; a placeholder without its argument stays as it is.
inline std::string Localize(TextKey key, std::initializer_list<std::string> args) {
    const std::string text = LocalizationManager::GetStringFromKey(key);
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t open = text.find('{', at);
        size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::string index = text.substr(open + 1, close - open - 1);
        size_t n = 0;
        bool number = !index.empty() && index.size() < 4;
        for (char c : index)
            if (c >= '0' && c <= '9')
                n = n * 10 + size_t(c - '0');
            else
                number = false;
        if (number && n < args.size())
            out += *(args.begin() + n);
        else
            out += text.substr(open, close - open + 1);
        at = close + 1;
    }
    return out;
}
