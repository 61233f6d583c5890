// The main menu: quick play and its balance test, the double-back exit, the exit flow and the
// rewarded coins.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/online/MoreGames.h"
#include "game/profile/StorageHandler.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/AchievementInterface.h"
#include "game/table/BoardManager.h"
#include "game/table/GameSettings.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "tests/support/CheckServer.h"
#include "tests/support/GameFixture.h"

using engine::InputEvent;

namespace {

// Drives the real main menu scene frame by frame and checks what it leaves behind in static table
// settings, stored preferences, toasts and the active scene. A test stores its balance and
// switches first, because the menu reads them as it starts, then loads the menu, acts through a
// click, a key or an ad call, and runs frames until the effect is due. Times are counted in
// frames, 60 to the second. UserPrefs functions store when given a value and read when given none.
// A menu reference is good only until the next scene load.
class MenuTest : public testing_support::GameTest {
protected:
    MenuBehavior& LoadMenu() {
        UserPrefs::Language("English"); // chosen already: no language panel in the way
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        // The load is only asked for above and takes effect as frames run, so the menu's instance
        // is read after them.
        Frames(2);
        return *MenuBehavior::instance();
    }
    // Sends the press and the release in frames of their own. The menu counts a back on the
    // release, and each call costs two frames, which the timed tests have to include.
    void ReleaseEscape() {
        app->Inject({InputEvent::Type::KeyDown, {}, engine::KeyCode::Escape});
        Frames(1);
        app->Inject({InputEvent::Type::KeyUp, {}, engine::KeyCode::Escape});
        Frames(1);
    }
    // The texts of the toasts on screen, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        const auto& scene = engine::SceneManager::GetActiveScene();
        // Toasts are root objects of the active scene, so their root order gives the order of the
        // list. One without a Text child is left out.
        for (int i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == "Message(Clone)")
                if (auto* text = scene.root(i).GetComponentInChildren<engine::Text>())
                    out.push_back(text->text);
        return out;
    }
    // All three settings of the group must agree, so a popup that is visible but takes no taps
    // does not count as shown.
    static bool PopupShown(const MenuBehavior& menu) {
        return menu.TryMoreAppsPopUp->alpha == 1 && menu.TryMoreAppsPopUp->blocksRaycasts &&
               menu.TryMoreAppsPopUp->interactable;
    }
    // A missing object or component gives a readable marker instead of a null access, so the
    // failed comparison tells what was wrong.
    static std::string GameObjectText(std::string_view name) {
        auto* go = engine::GameObject::Find(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no such text)";
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(MenuTest, QuickPlaySetsTheTableOfEachModeAndLoadsIt) {
    struct Case {
        int choice;
        Enums::GameMode mode;
        int knock, points;
    };
    // The choice is the number passed to OnClick: 0, 1 and 2 start the three modes, and the exit
    // test below uses 3 for leaving.
    for (Case c : {Case{0, Enums::GameMode::Classic, 10, 50},
                   {1, Enums::GameMode::Straight, 0, 100},
                   {2, Enums::GameMode::Oklahoma, 0, 10}}) {
        UserPrefs::Coins(20000);
        // These two are the points that Classic and Straight are expected to play for. Nothing is
        // stored here for Oklahoma, which still expects 10.
        UserPrefs::ClassicPoints(50);
        UserPrefs::StraightPoints(100);
        MenuBehavior& menu = LoadMenu();
        menu.OnClick(c.choice);
        EXPECT_EQ(BoardManager::mode, c.mode);
        EXPECT_EQ(BoardManager::knockPoint, c.knock) << c.choice;
        EXPECT_EQ(BoardManager::betPoints, c.points) << c.choice;
        EXPECT_EQ(BoardManager::betCoins, 2000) << "20,000 coins stake 2,000";
        // OnClick fills in the table settings at once, but the scene changes only some frames
        // later, behind the controller's loading screen.
        Frames(3);
        EXPECT_EQ(ActiveScene(), SceneController::GAME);
    }
}

TEST_F(MenuTest, BalanceThatDoesNotCoverTheStakeShowsTheNoticeAndStays) {
    struct Case {
        int coins;
        bool plays;
    };
    // 99 and 100 stand on either side of the limit: one coin less than 100 brings up the notice
    // and keeps the menu.
    for (Case c : {Case{0, false}, {99, false}, {100, true}, {1000, true}}) {
        UserPrefs::Coins(c.coins);
        MenuBehavior& menu = LoadMenu();
        EXPECT_FALSE(menu.notice->activeSelf());
        menu.OnClick(0);
        EXPECT_EQ(menu.notice->activeSelf(), !c.plays) << c.coins;
        Frames(3); // a table that plays takes the menu away
        EXPECT_EQ(ActiveScene(), c.plays ? SceneController::GAME : SceneController::MAINMENU) << c.coins;
    }
    // The last case stored 1,000 coins, so a stake of 100 is covered and one of 1,001 is not.
    EXPECT_TRUE(MenuBehavior::CanPlay(100) && !MenuBehavior::CanPlay(1001));
}

TEST_F(MenuTest, PlayOnStartGoesThroughTheSameBalanceTest) {
    UserPrefs::Coins(0);
    // Must be set before the menu loads, since it is acted on at the start. It is static and would
    // outlive the scene, so the menu has to clear it or every later visit would try to play again.
    MenuBehavior::playOnStart = Enums::GameMode::Straight;
    MenuBehavior& menu = LoadMenu();
    Frames(3);
    EXPECT_TRUE(menu.notice->activeSelf());
    EXPECT_EQ(ActiveScene(), SceneController::MAINMENU);
    EXPECT_FALSE(MenuBehavior::playOnStart) << "asked once";
}

TEST_F(MenuTest, TwoBacksWithinThreeSecondsRunTheExitFlow) {
    engine::Http::setEnabled(false); // offline: the exit flow shows the popup
    MenuBehavior& menu = LoadMenu();
    ReleaseEscape();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Click Again To Exit Within 3 seconds"});
    EXPECT_FALSE(PopupShown(menu));
    // With the two frames of the second press, the releases lie 172 frames apart, about 2.87
    // seconds.
    Frames(170); // under 3 seconds after the first
    ReleaseEscape();
    EXPECT_TRUE(PopupShown(menu));
    // The second back ends the count as well as opening the popup, so a later back starts again
    // from the first.
    EXPECT_EQ(menu.exitCount, 0);
}

TEST_F(MenuTest, BacksMoreThanThreeSecondsApartOnlyToast) {
    engine::Http::setEnabled(false);
    MenuBehavior& menu = LoadMenu();
    ReleaseEscape();
    Frames(186); // 3.1 seconds after the first release
    // The first back has already lapsed here, before another key is pressed. The next one
    // therefore counts as a first press and gives 1, not 2.
    EXPECT_EQ(menu.exitCount, 0);
    ReleaseEscape();
    EXPECT_EQ(menu.exitCount, 1);
    EXPECT_FALSE(PopupShown(menu));
    EXPECT_EQ(Toasts().size(), 1u) << "the first toast is gone after 2 seconds, the second shows";
    EXPECT_FALSE(engine::Application::quitRequested());
}

// Online, the exit flow quits at once without a cached catalogue and shows the popup with one.
TEST_F(MenuTest, ExitOnlineQuitsWithoutTheCatalogueAndShowsThePopupWithIt) {
    testing_support::CheckServer check(204);
    engine::Network::setProbeUrl(check.url());
    for (bool cached : {true, false}) { // a quit is for good: last
        SCOPED_TRACE(cached ? "catalogue cached" : "no catalogue");
        // An empty list is enough to count as a cached catalogue. The other round deletes the
        // file, or the one saved in the first round would still be found.
        if (cached)
            StorageUtilities::StorageHandler::SaveData(engine::Json::array(), "App_Data");
        else
            std::filesystem::remove(engine::Application::dataPath() / "App_Data.bin");
        MenuBehavior& menu = LoadMenu(); // asks the probe as it starts
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls the network without running frames, so the game clock stands still while the
        // answer travels. The deadline is in real time and keeps a lost answer from hanging the
        // test.
        while (!engine::Network::isInternetAvailable() && std::chrono::steady_clock::now() < deadline) {
            engine::Http::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Offline the popup shows too, so without this check the cached round could pass for the
        // wrong reason.
        ASSERT_TRUE(engine::AdsService::instance().isInternetAvailable());
        menu.OnClick(3);
        EXPECT_EQ(engine::Application::quitRequested(), !cached);
        EXPECT_EQ(PopupShown(menu), cached);
        if (cached) {
            EXPECT_TRUE(MoreGames::isLoaded && MoreGames::startLoading);
        }
    }
}

TEST_F(MenuTest, ANewDaySeenAsTheMenuStartsPutsTheChestBackToItsFirstStage) {
    std::tm noon{};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 is December. mktime reads the fields
    // as local time.
    noon.tm_year = 2026 - 1900, noon.tm_mon = 11, noon.tm_mday = 24, noon.tm_hour = 12;
    engine::WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&noon)));
    // The day is kept as one number, year then month then day, and this one is the day before the
    // clock's. The stage below starts at 3 so that its return to 0 can be seen.
    engine::PlayerPrefs::SetInt("LastDayQuest", 20261223);
    engine::PlayerPrefs::SetInt("lastTimerCollect", 3);
    LoadMenu();
    // The default of -1 tells a stored 0 from a key that was removed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lastTimerCollect", -1), 0) << "without opening the quests";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastDayQuest", 0), 20261224);
    EXPECT_FALSE(engine::PlayerPrefs::GetString("QuestList").empty());
}

TEST_F(MenuTest, BackClosesAnOpenPanelBeforeItCounts) {
    MenuBehavior& menu = LoadMenu();
    // With a panel open, the back key is spent on closing it: no toast appears and the exit count
    // stays at 0.
    menu.ShowNotice();
    ReleaseEscape();
    EXPECT_FALSE(menu.notice->activeSelf());
    EXPECT_EQ(menu.exitCount, 0);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(MenuTest, RewardedCoinsArePaidAndCountedASecondLater) {
    UserPrefs::Coins(1000);
    // Starts both records empty, so progress is known to begin at 0 and ReadRecord has something
    // to return when it is dereferenced below.
    for (const char* id : {"dailyVideo", "video100"})
        AchievementInterface::WriteRecord(id, {});
    MenuBehavior& menu = LoadMenu();
    menu.ShowRewardedAd(2);
    // One frame more than the reward time, so the video has surely earned its reward before it is
    // closed.
    Frames(int(engine::HouseAds::kRewardSeconds * 60) + 1);
    app->Click({960, 240}); // the video's close control, once the reward is earned
    Frames(1);
    EXPECT_EQ(UserPrefs::Coins(), 1500);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Congratulation You've Got Free 500 Coins"});
    EXPECT_TRUE(menu.CoinExplosion->activeSelf());
    EXPECT_EQ(AchievementInterface::ReadRecord("dailyVideo")->progress, 0) << "counted only a second later";
    // 60 frames make the one second after which both achievements count the video.
    Frames(60);
    for (const char* id : {"dailyVideo", "video100"})
        EXPECT_EQ(AchievementInterface::ReadRecord(id)->progress, 1);
    EXPECT_EQ(GameObjectText("Coins"), "$ 1.5 K") << "the profile strip shows the new balance";
    // This brings the total to 121 frames since the click, just past the 120 that the burst lasts.
    Frames(60);
    EXPECT_FALSE(menu.CoinExplosion->activeSelf()) << "the burst lasts 2 seconds";
}

TEST_F(MenuTest, RewardedOfferRefusedOrCutShort) {
    struct Case {
        const char* what;
        bool ready, enabled;
        int watchFrames;
        const char* toast;
        bool backKey = false; // closed by the back key rather than its close control
    };
    // The first two cases never open a video, so they have no frames to watch and nothing to
    // close. The other two stop after 60 frames, one second, before the reward is earned.
    for (Case c : {Case{"not ready", false, true, 0, "Rewarded video not Available"},
                   {"switched off", true, false, 0, "Rewarded video not Available"},
                   {"closed early", true, true, 60, "Not Rewarded"},
                   {"closed early by the back key", true, true, 60, "Not Rewarded", true}}) {
        UserPrefs::Coins(1000);
        // setReady belongs to HouseAds and not to the general service, so the installed service
        // must be a HouseAds: static_cast does not check it.
        static_cast<engine::HouseAds&>(engine::AdsService::instance()).setReady(c.ready);
        engine::AdsService::Adsenabled = c.enabled;
        MenuBehavior& menu = LoadMenu();
        menu.ShowRewardedAd(2);
        if (c.watchFrames) {
            Frames(c.watchFrames);
            if (c.backKey)
                ReleaseEscape();
            else
                app->Click({960, 240});
        }
        Frames(1);
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast}) << c.what;
        EXPECT_EQ(UserPrefs::Coins(), 1000) << c.what;
        EXPECT_EQ(menu.exitCount, 0) << c.what << ": the press closed the video and counts for nothing else";
        // The switch is static, so it is put back on for whatever runs next.
        engine::AdsService::Adsenabled = true;
    }
}

TEST_F(MenuTest, QuittingATableReturnsToTheMenuAndTheNextTableTakesANewBoot) {
    UserPrefs::Coins(10000);
    // A tenth of the balance is staked: 10,000 coins give a boot of 1,000 and leave 9,000 once the
    // table has dealt.
    LoadMenu().OnClick(0);
    Frames(300); // the table loads and deals; its boot leaves the balance
    ASSERT_EQ(ActiveScene(), SceneController::GAME);
    EXPECT_EQ(UserPrefs::Coins(), 9000);
    // Set by hand so that the return to 0 after leaving is a real change.
    BoardManager::round = 2; // as in a table's second round
    auto* settings = engine::GameObject::Find("GameSettings")->GetComponent<GameSettings>();
    // Leaving takes two steps: this only asks the question, naming the boot at stake, and the yes
    // below goes back to the menu and brings the ad.
    settings->OnExitClick();
    EXPECT_EQ(settings->warningText->text,
              "If You Leave Now You Will Lost Your <color=red>1000</color> Boot Chips !");
    EXPECT_EQ(engine::GameObject::Find("Interstitial"), nullptr) << "no ad over the question";
    settings->DoConfirmQuitYes();
    Frames(3);
    ASSERT_EQ(ActiveScene(), SceneController::MAINMENU);
    EXPECT_NE(engine::GameObject::Find("Interstitial"), nullptr) << "the answer brings the ad";
    EXPECT_EQ(BoardManager::round, 0);
    EXPECT_EQ(BoardManager::currentTurn, 0) << "the next table draws its first player";
    // The back key closes the ad once it offers its Close, and is not counted as a first press
    // towards leaving.
    Frames(int(engine::HouseAds::kCloseSeconds * 60));
    ReleaseEscape();
    EXPECT_EQ(engine::GameObject::Find("Interstitial"), nullptr);
    EXPECT_EQ(MenuBehavior::instance()->exitCount, 0);
    EXPECT_TRUE(Toasts().empty());
    // The second table works from the balance that is left: a tenth of 9,000 is 900, which leaves
    // 8,100.
    LoadMenu().OnClick(0);
    EXPECT_EQ(BoardManager::betCoins, 900) << "a new boot from 9,000 coins";
    Frames(300);
    EXPECT_EQ(UserPrefs::Coins(), 8100);
    // 0 stands for no player drawn yet, so any other value shows that the new table has chosen
    // one.
    EXPECT_NE(BoardManager::currentTurn, 0);
}

} // namespace
