/*
 * Two checks on localization, one over live objects and one over source text. The first walks an
 * object tree and writes a line for a text that shows the missing-key message, or that shows words
 * with neither a localization component nor an exemption. The second scans the source folders as
 * plain text and gathers the literals written with the key suffix.
 */
#include "tests/support/LocalizationCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"

namespace testing_support {
namespace {

std::string pathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// A word: two ASCII letters in a row, or any letter of the Devanagari or Gujarati blocks.
bool holdsWords(const std::string& text) {
    // Any other byte resets the run, so the K of "$ 10 K" reaches 1 and is no word, while "OK"
    // reaches 2 and is.
    int run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (++run >= 2) return true;
            continue;
        }
        run = 0;
        // U+0900..U+0AFF is E0 A4 80 .. E0 AB BF in UTF-8.
        if (c == 0xE0 && i + 1 < text.size()) {
            // Second bytes A4 to AB cover the whole range, so the third byte need not be looked
            // at.
            unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0xA4 && d <= 0xAB) return true;
        }
    }
    return false;
}

void walk(const engine::GameObject& go, const std::vector<std::string>& names,
          std::vector<std::string>& out) {
    if (const auto* text = go.GetComponent<engine::Text>()) {
        const bool localized = go.GetComponent<LocalizedText>() || go.GetComponent<LocalizedTextEdited>();
        // Tested before the component, since a text that has one can still show the missing-key
        // message. An object gives at most one line.
        if (text->text.find(LocalizationManager::kMissing) != std::string::npos)
            out.push_back(pathOf(go) + " reads \"" + text->text + "\"");
        else if (!localized && holdsWords(text->text) &&
                 std::find(names.begin(), names.end(), text->text) == names.end())
            out.push_back(pathOf(go) + " shows \"" + text->text + "\" without a localization component");
    }
    // Descends whether or not the object is active, so hidden panels are checked as well.
    for (int i = 0; i < go.transform().childCount(); ++i)
        walk(go.transform().GetChild(i)->gameObject(), names, out);
}

} // namespace

std::vector<std::string> UnlocalizedTexts(const engine::GameObject& root,
                                          const std::vector<std::string>& names) {
    std::vector<std::string> out;
    walk(root, names, out);
    return out;
}

std::vector<std::string> UnlocalizedTextsOfScene(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i)
        walk(scene.root(i), names, out);
    return out;
}

std::vector<std::string> KeysInSources() {
    namespace fs = std::filesystem;
    // A set, so a key used in several places is returned once and the result comes out sorted.
    std::set<std::string> keys;
    for (const char* folder : {"game", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMORA_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream all;
            all << in.rdbuf();
            const std::string text = all.str();
            // Each "name"_key: the literal that ends where the suffix starts.
            for (size_t end = text.find("\"_key"); end != std::string::npos;
                 end = text.find("\"_key", end + 1)) {
                // Searches back from just before the closing quote. With "Play"_key at the start
                // of a file, end is 5 and start is 0, so the four characters from 1 are taken. An
                // empty literal fails the test below and is left out.
                size_t start = text.rfind('"', end - 1);
                if (start != std::string::npos && start + 1 < end)
                    keys.insert(text.substr(start + 1, end - start - 1));
            }
        }
    return {keys.begin(), keys.end()};
}

} // namespace testing_support
