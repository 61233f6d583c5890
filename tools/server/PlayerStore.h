#pragma once
// The players' records of velmora-server, one SQLite file in the data folder. A player is
// known by the game's id and the FBID the game sends; every statement is a prepared one.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora_server {

struct Player {
    std::string game, name, fbid, email;
};

class PlayerStore {
public:
    enum class Outcome { Done, AlreadyThere, NotFound, Failed };

    // Opens (or makes) `file`; ok() tells whether it could.
    explicit PlayerStore(const std::filesystem::path& file);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }

    Outcome Add(const Player& player);
    Outcome Update(const Player& player);
    // The records with that FBID, of one game when `game` is given, oldest first; nullopt
    // when the file cannot be read.
    std::optional<std::vector<Player>> Find(const std::string& fbid, const std::optional<std::string>& game);

private:
    std::mutex mutex_; // one connection for every request thread
    sqlite3* db_ = nullptr;
    std::string error_;
};

} // namespace velmora_server
