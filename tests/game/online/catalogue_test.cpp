// The cross-promotion catalogue against a stand-in web script on 127.0.0.1: the list without
// this app, the remote advertising switch, the exit popup's rows, the icon cache, the store
// pages, the connectivity checks and the faults of the network.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Http.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Network.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/online/IconCache.h"
#include "game/online/MoreAppsData.h"
#include "game/online/MoreGames.h"
#include "game/online/MoreGamesDataManager.h"
#include "game/online/StorePage.h"
#include "game/profile/StorageHandler.h"
#include "game/profile/UserPrefs.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "tests/support/CatalogueServer.h"
#include "tests/support/CheckServer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestPictures.h"

namespace fs = std::filesystem;
using engine::Json;
using testing_support::CatalogueServer;

namespace {

// The package name is appended straight to this prefix, which is why it ends in "id=". It starts
// with https because StorePage refuses other schemes.
const char* kStore = "https://store.example/details?id=";

// One catalogue record under the keys the manager reads. It carries no "Ads" value, which belongs
// to the switch list's records.
Json App(const std::string& name, const std::string& package, const std::string& image) {
    return Json{{"App Name", name}, {"Package Name", package}, {"Image", image}};
}
// One record of the switch list, where just the "Ads" value varies between cases: 1 turns
// advertising on, and 0 or 2 in the last record turns it off.
Json Switch(int ads) {
    return Json{{"App Name", "Velmora"},
                {"Package Name", "com.quillfern.velmora"},
                {"Image", ""},
                {"Ads", ads},
                {"Virsion", 3},
                {"adp", 0},
                {"aid", 0}};
}
// Both lists travel as an object with the array under "records". A body without that key, or with
// something other than an array there, counts as a failed download.
std::string Records(const Json& list) {
    return Json{{"records", list}}.dump();
}
// A real, decodable picture, since the cache tests read its width of 64 back from the loaded
// sprite. A failed encoding yields an empty body.
std::string IconPng() {
    auto png = engine::ImageCodec::EncodePNG(testing_support::Gradient(64, 64));
    return png ? *png : std::string();
}

// Joins two local peers, one answering the connectivity probe and one serving both lists and the
// icons, with a recorder in place of the store opener. A test sets the server's bodies first and
// then calls StartManager, because the manager may ask for its lists as soon as its first check
// sees the network.
class CatalogueTest : public testing_support::GameTest {
protected:
    // The defaults describe a healthy service: the probe gets status 204, advertising is on, the
    // catalogue is empty and each icon is a valid picture. A test overrides just what it is about.
    CatalogueTest() : check(204) {
        engine::Network::setProbeUrl(check.url());
        opened.clear();
        // The opener copies the address, as a string_view may not outlive the call, and returns
        // true so that StorePage::Open reports success.
        StorePage::SetOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        server.switchList.body = Records(Json::array({Switch(1)}));
        server.catalogue.body = Records(Json::array());
        server.icon.body = IconPng();
    }
    ~CatalogueTest() override {
        // The opener captured this fixture, so it has to be replaced before the fixture goes away.
        StorePage::SetOpener({});
        engine::Http::Shutdown(); // kept-alive connections would hold the peers' stop for seconds
    }

    // A manager of this run, set as the scene would set it, in a scene of its own. Online, the
    // probe has answered already, so the manager's first check sees the network.
    MoreGamesDataManager& StartManager(const std::string& address, bool online = true) {
        // Waiting here keeps the manager's first check from failing and putting the downloads off
        // to the next one, five seconds later. Offline tests pass false, as the wait would run
        // into its limit.
        if (online) {
            EXPECT_TRUE(RunUntil([] { return engine::AdsService::instance().isInternetAvailable(); }));
        }
        // The fields are filled in while the scene is being built, so the manager has its
        // addresses before the test runs any further frames. The space in the sheet id makes the
        // address tests cover escaping.
        LoadScene([&] {
            auto& manager = engine::GameObject::Create(MoreGamesDataManager::ObjectName)
                                .AddComponent<MoreGamesDataManager>();
            manager.catalogueAddress = address;
            manager.sheetId = "sheet 7";
            manager.storePrefix = kStore;
            // Short enough for a peer that doesn't answer to be given up well within RunUntil's
            // default of 15 seconds.
            manager.downloadTimeout = std::chrono::milliseconds(1500);
        });
        return *MoreGamesDataManager::Instance;
    }
    // The next run of the app: the manager of the last one gone, the statics as at launch.
    void NextRun() {
        // The manager survives scene loads, so loading another scene would not remove it. It is
        // destroyed explicitly and given a frame to go before the statics are reset. References
        // from StartManager are invalid after this.
        if (auto* manager = MoreGamesDataManager::Instance.get()) engine::Destroy(manager->gameObject());
        Frames(1);
        MoreGamesDataManager::ResetStatics();
        // An earlier case may have switched advertising off, and that must not leak into the next
        // run.
        engine::AdsService::Adsenabled = true;
    }
    // Frames on the fixed clock until `done`, while the local peers answer in real time.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(15)) {
        // The limit is wall-clock time because the peers answer in real time, while the frames
        // advance a fixed clock and may run much faster than it. The condition is tested before
        // the deadline, so one that already holds costs no frame.
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            // Gives the peers' threads a chance to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Two stages: isloaded is set when the list is set up, while icons may still be on their way,
    // and CheckAllAppsLoaded covers those. Tests that count icon requests wait for both.
    bool Loaded(const MoreGamesDataManager& m) { return m.isloaded && m.CheckAllAppsLoaded(); }
    // "ad data:  " holds "data:  ": the two successes and the failures.
    bool BothDownloadsEnded() { return CountLogged("data:  ") + CountLogged("Error: ") >= 2; }

    // Declared first and given its status in the initialiser list, as the constructor's body
    // already needs its address.
    testing_support::CheckServer check;
    CatalogueServer server;
    // The addresses handed to the store opener, in order. An empty list means no page was opened.
    std::vector<std::string> opened;
};

// Keeps the manager's order, so comparing the result checks the order of the apps as well as which
// ones are listed.
std::vector<std::string> Names(const MoreGamesDataManager& m) {
    std::vector<std::string> out;
    for (const auto& app : m.moreApps)
        out.push_back(app.App_Name);
    return out;
}

} // namespace

TEST_F(CatalogueTest, ThisAppsOwnPackageIsNeverListedButTheWholeListIsSaved) {
    // This app stands in the middle, so leaving it out moves Tide Chess from index 2 to index 1,
    // and a filter that merely cut off an end would fail.
    server.catalogue.body =
        Records(Json::array({App("Pebble Run", "com.x.pebble", server.iconUrl("pebble")),
                             App("Velmora", "com.quillfern.velmora", server.iconUrl("own")),
                             App("Tide Chess", "com.x.tide", server.iconUrl("tide"))}));
    MoreGamesDataManager& manager = StartManager(server.address());
    ASSERT_TRUE(RunUntil([&] { return Loaded(manager); }));
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Pebble Run", "Tide Chess"}));
    EXPECT_EQ(manager.appIcons.size(), 2u);
    EXPECT_EQ(server.iconHits(), 2); // none for this app
    EXPECT_TRUE(Logged("Aap: Pebble Run, com.x.pebble, " + server.iconUrl("pebble") + " "));
    // The saved copy is the list as received, before this app is filtered out: three records
    // against two listed.
    auto saved = StorageUtilities::StorageHandler::LoadData("App_Data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 3u);
    // The space in "sheet 7" has to arrive as %20. The two addresses share the sheet and app ids
    // and differ in their last parameter.
    EXPECT_EQ(manager.url, server.address() + "?id=sheet%207&apId=62&rf=1");
    EXPECT_EQ(manager.url2, server.address() + "?id=sheet%207&apId=62&tId=1");
}

TEST_F(CatalogueTest, TheSwitchListsLastRecordDecidesTheAdvertising) {
    // Just the integer 1 in the last record means on. The text "1" counts as off, and earlier
    // records have no say: 0 then 1 gives on, 1, 1 then 0 gives off.
    struct Case {
        const char* name;
        Json records;
        bool adsOn;
    } cases[] = {
        {"on, on, then off", Json::array({Switch(1), Switch(1), Switch(0)}), false},
        {"off, then on", Json::array({Switch(0), Switch(1)}), true},
        {"a last value other than 1", Json::array({Switch(1), Switch(2)}), false},
        {"a last record without an integer", Json::array({Switch(0), Json{{"Ads", "1"}}}), false},
        {"an empty list leaves it on", Json::array(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh manager and an empty log, or the lines of the case before would
        // satisfy the wait below at once.
        NextRun();
        log.clear();
        server.switchList.body = Records(c.records);
        StartManager(server.address());
        // Advertising is on by default, so the cases expecting it on would pass before any answer
        // came. The wait is for the logged number of records, "0" for the empty list, and for the
        // data line.
        ASSERT_TRUE(
            RunUntil([&] { return Logged(std::to_string(c.records.size())) && Logged("ad data:  "); }));
        Frames(2);
        EXPECT_EQ(engine::AdsService::Adsenabled, c.adsOn);
    }
}

TEST_F(CatalogueTest, ThePopupOpenedTwiceHoldsOneRowPerAppWithItsIconAndPlainName) {
    // The markup in the first name shows whether a row draws a remote name as plain text. This app
    // comes last, so two rows are expected from three records.
    server.catalogue.body =
        Records(Json::array({App("<b>Pebble</b> Run", "com.x.pebble", server.iconUrl("pebble")),
                             App("Tide Chess", "com.x.tide", server.iconUrl("tide")),
                             App("Velmora", "com.quillfern.velmora", server.iconUrl("own"))}));
    MoreGamesDataManager& manager = StartManager(server.address());
    ASSERT_TRUE(RunUntil([&] { return Loaded(manager); }));
    UserPrefs::Language("English");
    engine::SceneManager::LoadScene(SceneController::MAINMENU);
    Frames(2);
    EXPECT_EQ(MoreGamesDataManager::Instance.get(), &manager); // kept across the load
    MenuBehavior& menu = *MenuBehavior::instance();
    ASSERT_TRUE(RunUntil([] { return engine::AdsService::instance().isInternetAvailable(); }));
    auto* list = engine::GameObject::Find("TryMoreApps")->transform().Find("Box/List/Viewport/Content");
    ASSERT_NE(list, nullptr);
    // The second opening must refill the list and not add to it: two rows after each opening, not
    // four.
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE("opened " + std::to_string(open) + " times");
        menu.DoExit();
        Frames(40); // the popup fills 0.6 s after it opens
        ASSERT_EQ(list->childCount(), 2);
        auto* first = list->GetChild(0)->gameObject().GetComponent<MoreAppsData>();
        EXPECT_EQ(first->appName->text, "<b>Pebble</b> Run");
        // With rich text off the tags appear as typed, so a name from the catalogue can't style
        // the row.
        EXPECT_FALSE(first->appName->richText);
        EXPECT_NE(first->appIcon->sprite, nullptr);
        EXPECT_FALSE(first->LoadingText->activeSelf());
        EXPECT_EQ(list->GetChild(1)->gameObject().GetComponent<MoreAppsData>()->packageName, "com.x.tide");
        menu.showTryMoreAppPopUp(false);
    }
    // The click goes through the row's package name and the recorded opener, so the address shows
    // that the second row kept its own app.
    list->GetChild(1)->gameObject().GetComponent<MoreAppsData>()->OnClickDetails();
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStore) + "com.x.tide"});

    // The second way of filling: the flag is set before any list file exists.
    auto* more = engine::GameObject::Find("TryMoreApps")->GetComponent<MoreGames>();
    ASSERT_TRUE(MoreGames::isLoaded);
    fs::path file = engine::Application::dataPath() / "App_Data.json";
    // The manager has already saved its list under the name App_Data, yet this file is missing:
    // the popup's file is a separate copy, written by SetupGames.
    ASSERT_FALSE(fs::exists(file));
    more->SetupGames();
    EXPECT_TRUE(fs::exists(file));
    more->SetupGames(); // read back from the file now
    EXPECT_EQ(list->childCount(), 2);
    auto written = engine::ParseJson(*engine::FileSystem::ReadFile(file));
    ASSERT_TRUE(written && written->is_array());
    // The popup's file is a bare array of the two listed apps, without the "records" wrapper and
    // without this app.
    EXPECT_EQ(written->size(), 2u);
}

TEST_F(CatalogueTest, AnIconIsDownloadedOnceAndReadFromTheCacheOnTheNextStart) {
    server.catalogue.body =
        Records(Json::array({App("Pebble Run", "com.x.pebble", server.iconUrl("pebble"))}));
    MoreGamesDataManager& first = StartManager(server.address());
    ASSERT_TRUE(RunUntil([&] { return Loaded(first); }));
    EXPECT_EQ(server.iconHits(), 1);
    // The cache file is named after the app, not after the icon's address.
    fs::path cached = engine::Application::dataPath() / IconCache::FileName("Pebble Run");
    ASSERT_TRUE(fs::exists(cached));
    // The bytes are stored exactly as downloaded, with no new encoding.
    EXPECT_EQ(testing_support::ReadBytes(cached), server.icon.body);

    NextRun();
    MoreGamesDataManager& second = StartManager(server.address());
    // Waits for isloaded alone: waiting for the icons too would hide whether they came from the
    // cache or from a download.
    ASSERT_TRUE(RunUntil([&] { return second.isloaded; }));
    // Set as the list is set up, before any download could have answered.
    ASSERT_EQ(second.appIcons.size(), 1u);
    EXPECT_NE(second.appIcons[0], nullptr);
    EXPECT_EQ(second.appIcons[0]->rect.width, 64);
    // Leaves time for a needless second icon request to reach the server before the hits are
    // counted.
    Frames(30);
    EXPECT_EQ(server.iconHits(), 1);
    EXPECT_EQ(server.catalogueHits(), 2); // once per run
}

// The house ads promote the catalogue's apps once their icons are in; the next start promotes
// the cached ones at once, offline, with nothing downloaded.
TEST_F(CatalogueTest, TheHouseAdsPromoteTheCataloguesAppsAndOnTheNextStartTheCachedOnes) {
    server.catalogue.body =
        Records(Json::array({App("<b>Pebble</b> Run", "com.x.pebble", server.iconUrl("pebble")),
                             App("Velmora", "com.quillfern.velmora", server.iconUrl("own")),
                             App("Tide Chess", "com.x.tide", server.iconUrl("tide"))}));
    // The cast to a reference throws if the service in use is not the house ads, which ends the
    // test here.
    auto& house = dynamic_cast<engine::HouseAds&>(engine::AdsService::instance());
    house.setCloseSeconds(0);
    MoreGamesDataManager& manager = StartManager(server.address());
    EXPECT_EQ(house.promotionCount(), 0u) << "nothing cached yet";
    ASSERT_TRUE(RunUntil([&] { return Loaded(manager); }));
    // The promotions are checked a frame after the last icon is in, so that the ads have had a
    // chance to receive them.
    Frames(1);
    EXPECT_EQ(house.promotionCount(), 2u) << "this app is not promoted";

    // Looks the ad up anew at each call, so one has to be open. The first text is the app's name.
    auto adTexts = [] {
        std::vector<std::string> out;
        for (auto* t : engine::GameObject::Find("Interstitial")->GetComponentsInChildren<engine::Text>())
            out.push_back(t->text);
        return out;
    };
    house.ShowInterstitial();
    Frames(1);
    EXPECT_EQ(adTexts().front(), "<b>Pebble</b> Run");
    app->Click({960, 540 - 100}); // the store button
    Frames(1);
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStore) + "com.x.pebble"});
    // Removed by hand, so that the later lookup by name finds the next run's ad and not this one.
    engine::Destroy(*engine::GameObject::Find("Interstitial"));
    Frames(1);

    NextRun();
    // The new instance starts with no promotions, so the two found below must come from this
    // start. From here on the test uses `next` in place of `house`.
    engine::AdsService::setInstance(std::make_unique<engine::HouseAds>()); // a new process's ads
    auto& next = dynamic_cast<engine::HouseAds&>(engine::AdsService::instance());
    int hits = server.catalogueHits() + server.iconHits();
    // Forgets the network seen in the first half. With the probe then aimed at a closed port, this
    // run has no way to come online.
    engine::Network::Reset(); // offline from the start
    engine::Network::setProbeUrl("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/");
    StartManager(server.address(), false);
    Frames(1);
    EXPECT_EQ(next.promotionCount(), 2u);
    next.ShowInterstitial();
    Frames(1);
    EXPECT_EQ(adTexts().front(), "<b>Pebble</b> Run");
    // A second of frames in which a stray request would show up. The hits must equal the sum taken
    // before this run.
    Frames(60);
    EXPECT_EQ(server.catalogueHits() + server.iconHits(), hits);
}

TEST_F(CatalogueTest, IconFileNamesAreMadeOfPlainLettersAndAHash) {
    // Separators, dots, colons and spaces are dropped, so "a/b" leaves "ab" and ".." leaves
    // nothing, the same as an empty name.
    struct Case {
        std::string appName;
        std::string start; // worked out by hand: the plain letters, at most 40
    } cases[] = {
        {"../../x", "app-x-"},
        {"a/b", "app-ab-"},
        {"..", "app--"},
        {"", "app--"},
        {std::string(300, 'n'), "app-" + std::string(40, 'n') + "-"},
        {"C:\\Windows\\x", "app-CWindowsx-"},
        {"Tide Chess 2", "app-TideChess2-"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appName.substr(0, 20));
        std::string name = IconCache::FileName(c.appName);
        EXPECT_TRUE(name.starts_with(c.start)) << name;
        // Sixteen characters of hash and four of ".png" follow the start. "a/b" gives 7 + 16 + 4 =
        // 27, and the 300 letters, cut to 40, give 45 + 20 = 65.
        EXPECT_EQ(name.size(), c.start.size() + 16 + 4);
        EXPECT_TRUE(name.ends_with(".png"));
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), std::size(cases)); // ".." and "" differ by their hash
}

TEST_F(CatalogueTest, HostileAppNamesNeverWriteOutsideTheDataFolder) {
    // The data folder lies three levels below the root that is searched. From there "../../x"
    // would land in outer/a, still inside the search, so a stray file would be found.
    fs::path root = data.path() / "outer";
    fs::path folder = root / "a" / "b" / "data";
    engine::Application::setDataPath(folder);
    std::vector<std::string> names = {"../../x", "a/b", "..", "", std::string(300, 'n')};
    Json list = Json::array();
    for (const auto& name : names)
        list.push_back(App(name, "com.x.app", server.iconUrl("any")));
    server.catalogue.body = Records(list);
    MoreGamesDataManager& manager = StartManager(server.address());
    ASSERT_TRUE(RunUntil([&] { return Loaded(manager); }));
    // The five apps share one package and one icon address, yet each is fetched and stored for
    // itself, because the cache goes by name.
    EXPECT_EQ(server.iconHits(), 5);
    int icons = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        // Holds for each file found, not just the icons: nothing may lie beside or above the data
        // folder.
        EXPECT_EQ(entry.path().parent_path(), folder) << entry.path();
        icons += entry.path().extension() == ".png";
    }
    EXPECT_EQ(icons, 5);
    EXPECT_FALSE(fs::exists(root / "a" / "x.png"));
}

TEST_F(CatalogueTest, ALinkInTheDataFolderDoesNotLeadAnIconOut) {
    fs::path outside = data.path() / "outside.png";
    fs::path folder = data.path() / "data";
    engine::Application::setDataPath(folder);
    fs::create_directories(folder);
    // The link's target does not exist, so a plain existence test, which follows links, would call
    // the name free, and a write through it would create the file outside. The cache has to notice
    // the link itself.
    fs::create_symlink(outside, folder / IconCache::FileName("Pebble Run"));
    EXPECT_FALSE(IconCache::PathOf("Pebble Run"));
    EXPECT_FALSE(IconCache::StoreIfAbsent("Pebble Run", IconPng()));
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(CatalogueTest, StorePagesOpenOnlyForPlainPackagesBehindHttps) {
    struct Case {
        std::string prefix, package;
        std::string url; // empty: refused
    } cases[] = {
        {kStore, "com.x.pebble", std::string(kStore) + "com.x.pebble"},
        {kStore, "Game_1.b2", std::string(kStore) + "Game_1.b2"},
        {kStore, "com.x;rm -rf", ""},
        {kStore, "", ""},
        {kStore, "1com.x", ""},
        {kStore, ".com.x", ""},
        {kStore, "com/x", ""},
        {kStore, "com.x&id=evil", ""},
        {kStore, "com.x\n", ""},
        {kStore, std::string(256, 'a'), ""},
        {"market://details?id=", "com.x.pebble", ""},
        {"http://store.example/details?id=", "com.x.pebble", ""},
        {"https://", "com.x.pebble", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + " + " + c.package.substr(0, 20));
        opened.clear();
        // Url and Open must agree: an empty address goes with a false result and an opener that
        // was not called.
        EXPECT_EQ(StorePage::Url(c.prefix, c.package), c.url);
        EXPECT_EQ(StorePage::Open(c.prefix, c.package), !c.url.empty());
        EXPECT_EQ(opened, c.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.url});
    }
    opened.clear();
    EXPECT_FALSE(StorePage::Open("", "com.x.pebble")); // no store address: off
    EXPECT_TRUE(opened.empty());
}

TEST_F(CatalogueTest, ARowOfAHostilePackageOpensNothing) {
    server.catalogue.body = Records(Json::array({App("Shell", "com.x;rm -rf", server.iconUrl("shell"))}));
    MoreGamesDataManager& manager = StartManager(server.address());
    ASSERT_TRUE(RunUntil([&] { return Loaded(manager); }));
    engine::GameObject& holder = engine::GameObject::Create("Row");
    auto& row = holder.AddComponent<MoreAppsData>();
    // The record was listed and its icon loaded like any other, so the refusal comes at the click
    // and not when the list is read. A row without its child objects is enough to show it.
    row.SetupApp(0, manager.moreApps[0].App_Name, manager.moreApps[0].Package_Name, manager.appIcons[0]);
    row.OnClickDetails();
    EXPECT_TRUE(opened.empty());
}

TEST_F(CatalogueTest, OfflineTheCheckRunsEveryFiveSecondsAloneAndTheDownloadsStartOnce) {
    engine::Network::setProbeUrl("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/");
    MoreGamesDataManager& manager = StartManager(server.address(), false);
    // 29 × 60 frames are 29 seconds, which stops short of the check due at 30. Six failed checks
    // are expected, and neither list may be asked for while offline.
    Frames(29 * 60); // checks at 0, 5, 10, 15, 20 and 25 seconds
    EXPECT_EQ(CountLogged("Internet Call: False"), 6);
    EXPECT_EQ(server.catalogueHits() + server.switchHits(), 0);

    // The probe can succeed from now on, but the manager learns of it at its next regular check.
    engine::Network::setProbeUrl(check.url());
    ASSERT_TRUE(RunUntil([&] { return manager.isNetAvialable; }));
    ASSERT_TRUE(RunUntil([&] { return BothDownloadsEnded(); }));
    // Taken after both downloads ended, so it includes the check that succeeded. The 30 seconds
    // that follow would hold about six more if the checks went on.
    int calls = CountLogged("Internet Call: ");
    Frames(30 * 60);
    EXPECT_EQ(CountLogged("Internet Call: "), calls); // a network seen ends the checks
    EXPECT_EQ(server.catalogueHits(), 1);
    EXPECT_EQ(server.switchHits(), 1);
}

TEST_F(CatalogueTest, WithoutSettingsNothingIsAskedAndOneLineSaysSo) {
    StartManager("", false);
    // Long enough for several checks at five-second intervals. With no address even the
    // connectivity probe must stay silent.
    Frames(20 * 60);
    EXPECT_EQ(CountLogged("cross-promotion catalogue off"), 1);
    EXPECT_EQ(check.hits(), 0);
    EXPECT_EQ(server.catalogueHits() + server.switchHits(), 0);
    EXPECT_FALSE(Logged("Internet Call: "));
}

TEST_F(CatalogueTest, FaultsAreLoggedAndLeaveWhatWasKept) {
    // Each fault is set on both lists, so two errors are expected per case. The large body is
    // well-formed, with a list under "records", which leaves its size of 52,428,800 characters as
    // the reason for refusing it.
    struct Case {
        const char* name;
        std::function<void(CatalogueServer::Answer&)> set;
        bool refused = false;
    } cases[] = {
        {"connection refused", [](CatalogueServer::Answer&) {}, true},
        {"never answers", [](CatalogueServer::Answer& a) { a.hang = true; }},
        {"status 500", [](CatalogueServer::Answer& a) { a.status = 500; }},
        {"not JSON", [](CatalogueServer::Answer& a) { a.body = "<html>sorry</html>"; }},
        {"an object without records", [](CatalogueServer::Answer& a) { a.body = R"({"rows":[]})"; }},
        {"records not a list", [](CatalogueServer::Answer& a) { a.body = R"({"records":{"Ads":0}})"; }},
        {"a 50 MB body",
         [](CatalogueServer::Answer& a) { a.body = Records(Json::array({std::string(50 << 20, 'x')})); }},
    };
    Json kept = Json::array({App("Pebble Run", "com.x.pebble", "http://127.0.0.1:1/p.png")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        log.clear();
        // Stored after the reset and before the manager starts, so it stands for the list an
        // earlier run left behind.
        StorageUtilities::StorageHandler::SaveData(kept, "App_Data");
        // A server per case, so that a hanging or failing answer does not carry over into the next
        // one.
        CatalogueServer faulty;
        c.set(faulty.catalogue);
        c.set(faulty.switchList);
        std::string address =
            c.refused ? "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/exec"
                      : faulty.address();
        MoreGamesDataManager& manager = StartManager(address);
        ASSERT_TRUE(RunUntil([&] { return CountLogged("Error: ") == 2; }));
        // Half a second more, in which a late change to the list or the switch would show.
        Frames(30);
        // The kept list is not shown in place of the failed download: it stays in storage with its
        // one app while the manager's own list is empty.
        EXPECT_TRUE(manager.moreApps.empty());
        EXPECT_FALSE(manager.isloaded);
        EXPECT_TRUE(engine::AdsService::Adsenabled);
        EXPECT_EQ(StorageUtilities::StorageHandler::LoadData("App_Data"), kept);
        // This text is also part of the switch list's success line, so one check rules out a
        // success for either download.
        EXPECT_FALSE(Logged("data:  "));
    }
}
