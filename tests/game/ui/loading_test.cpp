// The loading scene: its bar, the move to the main menu, the connectivity toast, the
// interstitial after the move and the quit window.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scenes/Scenes.h"
#include "game/ui/SceneController.h"
#include "tests/engine/platform/SilentPeer.h"
#include "tests/support/CheckServer.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace std::chrono_literals;
using engine::Http;
using engine::InputEvent;
using engine::KeyCode;

constexpr const char* kWelcome = "Welcome to Velmora!";
constexpr const char* kOffline = "Check Your Internet Connection!";
// The quit window's answers, in canvas units from the bottom left.
constexpr engine::Vec2 kYes{960 - 170, 540 - 120}, kNo{960 + 170, 540 - 120};

class LoadingTest : public testing_support::GameTest {
protected:
    LoadingTest() {
        // The real main menu is not part of these tests: a stand-in under its name.
        engine::SceneManager::RegisterScene(SceneController::MAINMENU,
                                            [] { engine::GameObject::Create("MenuStandIn"); });
    }

    // Loads the loading scene and runs its first frame.
    void Enter() {
        engine::SceneManager::LoadScene(scenes::kLoadingScene);
        Frames(1);
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static engine::Slider& Bar() {
        return *engine::GameObject::Find("ProgressBar")->GetComponent<engine::Slider>();
    }
    static engine::CanvasGroup& QuitWindow() {
        return *engine::GameObject::Find("QuitWindow")->GetComponent<engine::CanvasGroup>();
    }
    static bool QuitWindowShown() {
        auto& g = QuitWindow();
        return g.alpha == 1 && g.interactable && g.blocksRaycasts;
    }
    static bool QuitWindowHidden() {
        auto& g = QuitWindow();
        return g.alpha == 0 && !g.interactable && !g.blocksRaycasts;
    }
    // The texts of the toasts on screen.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        const auto& scene = engine::SceneManager::GetActiveScene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == "Message(Clone)")
                texts.push_back(scene.root(i).GetComponentInChildren<engine::Text>()->text);
        return texts;
    }
    void Key(KeyCode key) {
        app->Inject({InputEvent::Type::KeyDown, {}, key});
        Frames(1);
        app->Inject({InputEvent::Type::KeyUp, {}, key});
        Frames(1);
    }
    // Holds the game clock while the local peer's answer travels, polling as the frame loop does.
    static bool AwaitTransfers(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Http::Poll();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
};

TEST_F(LoadingTest, BarStartsLowGrowsEveryFrameAndStopsFull) {
    Http::setEnabled(false);
    Enter();
    auto& bar = Bar();
    EXPECT_FALSE(bar.interactable()) << "the player cannot drag a progress bar";
    // The first frame starts the bar between 0.1 and 0.15 and adds its first step.
    float first = bar.value();
    EXPECT_GE(first, 0.11f - 1e-5f);
    EXPECT_LE(first, 0.16f + 1e-5f);
    Frames(10);
    EXPECT_NEAR(bar.value(), first + 0.10f, 1e-4f);
    Frames(100);
    EXPECT_EQ(bar.value(), 1.0f);
}

// Whatever the check answers, the menu comes on time; the toast says what the answer was, and
// a check still out when the scene leaves is dropped without a word.
TEST_F(LoadingTest, MenuComesOnTimeAndTheToastFollowsTheCheck) {
    struct Case {
        const char* name;
        std::optional<int> status; // the check address's answer; none for a closed port
        bool hangs = false;        // a peer that takes the request and never answers
        bool networkOn = true;
        const char* toast = nullptr; // none while the check is out
        bool noAddress = false;      // the game set up to play offline
    } cases[] = {
        {"answering 200", 200, false, true, kWelcome},
        {"answering 503", 503, false, true, kOffline},
        {"refusing", std::nullopt, false, true, kOffline},
        {"network off", 200, false, false, kOffline},
        {"hanging", std::nullopt, true, true, nullptr},
        {"no check address", 200, false, true, kWelcome, true},
    };
    engine::AdsService::Adsenabled = false; // an ad left up would hold the next visit still
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Http::setEnabled(c.networkOn);
        std::unique_ptr<testing_support::CheckServer> server;
        std::unique_ptr<platform_test::SilentPeer> peer;
        if (c.hangs) {
            peer = std::make_unique<platform_test::SilentPeer>();
            engine::Network::setProbeUrl(peer->url());
        } else if (c.status) {
            server = std::make_unique<testing_support::CheckServer>(*c.status);
            engine::Network::setProbeUrl(server->url());
        } else {
            engine::Network::setProbeUrl("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) +
                                         "/generate_204");
        }

        if (c.noAddress) engine::Network::setProbeUrl("");
        Enter();
        if (c.noAddress) {
            EXPECT_EQ(Http::pendingCount(), 0u) << "nothing is asked";
            EXPECT_TRUE(Logged("connectivity check off: no check address is set"));
        }
        if (c.hangs)
            ASSERT_TRUE(AwaitTransfers([&] { return peer->connections() >= 1; }));
        else
            ASSERT_TRUE(AwaitTransfers([] { return Http::pendingCount() == 0; }));
        Frames(1);
        if (c.toast)
            EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
        else
            EXPECT_TRUE(Toasts().empty());

        // Five seconds at 60 frames a second: the move is asked in the 300th frame after the
        // first and takes effect at the start of the next.
        Frames(299);
        EXPECT_EQ(Scene(), scenes::kLoadingScene);
        EXPECT_EQ(Bar().value(), 1.0f);
        Frames(1);
        EXPECT_EQ(Scene(), SceneController::MAINMENU);
        EXPECT_NE(engine::GameObject::Find("MenuStandIn"), nullptr);

        EXPECT_EQ(Http::pendingCount(), 0u) << "nothing is left waiting on the network";
        if (c.hangs) {
            EXPECT_TRUE(peer->waitForClosed(1, 10s)) << "the abandoned check keeps its connection";
            Frames(300);
            EXPECT_TRUE(Toasts().empty()) << "an abandoned check says nothing later";
        }
        engine::Network::Reset();
        Http::Reset();
    }
}

TEST_F(LoadingTest, InterstitialFollowsTheMoveOnlyWhenReadyAndSwitchedOn) {
    struct Case {
        const char* name;
        bool ready, switchOn;
        const char* showing;
    } cases[] = {
        {"ready and on", true, true, "interstitial"},
        {"switched off", true, false, ""},
        {"not ready", false, true, ""},
    };
    Http::setEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<engine::HouseAds>(engine::HouseAdTexts{}, c.ready);
        engine::HouseAds& ads = *owned;
        engine::AdsService::setInstance(std::move(owned));
        engine::AdsService::Adsenabled = c.switchOn;
        log.clear();
        Enter();
        EXPECT_TRUE(Logged("House ads ready")) << "the scene starts the advertising service";
        Frames(299);
        EXPECT_EQ(ads.showing(), "");
        Frames(1);
        EXPECT_EQ(ads.showing(), c.showing);
        Frames(1);
        EXPECT_EQ(Scene(), SceneController::MAINMENU);
        EXPECT_EQ(ads.showing(), c.showing) << "the overlay outlives the loading scene";
        Frames(int(engine::HouseAds::kCloseSeconds * 60));
        Key(KeyCode::Escape); // closes it, as the player would before the next visit
        EXPECT_EQ(ads.showing(), "");
    }
}

TEST_F(LoadingTest, QuitWindowPausesTheLoadingAndAnswersYesOrNo) {
    Http::setEnabled(false);
    engine::AdsService::Adsenabled = false; // no interstitial over the next visit's window
    Enter();
    EXPECT_TRUE(QuitWindowHidden());
    app->Click(kYes);
    Frames(2);
    EXPECT_EQ(Scene(), scenes::kLoadingScene) << "a hidden window takes no taps";

    Frames(10);
    Key(KeyCode::Escape);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(QuitWindowShown());
    Frames(600);
    EXPECT_EQ(Scene(), scenes::kLoadingScene) << "the menu waits while the window asks";

    app->Click(kNo);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(QuitWindowHidden());
    // 14 of the 300 frames ran before the pause; the rest come after it.
    Frames(250);
    EXPECT_EQ(Scene(), scenes::kLoadingScene);
    Frames(50);
    EXPECT_EQ(Scene(), SceneController::MAINMENU);

    struct Answer {
        const char* name;
        std::function<void()> yes;
    } answers[] = {
        {"a tap on Yes",
         [this] {
             app->Click(kYes);
             Frames(1);
         }},
        {"the Enter key", [this] { Key(KeyCode::Return); }},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        Enter();
        Key(KeyCode::Escape);
        ASSERT_TRUE(QuitWindowShown());
        a.yes();
        EXPECT_EQ(engine::Time::timeScale(), 1);
        Frames(3); // the controller's loading screen, then the load
        EXPECT_EQ(Scene(), SceneController::MAINMENU);
    }
}

} // namespace
