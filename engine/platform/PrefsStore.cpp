/*
 * Keeps preferences in memory and mirrors each change to an SQLite file, with append-only log rows
 * beside them. Opening checks the file, loads all preferences into cache_ and prepares the
 * statements; a broken file is moved away and a new one begun, and without a database the store
 * works from memory. A change updates cache_ first, then the file. Inside a transaction the old
 * values go to undo_, and the first SQLite failure fills refused_, which stops further writes
 * until the outermost end() puts memory back as it was.
 */
#include "engine/platform/PrefsStore.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <ctime>
#include <sqlite3.h>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/Json.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Floats are kept as their bit pattern: SQLite turns NaN into NULL and the value must come
// back exactly as it was set.
enum Type { IntType = 0, FloatType = 1, StringType = 2 };

// What a failure says about the file: these codes mean its content is not a store we can
// use, as opposed to a lock, a full disk or a read-only folder.
bool meansBroken(int code) {
    // Extended codes carry the primary code in the low byte, e.g. 267 & 0xff = 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_SCHEMA;
}

// Runs a statement that returns at most one text row, e.g. a pragma.
int singleText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // A NULL column gives a null pointer, which a std::string cannot take.
            out = text ? reinterpret_cast<const char*>(text) : "";
            // A row and no row both count as success, so callers compare with SQLITE_OK alone.
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    // Finalizing a null statement does nothing, so this also serves a failed prepare.
    sqlite3_finalize(statement);
    return rc;
}

// Bitwise for floats, so -0 over 0 (or a NaN over itself) is still written.
bool sameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    // Another type is another value: int 1 over float 1.0 is written.
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

// Only a broken file is set aside, and only once. A locked or read-only one stays where it is, and
// this run goes on with db_ null, which the other methods take as memory only.
PrefsStore::PrefsStore(const fs::path& file, Durability durability) : durability_(durability) {
    std::string reason;
    Opened result = open(file, reason);
    if (result == Opened::Broken) {
        setAside(file, reason);
        result = open(file, reason);
    }
    if (result != Opened::Ok)
        Report::Error("preferences are kept in memory only: cannot open " + file.string() + ": " + reason);
}

PrefsStore::~PrefsStore() {
    closeDatabase();
}

PrefsStore::Opened PrefsStore::open(const fs::path& file, std::string& reason) {
    // A second attempt must not inherit what the first one loaded before it failed.
    cache_.clear();
    kept_.clear();
    unread_.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc, reason);
    // Waits up to 200 ms for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 200);
    if (Opened checked = checkFile(reason); checked != Opened::Ok) return checked;
    // The order counts: the tables must exist before they are read or statements are prepared
    // against them. The chain stops at the first failure, so rc holds its code.
    if ((rc = createTable()) != SQLITE_OK || (rc = loadCache()) != SQLITE_OK ||
        (rc = prepareStatements()) != SQLITE_OK)
        return failed(rc, reason);
    return Opened::Ok;
}

PrefsStore::Opened PrefsStore::failed(int code, std::string& reason) {
    // The message belongs to the connection, so it is copied before the close. Without a
    // connection only the code can be put into words.
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    closeDatabase();
    return meansBroken(code) ? Opened::Broken : Opened::Failed;
}

// A store we can write to at once and trust: in WAL mode, and whole.
PrefsStore::Opened PrefsStore::checkFile(std::string& reason) {
    std::string mode, integrity;
    if (int rc = singleText(db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) return failed(rc, reason);
    if (mode != "wal") {
        reason = "journal mode stays " + mode;
        closeDatabase();
        return Opened::Failed;
    }
    if (int rc = singleText(db_, "PRAGMA integrity_check", integrity); rc != SQLITE_OK)
        return failed(rc, reason);
    // A sound file gives the single row "ok"; otherwise the first problem found, all that
    // singleText reads, becomes the reason.
    if (integrity != "ok") {
        reason = "integrity check: " + integrity;
        for (char& c : reason)
            if (c == '\n') c = ' '; // one log line per problem
        closeDatabase();
        return Opened::Broken;
    }
    return Opened::Ok;
}

int PrefsStore::createTable() {
    // NORMAL still commits each write to the WAL before returning; only a power cut can
    // lose the last ones. Checkpoints stall, so they run only when asked for. A scratch store
    // syncs nothing, so its checkpoints are short and SQLite keeps the WAL small by itself.
    const char* durability = durability_ == Durability::Durable
                                 ? "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                                 : "PRAGMA synchronous=OFF; PRAGMA wal_autocheckpoint=1000;";
    // These settings belong to the connection, not the file, so they are made at every open.
    if (int rc = sqlite3_exec(db_, durability, nullptr, nullptr, nullptr); rc != SQLITE_OK) return rc;
    // The value column has no declared type, so SQLite stores what is bound without converting it,
    // and loadCache can check the storage class. AUTOINCREMENT never hands out an id twice, which
    // makes id order the order of appending.
    const char* setup = "PRAGMA journal_size_limit=1048576;"
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
                        " type INTEGER NOT NULL, value);"
                        "CREATE TABLE IF NOT EXISTS logs(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " log TEXT NOT NULL, row TEXT NOT NULL)";
    return sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
}

int PrefsStore::loadCache() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        // The text is fetched before its length, since fetching may convert the value and change
        // the byte count. Using the length keeps any zero bytes inside the string.
        auto text = [&](int column) {
            const unsigned char* bytes = sqlite3_column_text(all, column);
            return std::string(bytes ? reinterpret_cast<const char*>(bytes) : "",
                               size_t(sqlite3_column_bytes(all, column)));
        };
        std::string key = text(0);
        // Only rows as this build writes them are read; anything else (a type or a value
        // written by a newer build, or by hand) stays on disk untouched.
        int type = sqlite3_column_type(all, 1) == SQLITE_INTEGER ? sqlite3_column_int(all, 1) : -1;
        int storage = sqlite3_column_type(all, 2);
        sqlite3_int64 number = storage == SQLITE_INTEGER ? sqlite3_column_int64(all, 2) : 0;
        // The range is checked before narrowing: 3000000000 would not survive the cast to int, so
        // such a row counts as unreadable. For floats the number is the bit pattern, e.g.
        // 1065353216 for 1.0f.
        if (type == IntType && storage == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
            cache_[key] = int(number);
        } else if (type == FloatType && storage == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
            cache_[key] = std::bit_cast<float>(uint32_t(number));
        } else if (type == StringType && storage == SQLITE_TEXT) {
            cache_[key] = text(2);
        } else {
            // Two marks with two jobs: kept_ stops writes to the row, unread_ lets has() report a
            // key that is not in cache_.
            kept_.insert(key);
            unread_.insert(key);
            Report::Warning("preference \"" + key +
                            "\" holds a value this build cannot read; it is left as it is");
        }
    }
    sqlite3_finalize(all);
    // Any end but SQLITE_DONE means rows may be missing, so the open fails instead of going on
    // with part of the preferences.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrefsStore::prepareStatements() {
    const char* upsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    // Each step runs only if the one before it succeeded; after a failure closeDatabase()
    // finalizes those already made.
    int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &delete_, nullptr);
    if (rc == SQLITE_OK)
        rc =
            sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "INSERT INTO logs(log, row) VALUES(?1, ?2)", -1,
                                SQLITE_PREPARE_PERSISTENT, &appendRow_, nullptr);
    // The inner query takes the newest rows, the outer one puts them back oldest first: of ids 1
    // to 5 with a limit of 2 it picks 5 and 4 and returns 4, 5.
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_,
                                "SELECT id, row FROM (SELECT id, row FROM logs WHERE log = ?1"
                                " ORDER BY id DESC LIMIT ?2) ORDER BY id",
                                -1, SQLITE_PREPARE_PERSISTENT, &readRows_, nullptr);
    return rc;
}

// Statements go first, because sqlite3_close refuses while any are left. Null handles are accepted
// and everything is nulled here, so the destructor may call this again after a failed open.
void PrefsStore::closeDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_, &appendRow_, &readRows_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void PrefsStore::setAside(const fs::path& file, const std::string& reason) {
    fs::path aside = file;
    aside += ".broken-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    // A rename may replace an existing file, so a name already taken gets -1, -2 and so on until
    // one is free.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".broken-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
    }
    Report::Warning("preferences store " + file.string() + " cannot be read (" + reason + "); set aside as " +
                    aside.filename().string() + ", starting afresh");
    fs::rename(file, aside, ec);
    if (ec) Report::Warning("cannot set aside " + file.string() + ": " + ec.message());
    // The journal files belong to the broken database; keep them beside it, not beside the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = file, to = aside;
        // The suffix goes after the whole new name, which is where SQLite looks for the journal if
        // the set-aside file is opened.
        from += suffix;
        to += suffix;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
}

// The pointer leads into cache_, so copy the value before changing the store. An unreadable key
// gives null here though has() says true.
const PrefsStore::Value* PrefsStore::find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

bool PrefsStore::has(std::string_view key) const {
    return cache_.contains(key) || unread_.contains(key);
}

void PrefsStore::set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    // An unchanged value costs no write and no undo entry.
    if (it != cache_.end() && sameValue(it->second, value)) return;
    // Must come before the change, as it copies the value about to be replaced.
    remember(key);
    if (it == cache_.end())
        it = cache_.emplace(std::string(key), value).first;
    else
        it->second = value;
    // Memory has the new value by now; from here on only the file is concerned.
    if (!writes(key)) return;
    // SQLITE_STATIC makes no copy. That holds because key and value outlive run(), which clears
    // the bindings before it returns.
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    // The variant index is the stored type code and must match Type: int 0, float 1, string 2.
    // Reordering the alternatives would misread existing files.
    sqlite3_bind_int(upsert_, 2, int(value.index()));
    // Float bits need the 64-bit bind: -0.0f is 2147483648, one more than an int holds.
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int(upsert_, 3, *i);
    else if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(*f));
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), int(s.size()), SQLITE_STATIC);
    }
    run(upsert_, key);
}

void PrefsStore::erase(std::string_view key) {
    auto it = cache_.find(key);
    auto unread = unread_.find(key);
    // A key known only as unreadable can be erased too; one in neither set needs no work.
    if (it == cache_.end() && unread == unread_.end()) return;
    remember(key);
    if (it != cache_.end()) cache_.erase(it);
    if (unread != unread_.end()) unread_.erase(unread);
    // For a kept key the file is left alone, so it is back at the next start.
    if (!writes(key)) return;
    sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    run(delete_, key);
}

void PrefsStore::clear() {
    // Records every value for undo; outside a transaction remember() returns at once.
    for (const auto& entry : cache_)
        remember(entry.first);
    cache_.clear();
    if (!inTransaction()) { // marks are not undone, so a transaction keeps them
        kept_.clear();
        unread_.clear();
    }
    // One statement empties prefs, unreadable rows included; the logs table is not touched.
    if (db_ && !refused_) run(deleteAll_, "every key");
}

void PrefsStore::keepStored(std::string_view key) {
    kept_.emplace(key);
}

void PrefsStore::appendRow(std::string_view log, const Row& row) {
    std::string text = EncodeRow(row);
    // Without a database the rows last as long as this object.
    if (!db_) {
        memoryRows_.emplace_back(std::string(log), std::move(text));
        return;
    }
    // The transaction is already bound to be undone, so the row is dropped.
    if (refused_) return;
    sqlite3_bind_text(appendRow_, 1, log.data(), int(log.size()), SQLITE_STATIC);
    sqlite3_bind_text(appendRow_, 2, text.data(), int(text.size()), SQLITE_STATIC);
    run(appendRow_, std::string("a row of ") + std::string(log));
}

std::vector<PrefsStore::Row> PrefsStore::rows(std::string_view log, std::optional<size_t> last) const {
    std::vector<std::pair<int64_t, std::string>> stored;
    if (!db_) {
        // Ids count from 1 across all logs, as in the table; they serve only to name a row in a
        // warning.
        for (size_t i = 0; i < memoryRows_.size(); ++i)
            if (memoryRows_[i].first == log) stored.emplace_back(int64_t(i + 1), memoryRows_[i].second);
        // Drops from the front to keep the newest: 5 rows with last = 2 lose the first 3.
        if (last && stored.size() > *last) stored.erase(stored.begin(), stored.end() - ptrdiff_t(*last));
    } else {
        sqlite3_bind_text(readRows_, 1, log.data(), int(log.size()), SQLITE_STATIC);
        // A negative LIMIT means no limit in SQLite.
        sqlite3_bind_int64(readRows_, 2, last ? int64_t(std::min<size_t>(*last, INT64_MAX)) : -1);
        int rc;
        while ((rc = sqlite3_step(readRows_)) == SQLITE_ROW) {
            const unsigned char* bytes = sqlite3_column_text(readRows_, 1);
            if (sqlite3_column_type(readRows_, 1) != SQLITE_TEXT) bytes = nullptr; // a number or a blob
            stored.emplace_back(sqlite3_column_int64(readRows_, 0),
                                bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                                    size_t(sqlite3_column_bytes(readRows_, 1)))
                                      : std::string());
        }
        // A read that breaks off still returns the rows it got.
        if (rc != SQLITE_DONE)
            Report::Warning("cannot read the rows of " + std::string(log) + ": " + sqlite3_errmsg(db_));
        // Resetting ends the read and lets the statement be bound again; the bindings are cleared
        // because they point at the caller's log name.
        sqlite3_reset(readRows_);
        sqlite3_clear_bindings(readRows_);
    }
    std::vector<Row> out;
    out.reserve(stored.size());
    // The limit was applied before decoding, so a skipped row makes the result shorter: last = 10
    // with one unreadable row gives 9.
    for (auto& [id, text] : stored) {
        if (auto row = DecodeRow(text))
            out.push_back(std::move(*row));
        else
            Report::Warning("row " + std::to_string(id) + " of " + std::string(log) +
                            " cannot be read; it is skipped");
    }
    return out;
}

// The ordered document keeps the columns in the row's order, e.g. {"level":3,"name":"x"}. A name
// used twice keeps its first place and its last value.
std::string PrefsStore::EncodeRow(const Row& row) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [name, cell] : row) {
        if (auto* n = std::get_if<int64_t>(&cell))
            j[name] = *n;
        else
            j[name] = std::get<std::string>(cell);
    }
    return ToJson(j);
}

std::optional<PrefsStore::Row> PrefsStore::DecodeRow(std::string_view text) {
    // With exceptions off, bad text gives a discarded value, which is not an object and so ends at
    // the next check.
    OrderedJson j = OrderedJson::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Row row;
    for (auto& [name, value] : j.items()) {
        // The parser makes 5 unsigned and -5 signed, and is_number_integer() is true for both,
        // hence the two branches. Unsigned numbers fit up to 9223372036854775807; a larger one, a
        // fraction, a bool, null or anything nested rejects the whole row.
        if (value.is_number_integer() && !value.is_number_unsigned())
            row.emplace_back(name, value.get<int64_t>());
        else if (value.is_number_unsigned() && value.get<uint64_t>() <= uint64_t(INT64_MAX))
            row.emplace_back(name, int64_t(value.get<uint64_t>()));
        else if (value.is_string())
            row.emplace_back(name, value.get<std::string>());
        else
            return std::nullopt;
    }
    return row;
}

// Whether a change of `key` goes to the file.
bool PrefsStore::writes(std::string_view key) {
    // False without a database, and after a refusal, when the rest of the transaction lives in
    // memory alone.
    if (!db_ || refused_) return false;
    if (!keepsStored(key)) return true;
    // emplace reports whether the key is new to the set, so the warning comes once per key.
    if (keptSaid_.emplace(key).second)
        Report::Warning("preference \"" + std::string(key) +
                        "\" keeps its stored value; this run's changes to it are not saved");
    return false;
}

bool PrefsStore::run(sqlite3_stmt* statement, std::string_view what) {
    int rc = sqlite3_step(statement);
    // Copied before the reset, as later calls on the connection may replace the message.
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    // The bound pointers belong to the caller and must not outlive this call.
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    if (inTransaction())
        refused_ = error; // said once, when the transaction ends
    else
        Report::Warning("cannot save preference " + std::string(what) + ": " + error);
    return false;
}

bool PrefsStore::exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // Serves begin() and end(): if a transaction command fails, the whole transaction counts as
    // refused.
    refused_ = sqlite3_errmsg(db_);
    return false;
}

// Notes the state of a key before a change; an empty `before` means it was not in cache_. Repeated
// changes each add an entry, and undoing newest first brings back the oldest: 1 to 2 to 3 is
// undone as 2, then 1.
void PrefsStore::remember(std::string_view key) {
    if (!inTransaction()) return;
    auto it = cache_.find(key);
    undo_.push_back({std::string(key), it == cache_.end() ? std::nullopt : std::optional<Value>(it->second),
                     unread_.contains(key)});
}

void PrefsStore::undoTo(size_t mark) {
    while (undo_.size() > mark) {
        Replaced& r = undo_.back();
        // Comes before the key is moved from below. Within a transaction unread marks are only
        // taken away, so putting them back is enough.
        if (r.unread) unread_.insert(r.key);
        if (r.before)
            cache_.insert_or_assign(std::move(r.key), std::move(*r.before));
        else
            cache_.erase(r.key);
        undo_.pop_back();
    }
}

// Levels inside the transaction are savepoints; an error SQLite answers with a rollback of
// its own leaves the rest of the transaction to memory, and its end undoes it there too.
void PrefsStore::begin(std::string_view what) {
    // The level is recorded even when nothing is sent to SQLite, so that each end() finds its
    // begin(). The two sizes mark how far back an undo of this level goes.
    levels_.push_back({std::string(what), undo_.size(), memoryRows_.size()});
    if (!db_ || refused_) return;
    // IMMEDIATE takes the write lock now, so a lock held elsewhere shows here and not at a later
    // write. The second level is named level2, and end() builds the same name from the same count.
    exec(levels_.size() == 1 ? std::string("BEGIN IMMEDIATE")
                             : "SAVEPOINT level" + std::to_string(levels_.size()));
}

bool PrefsStore::end(bool keep) {
    if (levels_.empty()) return false;
    // Taken before the level is popped, to match the name begin() gave it.
    const std::string level = "level" + std::to_string(levels_.size());
    const bool outermost = levels_.size() == 1;
    if (!keep) {
        // Restores memory to this level's start only; changes of the outer levels stay.
        undoTo(levels_.back().undoMark);
        memoryRows_.resize(std::min(memoryRows_.size(), levels_.back().rowMark));
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE must follow to
        // remove it.
        if (db_ && !refused_)
            exec(outermost ? std::string("ROLLBACK") : "ROLLBACK TO " + level + "; RELEASE " + level);
    } else if (db_ && !refused_) {
        // undo_ is still whole here, so a COMMIT that fails can be undone in memory below.
        exec(outermost ? std::string("COMMIT") : "RELEASE " + level);
    }
    const std::string what = std::move(levels_.back().what);
    levels_.pop_back();
    // True for an inner level means only that it joined the outer one, which may yet undo it. A
    // refusal stays set until the outermost level ends.
    if (!outermost) return keep && !refused_;

    const bool saved = keep && !refused_;
    if (refused_) {
        // Autocommit being on means SQLite has already rolled back by itself, and a second
        // ROLLBACK would be an error.
        if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        undoTo(0);
        // Said only when the caller wanted the writes kept; a batch given up on purpose loses
        // nothing unexpected.
        if (keep) Report::Warning("cannot save " + what + ": " + *refused_ + "; none of it is kept");
        refused_.reset();
    }
    undo_.clear();
    return saved;
}

void PrefsStore::checkpoint() {
    // A scratch store checkpoints by itself, and inside a transaction there is nothing finished to
    // move.
    if (!db_ || durability_ == Durability::Scratch || inTransaction()) return;
    // PASSIVE moves what it can without waiting for other connections. SQLITE_BUSY is no failure:
    // what is left stays in the WAL for a later checkpoint.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Report::Warning(std::string("preferences checkpoint fails: ") + sqlite3_errmsg(db_));
}

} // namespace engine
