#pragma once
// Small named settings and progress values that survive restarts and crashes. Each write
// is committed before it returns; reads come from memory. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Values. An absent key, or one written with another type, reads as the default.
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Keys
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Durability: Save is kept for callers that expect it; every write is already saved.
    static void Save() {}
    static void Checkpoint(); // at scene loads and on exit, never mid-frame

    // The store: opened from Application::dataPath() on first use unless opened here. Only a
    // throw-away data folder may be opened as a scratch store (see PrefsStore::Durability).
    static void Open(const std::filesystem::path& dataDir,
                     PrefsStore::Durability durability = PrefsStore::Durability::Durable);
    static void Close();
    static std::filesystem::path FilePath(const std::filesystem::path& dataDir);
};

} // namespace engine
