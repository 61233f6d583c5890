// The game's own online parts against velmora-server started on 127.0.0.1: the player record
// through the settings, the catalogue from the server's data folder through the menu and its
// exit popup, push messages reaching the running game; a peer dripping one byte a second; the
// connectivity flag following its check address; and a whole offline walk sending nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/online/AddDataHelper.h"
#include "game/online/DatabaseHelper.h"
#include "game/online/GetDataHelper.h"
#include "game/online/MoreAppsData.h"
#include "game/online/MoreGames.h"
#include "game/online/MoreGamesDataManager.h"
#include "game/online/Notif.h"
#include "game/online/OnlineSettings.h"
#include "game/online/ShareApp.h"
#include "game/online/StorePage.h"
#include "game/online/UpdateDataHelper.h"
#include "game/profile/StorageHandler.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Scenes.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "tests/support/CheckServer.h"
#include "tests/support/DripServer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayerRecordCalls.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::Http;
using testing_support::ServerProcess;

const char* kStore = "https://store.example/details?id=";

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string IconPng(int size) {
    auto png = engine::ImageCodec::EncodePNG(testing_support::Gradient(size, size));
    return png ? *png : std::string();
}

// The server's log lines that start with `prefix`.
int ServerLines(const ServerProcess& server, const std::string& prefix) {
    std::istringstream log(server.log());
    int n = 0;
    for (std::string line; std::getline(log, line);)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

class ReferenceServerTest : public testing_support::GameTest {
protected:
    ReferenceServerTest() : check(204) {}
    ~ReferenceServerTest() override {
        StorePage::SetOpener({});
        Http::Shutdown(); // before the peers go: kept-alive connections would hold their stop
    }

    // The settings in force, as main sets them: the check address goes to the engine's probe.
    static void Use(const std::vector<std::pair<std::string, std::string>>& values) {
        OnlineSettings settings;
        for (const auto& [name, value] : values) {
            std::string error;
            EXPECT_TRUE(settings.Set(name, value, error)) << name << ": " << error;
        }
        OnlineSettings::SetCurrent(settings);
        engine::Network::setProbeUrl(OnlineSettings::current().check);
        DatabaseHelper::ResetStatics(); // the addresses are built once a run
    }

    // Frames on the fixed clock until `done`, the local peers answering in real time meanwhile;
    // the longest frame in wall time and the frames run are noted.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            auto start = std::chrono::steady_clock::now();
            Frames(1);
            longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - start);
            ++framesRun;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool Settled() {
        return RunUntil([] { return Http::pendingCount() == 0; });
    }
    void ResetFrameCount() {
        longestFrame = {};
        framesRun = 0;
    }

    // The texts logged, in this order, each after the one before.
    bool LoggedInOrder(const std::vector<std::string>& lines, size_t from = 0) const {
        size_t at = from;
        for (const std::string& line : lines) {
            while (at < log.size() && log[at].text != line)
                ++at;
            if (at == log.size()) return false;
            ++at;
        }
        return true;
    }
    bool HasLine(const std::string& line) const {
        return std::any_of(log.begin(), log.end(), [&](const auto& l) { return l.text == line; });
    }
    int Errors() const {
        return int(std::count_if(log.begin(), log.end(),
                                 [](const auto& l) { return l.level == engine::LogLevel::Error; }));
    }

    // The texts of the toasts on screen.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        const auto& scene = engine::SceneManager::GetActiveScene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == "Message(Clone)")
                if (auto* text = scene.root(i).GetComponentInChildren<engine::Text>())
                    out.push_back(text->text);
        return out;
    }

    MenuBehavior& LoadMenu() {
        UserPrefs::Language("English"); // chosen already: no language panel in the way
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(2);
        return *MenuBehavior::instance();
    }

    // Frames until `done`, each followed by up to 50 ms of real time for the local peers;
    // how many frames ran, or -1 when `limit` ran without it.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            auto until = std::chrono::steady_clock::now() + 50ms;
            while (!done() && std::chrono::steady_clock::now() < until) {
                Http::Poll();
                std::this_thread::sleep_for(1ms);
            }
            if (done()) return n;
        }
        return -1;
    }

    ServerProcess server;
    testing_support::CheckServer check; // a check address that answers 204
    std::chrono::steady_clock::duration longestFrame{};
    int framesRun = 0;
};

// ---------------------------------------------------------------------------------------------
// The player record

using Call = testing_support::RecordCall;

class ReferenceBackendTest : public ReferenceServerTest {
protected:
    void Enter() { LoadScene(testing_support::MakeRecordHelpers); }
    static void Ask(Call call, const std::string& fbId = {}) { testing_support::AskRecord(call, fbId); }
    static void Player(const std::string& name, const std::string& fbId, const std::string& email) {
        engine::PlayerPrefs::SetString("playerName", name);
        engine::PlayerPrefs::SetString("fbID", fbId);
        engine::PlayerPrefs::SetString("email", email);
    }
};

TEST_F(ReferenceBackendTest, TheHelpersWalkEveryAnswerOfTheServer) {
    ASSERT_TRUE(server.ok());
    Use({{"backend", server.address()}});
    Enter();
    DatabaseHelper::Init();
    EXPECT_EQ(DatabaseHelper::ADDPLAYER, server.address() + "/brindlev1/gameaddplayer");

    struct Step {
        const char* name;
        std::function<void()> before; // the preferences as the step needs them
        Call call;
        std::string fbId;               // for a get
        std::vector<std::string> lines; // logged in this order
        std::vector<std::string> never; // logged nowhere in the step
        bool failure = false;           // one error line, and only then
    } steps[] = {
        {"a first add registers",
         [] { Player("Asha", "fb-e2e", "asha@example.in"); },
         Call::Add,
         "",
         {"<color=green> AddNewPlayer: is called  </color>", "Result: Registered", "User Registered"},
         {"Updating User"}},
        {"a second add finds the player",
         [] { Player("Asha", "fb-e2e", "asha@example.in"); },
         Call::Add,
         "",
         {"Result: Exist", "Updating User"},
         {"User Registered"}},
        {"so the record is updated",
         [] { Player("Asha Rao", "fb-e2e", "rao@example.in"); },
         Call::Update,
         "",
         {"<color=green> UpdatePlayer: is called  </color>", "Result: Updated"},
         {"Updating the player failed"}},
        {"the get reads the update back",
         [] {},
         Call::Get,
         "fb-e2e",
         {"<color=green> GetPlayerAllData : is called  </color>",
          R"(Got PLayer All Data[{"GAME":"Velmora","NAME":"Asha Rao","FBID":"fb-e2e","EMAIL":"rao@example.in"}])",
          R"([{"GAME":"Velmora","NAME":"Asha Rao","FBID":"fb-e2e","EMAIL":"rao@example.in"}])"},
         {"Excption"}},
        {"an unknown player's update finds no one",
         [] { Player("Ravi", "fb-nobody", ""); },
         Call::Update,
         "",
         {"Result: Not Found"},
         {"Updating the player failed"}},
        // An empty answer, so the update above made no record either.
        {"an unknown player's get is empty", [] {}, Call::Get, "fb-nobody", {}, {"Got PLayer All Data"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.before();
        size_t from = log.size();
        Ask(s.call, s.fbId);
        ASSERT_TRUE(Settled());
        Frames(1);
        EXPECT_TRUE(LoggedInOrder(s.lines, from));
        for (size_t i = from; i < log.size(); ++i) {
            for (const std::string& never : s.never)
                EXPECT_EQ(log[i].text.find(never), std::string::npos) << log[i].text;
            EXPECT_NE(log[i].level, engine::LogLevel::Error) << log[i].text;
        }
    }
    Http::Shutdown();
    ASSERT_EQ(server.Stop(), 0);
    EXPECT_EQ(ServerLines(server, "POST /brindlev1/gameaddplayer 200"), 2);
    EXPECT_EQ(ServerLines(server, "POST /brindlev1/gameupdateplayer 200"), 2);
    EXPECT_EQ(ServerLines(server, "POST /brindlev1/gamegetplayer 200"), 2);
}

// The server's store gone from under it: every request is answered "Error", and the helpers log
// a failure, never a success.
TEST_F(ReferenceBackendTest, AStoreThatFailsIsLoggedAsAFailure) {
    ASSERT_TRUE(server.ok());
    Use({{"backend", server.address()}});
    Enter();
    Player("Asha", "fb-e2e", "asha@example.in");
    Ask(Call::Add);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(HasLine("Result: Registered"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.data() / "players.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE players", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    struct Case {
        Call call;
        std::vector<std::string> lines;
        std::string error; // the one error line; empty: none
        std::vector<std::string> never;
    } cases[] = {
        {Call::Add, {"Result: Error"}, "Registering the player failed", {"User Registered", "Updating User"}},
        {Call::Update, {"Result: Error"}, "Updating the player failed", {}},
        {Call::Get, {"Got PLayer All DataError", "Ther was internal server error !!!"}, "", {"Excption"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.call));
        log.clear();
        Ask(c.call, "fb-e2e");
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(LoggedInOrder(c.lines));
        std::vector<std::string> errors;
        for (const auto& l : log)
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        for (const std::string& never : c.never)
            EXPECT_FALSE(Logged(never)) << never;
    }
}

// ---------------------------------------------------------------------------------------------
// The catalogue

class ReferenceCatalogueTest : public ReferenceServerTest {
protected:
    ReferenceCatalogueTest() {
        StorePage::SetOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    // The apps, the switch list and the icons in the server's data folder.
    static void FillDataFolder(const fs::path& data) {
        Write(data / "apps.json", R"([
            {"App Name":"Pebble Run","Package Name":"com.x.pebble","Image":"{server}/icons/pebble.png"},
            {"App Name":"Velmora","Package Name":"com.quillfern.velmora","Image":"{server}/icons/own.png"},
            {"App Name":"Tide Chess","Package Name":"com.x.tide","Image":"{server}/icons/tide.png"}])");
        Write(data / "apps2.json", R"([
            {"App Name":"Second List","Package Name":"com.x.second","Image":"{server}/icons/second.png"}])");
        Write(data / "switch.json", R"([
            {"App Name":"Velmora","Package Name":"com.quillfern.velmora","Image":"","Ads":1,"Virsion":3,"adp":0,"aid":0},
            {"App Name":"Velmora","Package Name":"com.quillfern.velmora","Image":"","Ads":0,"Virsion":4,"adp":1,"aid":2}])");
        for (const char* name : {"pebble", "own", "tide", "second"})
            Write(data / "icons" / (std::string(name) + ".png"), IconPng(48));
    }
    static std::vector<std::string> Names(const MoreGamesDataManager& m) {
        std::vector<std::string> out;
        for (const auto& app : m.moreApps)
            out.push_back(app.App_Name);
        return out;
    }
    // The next run: the manager of the last one gone, a new one made from the settings as the
    // game makes it, and the statics as at launch.
    void NextRun() {
        if (auto* manager = MoreGamesDataManager::Instance.get()) engine::Destroy(manager->gameObject());
        Frames(1);
        MoreGamesDataManager::ResetStatics();
        MoreGames::ResetStatics();
        engine::AdsService::Adsenabled = true;
        scenes::EnsureCatalogueManager();
    }

    std::vector<std::string> opened;
};

TEST_F(ReferenceCatalogueTest, TheMenusCatalogueComesFromTheServersDataFolderAndItsIconsOnce) {
    ASSERT_TRUE(server.ok());
    FillDataFolder(server.data());
    Use({{"catalogue", server.address() + "/macros/exec"},
         {"sheet", "sheet-e2e"},
         {"check", check.url()},
         {"store", kStore}});
    ASSERT_TRUE(engine::AdsService::Adsenabled);

    MenuBehavior& menu = LoadMenu();
    ASSERT_NE(MoreGamesDataManager::Instance.get(), nullptr) << "made with the menu";
    MoreGamesDataManager* manager = MoreGamesDataManager::Instance.get();
    ASSERT_TRUE(RunUntil([&] { return manager->isloaded && manager->CheckAllAppsLoaded(); }));
    EXPECT_EQ(Names(*manager), (std::vector<std::string>{"Pebble Run", "Tide Chess"}));
    EXPECT_TRUE(Logged("Aap: Pebble Run, com.x.pebble, " + server.address() + "/icons/pebble.png "));
    EXPECT_FALSE(Logged("Aap: Velmora"));
    auto saved = StorageUtilities::StorageHandler::LoadData("App_Data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 3u) << "the whole list is kept, this app included";

    // The switch list's last record has the last word.
    ASSERT_TRUE(RunUntil([] { return !engine::AdsService::Adsenabled; }));
    EXPECT_TRUE(LoggedInOrder({"ads enabled", "Ads: 1 ", "ads disabled", "Ads: 0 "}));
    Frames(60);
    EXPECT_FALSE(engine::AdsService::Adsenabled);

    // The exit popup, twice: one row per app, icons shown, this app never among them.
    ASSERT_TRUE(RunUntil([] { return engine::AdsService::instance().isInternetAvailable(); }));
    auto* list = engine::GameObject::Find("TryMoreApps")->transform().Find("Box/List/Viewport/Content");
    ASSERT_NE(list, nullptr);
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE("opened " + std::to_string(open) + " times");
        menu.DoExit();
        Frames(40); // the rows come 0.6 s after the popup opens
        ASSERT_EQ(list->childCount(), 2);
        const char* packages[] = {"com.x.pebble", "com.x.tide"};
        for (int i = 0; i < 2; ++i) {
            auto* row = list->GetChild(i)->gameObject().GetComponent<MoreAppsData>();
            EXPECT_EQ(row->packageName, packages[i]);
            EXPECT_NE(row->appIcon->sprite, nullptr);
            EXPECT_FALSE(row->LoadingText->activeSelf());
        }
        menu.showTryMoreAppPopUp(false);
    }
    list->GetChild(0)->gameObject().GetComponent<MoreAppsData>()->OnClickDetails();
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStore) + "com.x.pebble"});

    // The next start finds both icons in the cache as its list is set up: in that very frame,
    // before any download could have answered; and the server never sees them asked again.
    NextRun();
    manager = MoreGamesDataManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(RunUntil([&] { return manager->isloaded; }));
    ASSERT_EQ(manager->appIcons.size(), 2u);
    for (const auto& icon : manager->appIcons) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->rect.width, 48);
    }
    Frames(60);
    Http::Shutdown();
    ASSERT_EQ(server.Stop(), 0); // every line written
    EXPECT_EQ(ServerLines(server, "GET /icons/"), 2);
    EXPECT_EQ(ServerLines(server, "GET /icons/pebble.png 200"), 1);
    EXPECT_EQ(ServerLines(server, "GET /icons/tide.png 200"), 1);
    EXPECT_EQ(ServerLines(server, "GET /macros/exec 200"), 4) << "both lists once a run";
}

// ---------------------------------------------------------------------------------------------
// Push messages

TEST_F(ReferenceServerTest, AMessageSentToTheServerReachesTheRunningGameWithinASecond) {
    ASSERT_TRUE(server.ok());
    Use({{"push", server.address()}});
    LoadMenu(); // the menu starts the push client
    ASSERT_TRUE(Notif::instance());
    ASSERT_TRUE(RunUntil([] { return !engine::PlayerPrefs::GetString(Notif::kTokenKey).empty(); }));
    const std::string token = engine::PlayerPrefs::GetString(Notif::kTokenKey);
    EXPECT_EQ(token.size(), 32u);
    // The long poll out, and given a moment to reach the server.
    ASSERT_TRUE(RunUntil([] { return Http::pendingCount() == 1; }));
    auto settle = std::chrono::steady_clock::now() + 200ms;
    ASSERT_TRUE(RunUntil([&] { return std::chrono::steady_clock::now() > settle; }));

    httplib::Client client("127.0.0.1", server.port());
    const std::string title = "Velmora", body = "Your <b>chest</b> is full";
    auto answer =
        client.Post("/push/send", nlohmann::json{{"token", token}, {"title", title}, {"body", body}}.dump(),
                    "application/json");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const std::string received = "Received a new Message from:" + server.address();
    EXPECT_GT(FramesUntil([&] { return HasLine(received); }, 60), 0) << "within 60 frames of 1/60 s";

    EXPECT_EQ(CountLogged("Received Reg Token:"), 1);
    EXPECT_TRUE(HasLine("Received Reg Token:")) << "the line alone";
    EXPECT_EQ(CountLogged("Received a new Message from:"), 1);
    for (const auto& line : log)
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    EXPECT_EQ(server.log().find(token), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// A peer that answers one byte a second: the downloads end by their timeouts, logged, with the
// frames running all along and nothing kept lost.

TEST_F(ReferenceCatalogueTest, ADripOfOneByteASecondEndsTheCatalogueByItsTimeout) {
    testing_support::DripServer drip(R"({"records":[]})");
    ASSERT_TRUE(drip.ok());
    const engine::Json kept = engine::Json::array(
        {engine::Json{{"App Name", "Pebble Run"}, {"Package Name", "com.x.pebble"}, {"Image", ""}}});
    StorageUtilities::StorageHandler::SaveData(kept, "App_Data");
    Use({{"catalogue", drip.url("/macros/exec")}, {"sheet", "sheet-e2e"}, {"check", check.url()}});
    ASSERT_TRUE(RunUntil([] { return engine::AdsService::instance().isInternetAvailable(); }));
    scenes::EnsureCatalogueManager();
    MoreGamesDataManager* manager = MoreGamesDataManager::Instance.get();
    manager->downloadTimeout = 1500ms;
    ResetFrameCount();
    ASSERT_TRUE(RunUntil([&] { return CountLogged("Error: ") == 2; }));
    EXPECT_GE(framesRun, 30) << "frames ran while the downloads were out";
    EXPECT_LT(longestFrame, 250ms) << "a frame waited on the network";
    EXPECT_EQ(drip.connections(), 2);
    EXPECT_GE(drip.bytesSent(), 1) << "a drip, not a silence";
    EXPECT_LT(size_t(drip.bytesSent()), 2 * drip.answerSize()) << "neither answer was whole";
    for (const auto& line : log) {
        if (line.text.rfind("Error: ", 0) == 0) {
            EXPECT_NE(line.text.find("timed out"), std::string::npos) << line.text;
        }
    }
    EXPECT_TRUE(RunUntil([&] { return drip.abandoned() == 2; })) << "both connections closed";
    Frames(30);
    EXPECT_FALSE(Logged("data:  "));
    EXPECT_TRUE(manager->moreApps.empty());
    EXPECT_TRUE(engine::AdsService::Adsenabled);
    EXPECT_EQ(StorageUtilities::StorageHandler::LoadData("App_Data"), kept);
}

TEST_F(ReferenceBackendTest, ADripOfOneByteASecondEndsEachRequestByItsTimeout) {
    testing_support::DripServer drip("Registered", "text/plain");
    ASSERT_TRUE(drip.ok());
    ASSERT_TRUE(server.ok());
    Player("Asha", "fb-drip", "asha@example.in");
    int connections = 0;
    for (Call call : {Call::Add, Call::Update, Call::Get}) {
        SCOPED_TRACE(int(call));
        Use({{"backend", drip.url()}});
        DatabaseHelper::options.timeout = 1500ms;
        Enter();
        log.clear();
        ResetFrameCount();
        Ask(call, "fb-drip");
        ASSERT_TRUE(Settled());
        EXPECT_GE(framesRun, 30) << "frames ran while the request was out";
        EXPECT_LT(longestFrame, 250ms) << "a frame waited on the network";
        EXPECT_EQ(drip.connections(), ++connections);
        EXPECT_EQ(Errors(), 1);
        auto error = std::find_if(log.begin(), log.end(),
                                  [](const auto& l) { return l.level == engine::LogLevel::Error; });
        ASSERT_NE(error, log.end());
        EXPECT_NE(error->text.find("timed out"), std::string::npos) << error->text;
        EXPECT_FALSE(Logged("Result:"));
        EXPECT_FALSE(Logged("User Registered"));
        EXPECT_FALSE(Logged("Got PLayer All Data"));

        // Nothing lost: the same player goes through to the reference server next.
        Use({{"backend", server.address()}});
        Enter();
        log.clear();
        Ask(Call::Add);
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(HasLine(call == Call::Add ? "Result: Registered" : "Result: Exist"));
        EXPECT_EQ(engine::PlayerPrefs::GetString("playerName"), "Asha");
    }
    EXPECT_GE(drip.bytesSent(), 1) << "a drip, not a silence";
}

// ---------------------------------------------------------------------------------------------
// The connectivity flag

TEST_F(ReferenceServerTest, TheConnectivityFlagFollowsItsCheckAddress) {
    auto peer = std::make_unique<testing_support::CheckServer>(204);
    Use({{"check", peer->url()}});
    auto flag = [] { return engine::AdsService::instance().isInternetAvailable(); };
    EXPECT_FALSE(flag()) << "no check has finished yet";

    struct Step {
        const char* name;
        std::function<void()> change;
        bool reachable;
    } steps[] = {
        {"the check answers", [] {}, true},
        {"its server goes",
         [&] {
             Http::Shutdown(); // its kept connection closed, so the stop need not wait
             peer.reset();
         },
         false},
        {"another answers 503",
         [&] {
             peer = std::make_unique<testing_support::CheckServer>(503);
             engine::Network::setProbeUrl(peer->url());
         },
         false},
        {"one answers 204 again",
         [&] {
             Http::Shutdown();
             peer = std::make_unique<testing_support::CheckServer>(204);
             engine::Network::setProbeUrl(peer->url());
         },
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // A 503 server sees a check before the flag is read as false, not an old answer.
        int hitsBefore = peer ? peer->hits() : 0;
        ASSERT_TRUE(RunUntil([&] { return flag() == s.reachable && (!peer || peer->hits() > hitsBefore); }));
        Frames(30);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(flag(), s.reachable) << "and stays so while nothing changes";
    }
    Http::Shutdown();
}

// ---------------------------------------------------------------------------------------------
// With no settings at all

// Loading, the menu, its exit popup and the share button, as a player meets them: with empty
// settings no request is even started. The same walk with only a check address set does ask,
// so the count is the one the walk makes.
TEST_F(ReferenceServerTest, WithNoSettingsTheWholeWalkStartsNoRequest) {
    struct Case {
        const char* name;
        bool withCheck;
    } cases[] = {{"no settings", false}, {"a check address only", true}}; // the first from launch
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.withCheck ? std::vector<std::pair<std::string, std::string>>{{"check", check.url()}}
                        : std::vector<std::pair<std::string, std::string>>{});
        size_t before = Http::requestsStarted();
        engine::AdsService::Adsenabled = false; // an interstitial up would hold the menu's buttons
        UserPrefs::Language("English");
        log.clear();

        engine::SceneManager::LoadScene(scenes::kLoadingScene);
        Frames(5);
        if (!c.withCheck) {
            EXPECT_EQ(Toasts(), std::vector<std::string>{"Welcome to Velmora!"}) << "nothing to warn about";
        }
        Frames(315);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), SceneController::MAINMENU);
        MenuBehavior& menu = *MenuBehavior::instance();
        Frames(12 * 60); // past two of the catalogue's five-second checks, were it on
        menu.DoExit();
        Frames(60);
        menu.showTryMoreAppPopUp(false);
        auto* share = engine::GameObject::Find("Share");
        ASSERT_NE(share, nullptr);
        share->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(60);
        EXPECT_EQ(engine::Application::clipboardText(), share->GetComponent<ShareApp>()->Message())
            << "the walk reached the share";

        if (c.withCheck) {
            EXPECT_GE(Http::requestsStarted() - before, 1u);
        } else {
            EXPECT_EQ(Http::requestsStarted(), 0u);
            EXPECT_TRUE(Logged("cross-promotion catalogue off"));
            EXPECT_TRUE(Logged("push messages are off"));
        }
        ASSERT_TRUE(Settled());
    }
    EXPECT_GE(check.hits(), 1);
}

} // namespace
