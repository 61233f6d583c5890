#pragma once
// Who the opponents are: the names beside the faces of the avatar list (assets/players.json),
// and one face for each bot seat, drawn when a table begins and kept through its rounds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/Json.h"

class Bot;

class RandomPlayerManager : public engine::Behaviour {
public:
    static inline engine::Ref<RandomPlayerManager> instance;
    // Parallel to the avatar list (UserDP), "-" for the player's own avatars; empty when the
    // file is broken, and the seats keep their own names.
    static inline std::vector<std::string> playerNames;
    // The picture of each bot seat at this table, seat by seat; 0 for a seat left as it is.
    static inline std::vector<int> dp;
    static void ResetStatics(); // back to the values at launch

    // At the start of a table every bot gets a face of its own; later rounds keep them.
    void AssignPlayers(const std::vector<Bot*>& bots);

    // `seats` different opponents' pictures, from the first after the player's avatars to
    // pictures - 1, each equally likely. With too few, the seats after the last take the first
    // ones again; with none, 0 (the seat's own picture). Its own generator, seeded with `seed`.
    static std::vector<int> Draw(int seats, int pictures, uint64_t seed);

    // The names of the file, or none with one error line naming it.
    static std::optional<std::vector<std::string>> ReadNames(const engine::Json& json, int pictures);
    static std::optional<std::vector<std::string>> LoadNames();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool namesRead_ = false; // once a run: a broken file is said once
};
