#include "game/table/RandomPlayerManager.h"

#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "game/data/Assets.h"
#include "game/players/bot/Bot.h"
#include "game/profile/UserDP.h"
#include "game/table/BoardManager.h"

namespace {

constexpr const char* kFile = "players";

void fault(const std::string& what) {
    engine::Debug::LogError("the content file " + Assets::PathOf(kFile).string() + " " + what +
                            "; the opponents keep their seats' names");
}

// 0 to span - 1, each equally likely, the same on every standard library.
uint64_t below(std::mt19937_64& g, uint64_t span) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do
        v = g();
    while (v >= limit);
    return v % span;
}

} // namespace

void RandomPlayerManager::Awake() {
    if (!engine::MakeSingleton(*this, instance)) return;
    if (namesRead_) return;
    namesRead_ = true;
    if (auto names = LoadNames()) playerNames = std::move(*names);
}

void RandomPlayerManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RandomPlayerManager::AssignPlayers(const std::vector<Bot*>& bots) {
    // The seats are set up again every round: only a new table meets new opponents.
    if (BoardManager::round == 0 || dp.size() != bots.size()) {
        // Not from the deals' generator: drawing from it would change every deal of the table.
        dp = Draw(int(bots.size()), UserDP::Count(), engine::Random::NewStreamSeed());
        engine::Debug::Log("dp.Length : " + std::to_string(dp.size()));
    }
    for (size_t i = 0; i < bots.size(); ++i)
        if (bots[i]) bots[i]->updatePlayer(dp[i]);
}

std::vector<int> RandomPlayerManager::Draw(int seats, int pictures, uint64_t seed) {
    std::vector<int> candidates;
    for (int k = UserDP::kBuiltInAvatars; k < pictures; ++k)
        candidates.push_back(k);
    std::vector<int> drawn;
    if (candidates.empty()) return std::vector<int>(size_t(std::max(0, seats)), 0);
    std::mt19937_64 g(seed);
    const size_t n = candidates.size();
    for (size_t s = 0; s < size_t(std::max(0, seats)); ++s) {
        if (s >= n) { // every picture taken: the next seats start again from the first drawn
            drawn.push_back(drawn[s % n]);
            continue;
        }
        // A partial shuffle: the first s places hold the pictures already taken.
        std::swap(candidates[s], candidates[s + size_t(below(g, n - s))]);
        drawn.push_back(candidates[s]);
    }
    return drawn;
}

std::optional<std::vector<std::string>> RandomPlayerManager::ReadNames(const engine::Json& json,
                                                                       int pictures) {
    if (!json.is_object() || !json.contains("names") || !json["names"].is_array()) {
        fault("holds no list \"names\"");
        return std::nullopt;
    }
    const engine::Json& list = json["names"];
    if (list.size() != size_t(pictures)) {
        // Out of step with the faces, a name would go with the wrong face.
        fault("lists " + std::to_string(list.size()) + " names for the " + std::to_string(pictures) +
              " pictures");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            fault("has entry " + std::to_string(i) + " that is not a name");
            return std::nullopt;
        }
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

std::optional<std::vector<std::string>> RandomPlayerManager::LoadNames() {
    std::optional<engine::Json> json = Assets::Load(kFile);
    if (!json) return std::nullopt;
    return ReadNames(*json, UserDP::Count());
}

void RandomPlayerManager::ResetStatics() {
    instance = nullptr;
    playerNames.clear();
    dp.clear();
    namesRead_ = false;
}
