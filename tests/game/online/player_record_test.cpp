// The backend player record against a stand-in backend on 127.0.0.1: the three requests'
// bodies, every answer and its log lines, the faults, and silence while no backend is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/online/AddDataHelper.h"
#include "game/online/DatabaseHelper.h"
#include "game/online/GetDataHelper.h"
#include "game/online/OnlineSettings.h"
#include "game/online/UpdateDataHelper.h"
#include "tests/engine/platform/SilentPeer.h"
#include "tests/support/CheckServer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayerRecordCalls.h"

namespace {

using namespace std::chrono_literals;
using engine::Http;

// The backend's three endpoints under /brindlev1, answering every request with `answer`
// (status and body) and keeping what it was sent.
class StandInBackend {
public:
    struct Received {
        std::string path, contentType, body;
    };

    StandInBackend() {
        for (const char* endpoint : {"/gameaddplayer", "/gamegetplayer", "/gameupdateplayer"})
            server_.Post(std::string("/brindlev1") + endpoint,
                         [this](const httplib::Request& req, httplib::Response& res) {
                             std::lock_guard lock(mutex_);
                             received_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
                             res.status = status_;
                             res.set_content(body_, "text/plain");
                         });
        // One request a connection, so stopping never waits out a kept-alive one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~StandInBackend() {
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/brindlev1"; }
    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    int status_ = 200;
    std::string body_;
};

using Call = testing_support::RecordCall;

class PlayerRecordTest : public testing_support::GameTest {
protected:
    // The three helpers on one object of a scene, as a screen would hold them.
    void Enter(const std::string& backend) {
        OnlineSettings settings;
        std::string error;
        ASSERT_TRUE(settings.Set("backend", backend, error)) << error;
        OnlineSettings::SetCurrent(settings);
        // The addresses are built once a run; each stand-in here has a port of its own.
        engine::HttpOptions limits = DatabaseHelper::options;
        DatabaseHelper::ResetStatics();
        DatabaseHelper::options = limits;
        LoadScene(testing_support::MakeRecordHelpers);
    }
    static void Ask(Call call, const std::string& fbId = "fb-7") { testing_support::AskRecord(call, fbId); }

    // Frames until nothing is in flight, noting the longest frame in wall time: a transfer
    // must never hold a frame up.
    bool FramesUntilSettled() {
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (Http::pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            auto start = std::chrono::steady_clock::now();
            Frames(1);
            longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - start);
            ++framesWaited;
            std::this_thread::sleep_for(1ms);
        }
        Frames(1);
        return Http::pendingCount() == 0;
    }

    // The log's texts from `first` on, in order, each found after the one before.
    bool LoggedInOrder(const std::vector<std::string>& lines) const {
        size_t at = 0;
        for (const std::string& line : lines) {
            while (at < log.size() && log[at].text != line)
                ++at;
            if (at == log.size()) return false;
            ++at;
        }
        return true;
    }

    std::chrono::steady_clock::duration longestFrame{};
    int framesWaited = 0;
};

TEST_F(PlayerRecordTest, TheAddressesComeFromTheBackendSetting) {
    OnlineSettings settings;
    std::string error;
    ASSERT_TRUE(settings.Set("backend", "http://db.example", error));
    OnlineSettings::SetCurrent(settings);
    DatabaseHelper::Init();
    EXPECT_EQ(DatabaseHelper::SERVER, "http://db.example:3333/brindlev1");
    EXPECT_EQ(DatabaseHelper::ADDPLAYER, "http://db.example:3333/brindlev1/gameaddplayer");
    EXPECT_EQ(DatabaseHelper::GETPLAYER, "http://db.example:3333/brindlev1/gamegetplayer");
    EXPECT_EQ(DatabaseHelper::UPDATEPLAYER, "http://db.example:3333/brindlev1/gameupdateplayer");
}

TEST_F(PlayerRecordTest, TheBodiesByteForByte) {
    struct Case {
        const char* name;
        const char* playerName;
        const char* fbId;
        const char* email;
        const char* record;
    } cases[] = {
        {"nothing stored", nullptr, nullptr, nullptr, R"({"GAME":"Velmora","NAME":"","FBID":"","EMAIL":""})"},
        {"plain values", "Asha", "1234", "asha@mail.example",
         R"({"GAME":"Velmora","NAME":"Asha","FBID":"1234","EMAIL":"asha@mail.example"})"},
        {"quotes, a backslash and a line break", "A \"B\" \\C\nD", "x", "e",
         R"({"GAME":"Velmora","NAME":"A \"B\" \\C\nD","FBID":"x","EMAIL":"e"})"},
        {"another script", "\xe0\xa4\x86\xe0\xa4\xb6\xe0\xa4\xbe", "", "",
         "{\"GAME\":\"Velmora\",\"NAME\":\"\xe0\xa4\x86\xe0\xa4\xb6\xe0\xa4\xbe\",\"FBID\":\"\",\"EMAIL\":"
         "\"\"}"},
    };
    StandInBackend backend;
    backend.answer(200, "ok");
    Enter(backend.base());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.playerName) engine::PlayerPrefs::SetString("playerName", c.playerName);
        if (c.fbId) engine::PlayerPrefs::SetString("fbID", c.fbId);
        if (c.email) engine::PlayerPrefs::SetString("email", c.email);
        size_t before = backend.received().size();
        Ask(Call::Add);
        Ask(Call::Update);
        ASSERT_TRUE(FramesUntilSettled());
        auto got = backend.received();
        ASSERT_EQ(got.size(), before + 2);
        std::sort(got.begin() + long(before), got.end(), [](auto& a, auto& b) { return a.path < b.path; });
        EXPECT_EQ(got[before].path, "/brindlev1/gameaddplayer");
        EXPECT_EQ(got[before + 1].path, "/brindlev1/gameupdateplayer");
        for (size_t i = before; i < got.size(); ++i) {
            EXPECT_EQ(got[i].body, c.record) << got[i].path;
            EXPECT_EQ(got[i].contentType, "application/json") << got[i].path;
        }
    }

    const std::pair<const char*, const char*> ids[] = {
        {"fb-7", R"({"FBID":"fb-7"})"},
        {"", R"({"FBID":""})"},
        {"a\"b\\c", R"({"FBID":"a\"b\\c"})"},
    };
    for (const auto& [id, body] : ids) {
        size_t before = backend.received().size();
        Ask(Call::Get, id);
        ASSERT_TRUE(FramesUntilSettled());
        auto got = backend.received();
        ASSERT_EQ(got.size(), before + 1);
        EXPECT_EQ(got.back().path, "/brindlev1/gamegetplayer");
        EXPECT_EQ(got.back().body, body);
        EXPECT_EQ(got.back().contentType, "application/json");
    }
}

TEST_F(PlayerRecordTest, EveryAnswerWithItsLogLines) {
    struct Case {
        const char* name;
        Call call;
        const char* answer;
        std::vector<std::string> lines; // in this order
        std::vector<std::string> never;
    } cases[] = {
        {"add, the player exists",
         Call::Add,
         "Exist",
         {"<color=green> AddNewPlayer: is called  </color>", "Result: Exist", "Updating User"},
         {"User Registered"}},
        {"add, registered",
         Call::Add,
         "Inserted",
         {"<color=green> AddNewPlayer: is called  </color>", "Result: Inserted", "User Registered"},
         {"Updating User"}},
        {"add, an empty answer", Call::Add, "", {"Result: ", "User Registered"}, {}},
        {"add, the backend failed",
         Call::Add,
         "Error",
         {"Result: Error", "Registering the player failed"},
         {"User Registered", "Updating User"}},
        {"update",
         Call::Update,
         "Updated",
         {"<color=green> UpdatePlayer: is called  </color>", "Result: Updated"},
         {"Updating the player failed"}},
        {"update, the backend failed",
         Call::Update,
         "Error",
         {"Result: Error", "Updating the player failed"},
         {}},
        {"get, nothing",
         Call::Get,
         "",
         {"<color=green> GetPlayerAllData : is called  </color>"},
         {"Got PLayer All Data"}},
        {"get, the backend failed",
         Call::Get,
         "Error",
         {"Got PLayer All DataError", "Ther was internal server error !!!"},
         {}},
        {"get, the record",
         Call::Get,
         R"([{"NAME":"Asha","FBID":"1234"}])",
         {R"(Got PLayer All Data[{"NAME":"Asha","FBID":"1234"}])", R"([{"NAME":"Asha","FBID":"1234"}])"},
         {"Excption"}},
        {"get, an object",
         Call::Get,
         R"({"NAME":"Asha"})",
         {R"(Got PLayer All Data{"NAME":"Asha"})", "Excption : the player data is not a JSON array"},
         {}},
        {"get, not JSON",
         Call::Get,
         "<html>oops</html>",
         {"Got PLayer All Data<html>oops</html>", "Excption : the player data is not JSON"},
         {}},
    };
    StandInBackend backend;
    Enter(backend.base());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer(200, c.answer);
        log.clear();
        Ask(c.call);
        ASSERT_TRUE(FramesUntilSettled());
        EXPECT_TRUE(LoggedInOrder(c.lines));
        for (const std::string& line : c.never)
            EXPECT_FALSE(Logged(line)) << line;
    }
}

// A fault ends one request with a logged reason; the frames run on meanwhile, and the next
// request goes through as if nothing had happened.
TEST_F(PlayerRecordTest, FaultsAreLoggedAndNothingIsLost) {
    struct Case {
        const char* name;
        int status;
        size_t bodyBytes;     // a body of this many bytes
        bool refused, silent; // instead of the stand-in
        const char* error;    // the logged error, or null where only the transport knows its words
    } cases[] = {
        {"a 500", 500, 5, false, false, "HTTP/1.1 500 Internal Server Error"},
        {"a 404", 404, 5, false, false, "HTTP/1.1 404 Not Found"},
        {"a 50 MB body", 200, size_t(50) << 20, false, false, nullptr},
        {"connection refused", 200, 0, true, false, nullptr},
        {"a server that never answers", 200, 0, false, true, nullptr},
    };
    DatabaseHelper::options.timeout = 400ms;
    DatabaseHelper::options.connectTimeout = 400ms;
    StandInBackend good;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Call call : {Call::Add, Call::Update, Call::Get}) {
            StandInBackend faulty;
            faulty.answer(c.status, std::string(c.bodyBytes, 'x'));
            platform_test::SilentPeer silent;
            std::string address = c.refused
                                      ? "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort())
                                  : c.silent ? silent.url("/brindlev1")
                                             : faulty.base();
            Enter(address);
            engine::PlayerPrefs::SetString("playerName", "Asha");
            log.clear();
            longestFrame = {};
            framesWaited = 0;
            Ask(call);
            ASSERT_TRUE(FramesUntilSettled());
            EXPECT_LT(longestFrame, 250ms) << "a frame waited on the network";
            if (c.silent) {
                EXPECT_GE(framesWaited, 10) << "frames ran while the request was out";
            }
            auto failure = std::find_if(log.begin(), log.end(),
                                        [](const auto& l) { return l.level == engine::LogLevel::Error; });
            ASSERT_NE(failure, log.end()) << "the fault is logged";
            if (c.error) {
                EXPECT_EQ(failure->text, c.error);
            }
            EXPECT_FALSE(Logged("Result:"));
            EXPECT_FALSE(Logged("User Registered"));
            EXPECT_FALSE(Logged("Got PLayer All Data"));

            // The next request, to a working backend, is untouched by the fault.
            good.answer(200, "Exist");
            Enter(good.base());
            log.clear();
            Ask(Call::Add);
            ASSERT_TRUE(FramesUntilSettled());
            EXPECT_TRUE(LoggedInOrder({"Result: Exist", "Updating User"}));
            EXPECT_EQ(engine::PlayerPrefs::GetString("playerName"), "Asha");
        }
    }
}

TEST_F(PlayerRecordTest, ARequestOutWhenItsSceneLeavesIsDropped) {
    platform_test::SilentPeer silent;
    Enter(silent.url("/brindlev1"));
    Ask(Call::Add);
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (silent.connections() < 1 && std::chrono::steady_clock::now() < deadline)
        Frames(1);
    ASSERT_EQ(silent.connections(), 1);
    LoadScene([] {}, "Elsewhere");
    Frames(1);
    EXPECT_EQ(Http::pendingCount(), 0u);
    EXPECT_TRUE(silent.waitForClosed(1, 10s));
}

// With no backend set the name and e-mail stay at home: no request, no connection, one line
// a call saying the service is off.
TEST_F(PlayerRecordTest, WithNoBackendNothingIsSent) {
    platform_test::SilentPeer peer; // where a stray request could only go if one were made
    OnlineSettings::SetCurrent(OnlineSettings{});
    LoadScene(testing_support::MakeRecordHelpers);
    engine::PlayerPrefs::SetString("playerName", "Asha");
    engine::PlayerPrefs::SetString("email", "asha@mail.example");
    log.clear();
    for (Call call : {Call::Add, Call::Update, Call::Get}) {
        Ask(call);
        EXPECT_EQ(Http::pendingCount(), 0u);
    }
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_EQ(Http::pendingCount(), 0u);
    }
    EXPECT_EQ(CountLogged("The player record service is off"), 3);
    EXPECT_EQ(peer.settledConnections(), 0);
    EXPECT_EQ(DatabaseHelper::SERVER, "");
    EXPECT_EQ(DatabaseHelper::ADDPLAYER, "");
}

} // namespace
