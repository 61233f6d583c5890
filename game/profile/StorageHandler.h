#pragma once
// JSON save files in the data folder: "<name>.bin", compact UTF-8 JSON despite the ending.
#include <optional>
#include <string>

#include "engine/platform/Json.h"

namespace StorageUtilities {

class StorageHandler {
public:
    // Replaces the whole file atomically, so a crash never leaves half a save behind.
    static void SaveData(const engine::Json& objectToSave, const std::string& fileName);
    // The file's JSON array, or nothing (missing file, unreadable, not an array).
    static std::optional<engine::Json> LoadData(const std::string& fileName);
};

} // namespace StorageUtilities
