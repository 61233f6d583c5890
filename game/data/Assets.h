#pragma once
// The game's content files: assets/<name>.json (shop items, achievements, quests, wheel prizes,
// chest stages), read when a scene asks for them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"

class Assets {
public:
    // The file's JSON, or none with one error line naming the file and what is wrong with it
    // (missing, unreadable, not JSON). What the content must hold is for its reader to check.
    static std::optional<engine::Json> Load(std::string_view name);
    static std::filesystem::path PathOf(std::string_view name);

    // The folder read from: the repository's assets/ unless set (tests point it elsewhere).
    static const std::filesystem::path& Folder();
    static void SetFolder(std::filesystem::path folder); // empty: the default again
    static void ResetStatics();                          // the default folder, as at launch
};
