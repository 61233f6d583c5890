#pragma once
// Watching the plain player against the bot in the window, table after table, for a player who
// learns by watching: the autoplay's player takes the human's seat, on a scratch store, and the
// keys pause, step and quit. A legend in a corner shows the keys and the state.
//   P or Space   pause and resume
//   N or Right   while paused, play on to the next move (a card drawn, thrown or laid down, a
//                pass, a declaration), then pause again
//   Escape       quit
#include <cstdint>
#include <optional>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"
#include "game/autoplay/Autoplay.h"
#include "game/table/GameSpeed.h"

namespace engine {
class App;
}

class Watch {
public:
    struct Options {
        Enums::GameMode mode = Enums::GameMode::Classic;
        GameSpeed::Speed speed = GameSpeed::Speed::Normal;
        uint64_t seed = 1;
        // The plain player's pause before each draw and throw, in game seconds: as long as the
        // bot's, so the two seats read alike.
        float thinkSeconds = 0.7f;
    };
    enum class State { Watching, Paused, Stepping };

    explicit Watch(Options options);
    ~Watch(); // lets go of the pause

    // Begin sets up the table and the legend; AfterFrame reads the frame's keys, then lets the
    // plain player act unless paused, and is false once Escape asked to quit.
    void Begin();
    bool AfterFrame();
    // Frames until the window closes or Escape, or `frames` of them.
    void Run(engine::App& app, std::optional<uint64_t> frames = std::nullopt);

    State state() const { return state_; }
    const Autoplay& autoplay() const { return play_; }

    // What changes with every move once the cards are dealt: the cards in each hand and on
    // the discard pile, whose turn it is, the round's state and its settlement.
    using Mark = std::tuple<const void*, size_t, size_t, size_t, int, int, bool>;
    static std::optional<Mark> MoveMark();

private:
    void pause(bool on);
    void showState();

    Options options_;
    Autoplay play_;
    State state_ = State::Watching;
    bool holding_ = false; // the overlay pause is held
    std::optional<Mark> stepFrom_;
    engine::Ref<engine::Text> stateText_;
};
