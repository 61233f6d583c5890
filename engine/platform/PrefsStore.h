#pragma once
// The SQLite file behind PlayerPrefs. A write outside a transaction is its own committed
// transaction in WAL mode, so a killed process loses nothing it had written; the writes of a
// transaction reach the file together or not at all. Reads come from memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;
    // A row of a log: named columns of whole numbers or text, in the order written.
    using Cell = std::variant<int64_t, std::string>;
    using Row = std::vector<std::pair<std::string, Cell>>;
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
    bool has(std::string_view key) const; // something is stored, perhaps a value kept as it is
    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    void clear(); // every row, kept ones too

    // Logs: append-only lists of rows kept in the same file (a history), by name. A row appended
    // inside a transaction is part of it. Reading goes to the file, oldest row first, of the last
    // `last` rows stored when given; a stored row that does not decode is logged and skipped.
    void appendRow(std::string_view log, const Row& row);
    std::vector<Row> rows(std::string_view log, std::optional<size_t> last = std::nullopt) const;
    // A row as the file keeps it (a JSON object), and back; none for text that is no such row.
    static std::string EncodeRow(const Row& row);
    static std::optional<Row> DecodeRow(std::string_view text);

    // Transactions. begin() opens one, or a level inside the open one; end(true) keeps its
    // writes, end(false) undoes them, in memory too. Only the outermost end writes to the file:
    // when the file refuses the transaction, all of it is undone in memory as well, a line names
    // `what`, and end() returns false. Main thread only, and never open across a frame.
    void begin(std::string_view what);
    bool end(bool keep);
    bool inTransaction() const { return !levels_.empty(); }

    // Rows left as they are on disk: those this build cannot read (they read as absent) and
    // those a caller cannot make sense of. Writes and deletions of them last for this run only.
    void keepStored(std::string_view key);
    bool keepsStored(std::string_view key) const { return kept_.contains(key); }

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
    // Writing: a failure outside a transaction is logged at once, inside one when it ends.
    bool writes(std::string_view key);
    bool run(sqlite3_stmt* statement, std::string_view what);
    bool exec(const std::string& sql);
    void remember(std::string_view key);
    void undoTo(size_t mark);

    // Read every frame by some callers: hashed, and looked up by a string_view without a copy.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    Durability durability_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* appendRow_ = nullptr;
    sqlite3_stmt* readRows_ = nullptr;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    KeySet kept_, keptSaid_;
    KeySet unread_; // kept rows not read into the cache, until this run deletes them
    // A store kept in memory only keeps its logs here too.
    std::vector<std::pair<std::string, std::string>> memoryRows_;

    // The open transaction: its levels, the values its writes replaced (to undo them), and
    // why the file refused it, once it has.
    struct Level {
        std::string what;
        size_t undoMark;
        size_t rowMark; // of memoryRows_
    };
    struct Replaced {
        std::string key;
        std::optional<Value> before;
        bool unread;
    };
    std::vector<Level> levels_;
    std::vector<Replaced> undo_;
    std::optional<std::string> refused_;
};

} // namespace engine
