#pragma once
// A headless app with the game's statics as at launch and the real scenes registered.
#include <memory>
#include <vector>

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
    // A launch afresh within the test: the engine's and the game's state as at launch, the log
    // still captured, and an empty data folder of its own.
    void Relaunch();

private:
    std::vector<std::unique_ptr<TempDir>> relaunchFolders_;
};

} // namespace testing_support
