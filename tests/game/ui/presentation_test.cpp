// Toasts, the sound switch and the scene controller.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Templates.h"
#include "game/ui/SceneController.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Toast.h"
#include "tests/support/GameFixture.h"

namespace {

// Checks toasts, sound effects and the scene controller in small scenes built by the tests
// themselves, with only the objects each case needs. Preferences are stored before a scene loads,
// because the components read them as they start. Results are read from the scene's objects, the
// global audio play count and the log, where failures the game code catches are written.
class PresentationTest : public testing_support::GameTest {
protected:
    int ToastsShown() {
        int n = 0;
        const auto& scene = engine::SceneManager::GetActiveScene();
        for (int i = 0; i < scene.rootCount(); ++i) n += scene.root(i).name() == "Message(Clone)";
        return n;
    }
};

TEST_F(PresentationTest, ToastsLiveForTheirOwnLength) {
    // A toast is made from a registered template, so the templates must be in place before the
    // first ShowToast.
    LoadScene([] { templates::RegisterResources(); });
    Toast::ShowToast("short", Toast::POSITION::BOTTOM, Toast::LENGTH::SHORT);
    Toast::ShowToast("long", Toast::POSITION::TOP, Toast::LENGTH::LONG);
    Frames(1);
    EXPECT_EQ(ToastsShown(), 2);
    // Frame 60 ends the first second and the short toast. The 120 frames after it make 180, three
    // seconds, by which the long one is gone too.
    Frames(59);
    EXPECT_EQ(ToastsShown(), 1);
    Frames(120);
    EXPECT_EQ(ToastsShown(), 0);
    EXPECT_EQ(Toast::Seconds(Toast::LENGTH::MEDIUM), 2);
}

TEST_F(PresentationTest, ToastWithoutItsTemplateIsLogged) {
    // Emptying the resources takes the toast's template away: ShowToast then logs the name it
    // missed and the game goes on.
    LoadScene([] { engine::Resources::Clear(); });
    Toast::ShowToast("lost", Toast::POSITION::BOTTOM, Toast::LENGTH::SHORT);
    EXPECT_TRUE(Logged("no template named 'Message'"));
}

TEST_F(PresentationTest, SoundSwitchSilencesEffectsAndIsStored) {
    UserPrefs::Sound(0);
    SoundManager* sound = nullptr;
    LoadScene([&] {
        auto& go = engine::GameObject::Create("Sound");
        go.AddComponent<engine::AudioSource>();
        sound = &go.AddComponent<SoundManager>();
        // The only clip sits at index 0, which is the one CardDeal plays.
        sound->soundFiles.push_back(std::make_shared<engine::AudioClip>("tick", std::vector<int16_t>(100, 500)));
    });
    // The play count is shared by all audio, so the test compares it with this starting value and
    // not with zero.
    uint64_t before = engine::Audio::playCount();
    SoundManager::Play(Enums::Sound::CardDeal);
    EXPECT_EQ(engine::Audio::playCount(), before);
    sound->changeStatus();
    EXPECT_EQ(UserPrefs::Sound(), 1);
    SoundManager::Play(Enums::Sound::CardDeal);
    SoundManager::Play(Enums::Sound::DiamondSparkle); // no clip at that index: nothing
    EXPECT_EQ(engine::Audio::playCount(), before + 1);
}

TEST_F(PresentationTest, ControllerLoadsBehindItsScreenAndPutsTheBackgroundOn) {
    UserPrefs::Background(2);
    // The builder runs again on the second load and asks for a controller each time, which is how
    // the test shows that the first one is kept.
    engine::SceneManager::RegisterScene("Plain", [] {
        scenes::EnsureSceneController();
        auto& canvas = engine::Canvas::Create("Canvas");
        auto& bg = engine::GameObject::Create("Bg", &canvas.transform());
        bg.setTag("Background");
        bg.AddComponent<engine::Image>();
    });
    engine::SceneManager::LoadScene("Plain");
    Frames(1);
    auto controller = SceneController::instance();
    ASSERT_TRUE(controller);
    auto* bg = engine::GameObject::Find("Bg")->GetComponent<engine::Image>();
    EXPECT_EQ(bg->sprite, controller->BackgroundSprite[2]);

    controller->LoadScene("Plain");
    Frames(1);
    // The loading screen is up after one frame and gone two frames later, when the new scene is in
    // place.
    EXPECT_TRUE(controller->loadingScreen->activeSelf());
    Frames(2);
    EXPECT_FALSE(controller->loadingScreen->activeSelf());
    EXPECT_FALSE(controller->isLoading);
    EXPECT_EQ(SceneController::instance(), controller) << "the first controller stays";

    // No sprite has index 99: the failure is caught and logged, and the background keeps the
    // sprite it had.
    UserPrefs::Background(99);
    controller->ChangeBackground();
    EXPECT_TRUE(Logged("Exception :"));
    // The object is looked up again because the reload rebuilt the scene, and the earlier pointer
    // belonged to the old one.
    EXPECT_EQ(engine::GameObject::Find("Bg")->GetComponent<engine::Image>()->sprite, controller->BackgroundSprite[2]);
    controller->ChangeTable(); // no object tagged "Table" here
    // One entry comes from the background and one from the table, so each failed change logs once.
    EXPECT_EQ(CountLogged("Exception :"), 2);
}

} // namespace
