#include "game/table/GameSpeed.h"

#include "engine/core/Time.h"
#include "game/profile/UserPrefs.h"

namespace {
// Fastest plays a round in well under a third of the frames: the plain player's presses and
// the frames between waits do not shrink with the clock.
constexpr float kFactors[] = {1, 2, 4};
constexpr const char* kNames[] = {"normal", "fast", "fastest"};
} // namespace

const char* GameSpeed::Name(Speed speed) {
    return kNames[int(speed)];
}

std::optional<GameSpeed::Speed> GameSpeed::Parse(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (name == kNames[i]) return Speed(i);
    return std::nullopt;
}

float GameSpeed::Factor(Speed speed) {
    return kFactors[int(speed)];
}

GameSpeed::Speed GameSpeed::Stored() {
    return Parse(UserPrefs::GameSpeed()).value_or(Speed::Normal);
}

void GameSpeed::Store(Speed speed) {
    UserPrefs::GameSpeed(Name(speed));
}

GameSpeed::Speed GameSpeed::Current() {
    return chosen ? *chosen : Stored();
}

void GameSpeed::ResetStatics() {
    chosen.reset();
}

double GameSpeed::RealWait(double seconds) {
    return seconds / double(engine::Time::speed());
}

void GameSpeed::Awake() {
    engine::Time::setSpeed(Factor(Current()));
}

void GameSpeed::OnDestroy() {
    engine::Time::setSpeed(1);
}
