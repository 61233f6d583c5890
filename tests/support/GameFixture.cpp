/*
 * Puts the game's statics back to launch state before and after a test, so what one test leaves in
 * them does not reach the next. A relaunch inside a test repeats that cycle by hand: the old app
 * goes, state is reset, then a new app is built over a fresh folder.
 */
#include "tests/support/GameFixture.h"

#include "engine/app/Globals.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameIdentity.h"
#include "game/autoplay/Autoplay.h"
#include "game/scenes/Scenes.h"

namespace testing_support {

GameTest::GameTest() : EngineTest([] { ApplyGameIdentity(); }) {
    ResetGameStatics();
    scenes::RegisterAll();
}

GameTest::~GameTest() {
    app.reset(); // scene objects go before the statics that point at them
    ResetGameStatics();
}

void GameTest::LoadTable() {
    engine::SceneManager::LoadScene("Game");
    Frames(1);
}

void GameTest::Relaunch() {
    app.reset();
    ResetGameStatics();
    engine::ResetGlobals();
    ApplyGameIdentity();
    engine::Debug::setLogEnabled(false);
    engine::Debug::setSink([this](engine::LogLevel level, std::string_view text) {
        log.push_back({level, std::string(text)});
    });
    // Held by the fixture, so the folder outlives this call; a further relaunch adds another
    // beside it.
    relaunchFolders_.push_back(std::make_unique<TempDir>());
    engine::AppOptions options;
    options.seed = 12345;
    options.dataDir = relaunchFolders_.back()->path();
    app = std::make_unique<engine::App>(options);
    engine::PlayerPrefs::Open(relaunchFolders_.back()->path());
    ResetGameStatics();
    scenes::RegisterAll();
}

void GameTest::PlayToTheEnd(Autoplay& play) {
    play.Begin();
    // One frame runs before the autoplay is first asked whether to go on.
    do
        Frames(1);
    while (play.AfterFrame());
}

} // namespace testing_support
