/*
 * Maps a content name to a JSON file in the current folder, reads it whole and parses it, giving
 * none and a logged error on failure. Each Load reads the disk again, so a changed folder takes
 * effect with the next call.
 */
#include "game/data/Assets.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace {
const std::filesystem::path kDefault = VELMORA_ASSETS_DIR;
std::filesystem::path g_folder = kDefault;
} // namespace

std::filesystem::path Assets::PathOf(std::string_view name) {
    return g_folder / (std::string(name) + ".json");
}

std::optional<engine::Json> Assets::Load(std::string_view name) {
    std::filesystem::path path = PathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("the content file " + path.string() + " cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; bad text comes back as a discarded value instead.
    engine::Json json = engine::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        engine::Debug::LogError("the content file " + path.string() + " is not JSON");
        return std::nullopt;
    }
    return json;
}

const std::filesystem::path& Assets::Folder() {
    return g_folder;
}

void Assets::SetFolder(std::filesystem::path folder) {
    g_folder = folder.empty() ? kDefault : std::move(folder);
}

void Assets::ResetStatics() {
    g_folder = kDefault;
}
