// The preference store as a file on disk may hold anything: rows of any type tag and any
// SQLite value, or bytes that are no database at all. Opening it and reading every key back
// through PlayerPrefs and the game's typed accessors must never fail, and what was read comes
// back the same after the store is closed and opened again.
//
// Input: one row a line, "KEY|TYPE|VALUE", where TYPE is the stored type tag (a number, or
// any text) and VALUE is "i:123", "r:1.5", "t:text", "x:hexbytes" or "n" for SQL NULL. An
// input that starts like an SQLite file is written as the file itself.
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/profile/PlayerData.h"
#include "game/profile/UserPrefs.h"
#include "game/ui/QuickPlay.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using engine::PlayerPrefs;

void bindValue(sqlite3_stmt* insert, int column, std::string_view v) {
    std::string body(v.size() >= 2 ? v.substr(2) : "");
    if (v.starts_with("i:")) {
        sqlite3_bind_int64(insert, column, std::strtoll(body.c_str(), nullptr, 10));
    } else if (v.starts_with("r:")) {
        sqlite3_bind_double(insert, column, std::strtod(body.c_str(), nullptr));
    } else if (v.starts_with("x:")) {
        std::string bytes;
        for (size_t i = 0; i + 1 < body.size(); i += 2)
            bytes += char(std::strtol(body.substr(i, 2).c_str(), nullptr, 16));
        sqlite3_bind_blob(insert, column, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
    } else if (v == "n") {
        sqlite3_bind_null(insert, column);
    } else {
        sqlite3_bind_text(insert, column, body.data(), int(body.size()), SQLITE_TRANSIENT);
    }
}

// The rows as the store's own table holds them; keys that repeat keep the last row.
std::vector<std::string> writeRows(const std::filesystem::path& file, std::string_view text) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return keys;
    }
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                       nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& line : fuzz::Split(text, '\n')) {
        auto parts = fuzz::Split(line, '|');
        if (parts.size() < 3) continue;
        const std::string& type = parts[1];
        std::string value = line.substr(parts[0].size() + parts[1].size() + 2);
        sqlite3_bind_text(insert, 1, parts[0].data(), int(parts[0].size()), SQLITE_TRANSIENT);
        char* end = nullptr;
        long long tag = std::strtoll(type.c_str(), &end, 10);
        if (!type.empty() && *end == '\0')
            sqlite3_bind_int64(insert, 2, tag);
        else
            sqlite3_bind_text(insert, 2, type.data(), int(type.size()), SQLITE_TRANSIENT);
        bindValue(insert, 3, value);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        keys.push_back(parts[0]);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return keys;
}

// Every typed read the game makes of the store.
void readAsTheGameDoes() {
    (void)UserPrefs::CardFace();
    (void)UserPrefs::CardBack();
    (void)UserPrefs::Background();
    (void)UserPrefs::Tabel();
    (void)UserPrefs::Sound();
    (void)UserPrefs::Notification();
    (void)UserPrefs::Coins();
    (void)UserPrefs::GamesPlayed();
    (void)UserPrefs::GamesWon();
    (void)UserPrefs::RateUs();
    (void)UserPrefs::UserName();
    (void)UserPrefs::Language();
    for (auto mode : {Enums::GameMode::Classic, Enums::GameMode::Straight, Enums::GameMode::Oklahoma}) {
        (void)QuickPlay::RememberedPoints(mode);
        (void)QuickPlay::ChooseBootValue(UserPrefs::Coins());
    }
    PlayerData record;
    (void)record;
}

bool same(const engine::PrefsStore::Value* a, const engine::PrefsStore::Value* b) {
    if (!a || !b) return a == b;
    if (a->index() != b->index()) return false;
    if (auto* f = std::get_if<float>(a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(*b));
    return *a == *b;
}

class PrefsStoreTarget : public fuzz::Target {
public:
    PrefsStoreTarget() { engine::Debug::setLogEnabled(false); }
    ~PrefsStoreTarget() override { PlayerPrefs::Close(); }

    void Run(std::span<const uint8_t> input) override {
        PlayerPrefs::Close();
        dir_.Empty();
        std::filesystem::path file = PlayerPrefs::FilePath(dir_.path());
        std::string_view text = fuzz::Text(input);
        std::vector<std::string> keys;
        if (text.starts_with(std::string_view("SQLite format 3\0", 16))) {
            FILE* out = std::fopen(file.c_str(), "wb");
            if (!out) return;
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        } else {
            keys = writeRows(file, text);
        }
        for (auto name : {"coin", "name", "classic", "isFirstGameLaunch", "won10", "QuestList"})
            keys.push_back(name);

        PlayerPrefs::Open(dir_.path(), engine::PrefsStore::Durability::Scratch);
        readAsTheGameDoes();
        std::vector<std::optional<engine::PrefsStore::Value>> seen;
        for (const std::string& key : keys) {
            (void)PlayerPrefs::GetInt(key, 7);
            (void)PlayerPrefs::GetFloat(key, 7.5f);
            (void)PlayerPrefs::GetString(key, "absent");
            seen.push_back(value(key));
            // The value read, written under a key of its own, must come back bit for bit.
            if (seen.back() && !taken(keys, key + "~copy")) write(key + "~copy", *seen.back());
        }

        PlayerPrefs::Open(dir_.path(), engine::PrefsStore::Durability::Scratch);
        for (size_t i = 0; i < keys.size(); ++i) {
            auto again = value(keys[i]);
            fuzz::Check(same(seen[i] ? &*seen[i] : nullptr, again ? &*again : nullptr),
                        "a value reads the same after the store is opened again");
            if (seen[i] && !taken(keys, keys[i] + "~copy")) {
                auto copy = value(keys[i] + "~copy");
                fuzz::Check(copy && same(&*seen[i], &*copy), "a value written comes back as it was written");
            }
        }
        readAsTheGameDoes();
    }

private:
    static bool taken(const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // The key's value and type as PlayerPrefs reads it back: a typed read that ignores its
    // default has found its type.
    static std::optional<engine::PrefsStore::Value> value(const std::string& key) {
        if (!PlayerPrefs::Get(key)) return std::nullopt; // absent, or a row this build cannot read
        if (int i = PlayerPrefs::GetInt(key, 1); i == PlayerPrefs::GetInt(key, 2)) return i;
        float f = PlayerPrefs::GetFloat(key, 1.0f);
        if (std::bit_cast<uint32_t>(f) == std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(key, 2.0f))) return f;
        std::string s = PlayerPrefs::GetString(key, "a");
        fuzz::Check(s == PlayerPrefs::GetString(key, "b"), "a key that is there reads as one of the types");
        return s;
    }
    static void write(const std::string& key, const engine::PrefsStore::Value& v) {
        if (auto* i = std::get_if<int>(&v))
            PlayerPrefs::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&v))
            PlayerPrefs::SetFloat(key, *f);
        else
            PlayerPrefs::SetString(key, std::get<std::string>(v));
    }

    fuzz::ScratchDir dir_;
};

} // namespace

VELMORA_FUZZ_TARGET("prefs-store", PrefsStoreTarget);
