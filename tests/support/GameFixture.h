#pragma once
// A headless app with the game's statics as at launch and the real scenes registered.
#include "game/GameStatics.h"
#include "tests/support/EngineFixture.h"

class Autoplay;

namespace testing_support {

class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;
    // Loads the table scene "Game" and runs its first frame.
    void LoadTable();
    // Begins the autoplay and runs frames until it has played what it was asked.
    void PlayToTheEnd(Autoplay& play);
};

} // namespace testing_support
