/*
 * Keeps player records in one SQLite table over a single connection. The constructor opens the
 * file and creates the table, and keeps the connection only when both succeed, so ok() must be
 * checked before the store is used. Add, Update and Find each take the mutex, bind and step a
 * statement of their own, and turn SQLite's result into an answer.
 */
#include "tools/server/PlayerStore.h"

#include <sqlite3.h>

namespace velmora_server {

namespace {

// A statement prepared for one use, finalized whatever happens.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Bind(const std::vector<const std::string*>& values) {
        if (!ok_) return false;
        // SQLite numbers parameters from 1, so values[0] fills the first question mark; the order
        // of `values` must follow the SQL text.
        for (size_t i = 0; i < values.size(); ++i)
            if (sqlite3_bind_text(stmt_, int(i) + 1, values[i]->data(), int(values[i]->size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
                return false;
        return true;
    }
    int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string Text(int column) {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  size_t(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

// The key is the pair, so one FBID may have a record in each of several games; the ON CONFLICT
// clause in Add needs this same pair to be unique.
const char* kSchema = "CREATE TABLE IF NOT EXISTS players ("
                      " game TEXT NOT NULL, fbid TEXT NOT NULL, name TEXT NOT NULL, email TEXT NOT NULL,"
                      " PRIMARY KEY (game, fbid))";

} // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        Statement schema(db, kSchema);
        if (schema.Step() == SQLITE_DONE) {
            db_ = db;
            return;
        }
    }
    // Copied before the close, because the message belongs to the connection; without a handle
    // only the code can be described.
    error_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
}

PlayerStore::~PlayerStore() {
    sqlite3_close(db_);
}

PlayerStore::Outcome PlayerStore::Add(const Player& p) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO players (game, fbid, name, email) VALUES (?, ?, ?, ?)"
                          " ON CONFLICT (game, fbid) DO NOTHING");
    if (!insert.Bind({&p.game, &p.fbid, &p.name, &p.email}) || insert.Step() != SQLITE_DONE)
        return Outcome::Failed;
    // A skipped insert ends in SQLITE_DONE as well, so the change count tells a new row from an
    // existing one. The lock is still held, so no other call can alter the count in between.
    return sqlite3_changes(db_) == 0 ? Outcome::AlreadyThere : Outcome::Done;
}

PlayerStore::Outcome PlayerStore::Update(const Player& p) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE players SET name = ?, email = ? WHERE game = ? AND fbid = ?");
    if (!update.Bind({&p.name, &p.email, &p.game, &p.fbid}) || update.Step() != SQLITE_DONE)
        return Outcome::Failed;
    // SQLite counts matched rows even when the new values equal the old, so 0 means no such
    // record.
    return sqlite3_changes(db_) == 0 ? Outcome::NotFound : Outcome::Done;
}

std::optional<std::vector<Player>> PlayerStore::Find(const std::string& fbid,
                                                     const std::optional<std::string>& game) {
    std::lock_guard lock(mutex_);
    Statement select(
        db_, game ? "SELECT game, name, fbid, email FROM players WHERE fbid = ? AND game = ? ORDER BY rowid"
                  : "SELECT game, name, fbid, email FROM players WHERE fbid = ? ORDER BY rowid");
    std::vector<const std::string*> values{&fbid};
    if (game) values.push_back(&*game);
    if (!select.Bind(values)) return std::nullopt;
    std::vector<Player> found;
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW)
        found.push_back({select.Text(0), select.Text(1), select.Text(2), select.Text(3)});
    // An error midway drops the rows already read, so a partial list is never returned.
    if (rc != SQLITE_DONE) return std::nullopt;
    return found;
}

} // namespace velmora_server
