#pragma once
// Small named settings and progress values that survive restarts and crashes. Each write
// is committed before it returns, or with the rest of its batch; reads come from memory.
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The value as stored, of whichever type; none when absent or unreadable by this build.
    static std::optional<PrefsStore::Value> Get(std::string_view key);

    // Logs: append-only rows of named number or text columns in the same file, by log name
    // (PrefsStore::appendRow). A row appended inside a Batch is part of it.
    static void AppendRow(std::string_view log, const PrefsStore::Row& row);
    static std::vector<PrefsStore::Row> Rows(std::string_view log, std::optional<size_t> last = std::nullopt);

    // Keys
    static bool HasKey(std::string_view key); // also a stored value this build cannot read
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // A stored value its reader cannot make sense of stays on disk as it is: this run's writes
    // and deletions of the key last in memory only. Rows this build cannot read are kept so
    // from the start.
    static void KeepStored(std::string_view key);
    static bool KeepsStored(std::string_view key);

    // Writes that belong together: every write made while a Batch lives reaches the file in
    // one transaction when the batch ends, or none does. A batch left by an exception undoes
    // its writes, in memory too; so does one the file refuses (a full disk), with a log line
    // naming `what`. Batches nest: an inner one is part of the outer's transaction, and an
    // inner one undone undoes its own writes only. Never held across a wait.
    class Batch {
    public:
        explicit Batch(std::string_view what);
        ~Batch();
        bool Commit(); // ends the batch now; false when its writes were undone
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefsStore* store_;
        int exceptions_;
    };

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
