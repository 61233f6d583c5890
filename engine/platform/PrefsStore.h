#pragma once
// The SQLite file behind PlayerPrefs. Every write is its own committed transaction in WAL
// mode, so a killed process loses nothing it had written; reads come from memory.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;
    // Durable: each write survives a crash and a power cut once checkpointed. Scratch, for a
    // throw-away data folder: writes are not synced to the disk and SQLite checkpoints by
    // itself, so nothing waits on the disk; checkpoint() does nothing.
    enum class Durability { Durable, Scratch };

    // Opens or creates the file; one that cannot be read is set aside and a fresh one made.
    explicit PrefsStore(const std::filesystem::path& file, Durability durability = Durability::Durable);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Values
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    void clear();

    // Upkeep: copies the WAL back into the database; may take a while, so never mid-frame.
    void checkpoint();
    bool persistent() const { return db_ != nullptr; } // false when running from memory only

private:
    enum class Opened { Ok, Broken, Failed };
    // Opening, step by step; each step that fails closes the database and says why.
    Opened open(const std::filesystem::path& file, std::string& reason);
    Opened failed(int code, std::string& reason);
    Opened checkFile(std::string& reason);
    int createTable(); // SQLite result codes from here on
    int loadCache();
    int prepareStatements();
    void closeDatabase();
    void setAside(const std::filesystem::path& file, const std::string& reason);
    bool run(sqlite3_stmt* statement, std::string_view what);

    Durability durability_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Read every frame by some callers: hashed, and looked up by a string_view without a copy.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
};

} // namespace engine
