#include "tests/support/GameFixture.h"

#include "engine/core/Scene.h"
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

void GameTest::PlayToTheEnd(Autoplay& play) {
    play.Begin();
    do
        Frames(1);
    while (play.AfterFrame());
}

} // namespace testing_support
