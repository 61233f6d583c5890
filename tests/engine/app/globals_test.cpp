// ResetGlobals: every process-wide engine global, moved away from its launch value, is back
// at that value after the one call.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Globals.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LayoutQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// A peer that takes connections and never answers, so a request to it stays in flight.
class SilentPeer {
public:
    // The address is zeroed, so the port is 0 and the system picks a free one; getsockname then
    // reads back which. Since the socket listens, the kernel completes connections up to the
    // backlog without accept ever being called, and a client sees a connection that stays open and
    // says nothing.
    SilentPeer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Passed to getsockname as both input and output: it must hold the size of the buffer
        // before the call.
        socklen_t size = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(fd_, 8);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        // The port comes back in network byte order and has to be converted before it is printed.
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }
    ~SilentPeer() { ::close(fd_); }
    const std::string& url() const { return url_; }

private:
    int fd_ = -1;
    std::string url_;
};

// Does nothing and has nothing ready. What counts is its type: the ads check asks whether the
// installed service is a HouseAds, and this one is not.
class NoAds final : public AdsService {
public:
    void Initialize() override {}
    void ShowBanner(BannerPosition) override {}
    void HideBanner() override {}
    bool IsBannerShown() const override { return false; }
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedReady() const override { return false; }
    void ShowRewarded(std::function<void(bool)>) override {}
};

// One row of the table: how to disturb a global, and a check that is true only when it has its
// launch value. The check may itself have effects, such as drawing random numbers or polling
// transfers, so it is meant to run once a round.
struct Global {
    std::string name;
    std::function<void()> moveAway;
    std::function<bool()> atLaunch;
};

// Keeps a table of globals, each with a way to move it and a way to check it. The environment
// points into a temporary directory, so neither the default data path nor the preferences touch
// the real home.
class GlobalsTest : public ::testing::Test {
protected:
    // The home path is built from dir, so dir must stay declared before the environment members:
    // members are initialised in the order of declaration, not in the order written here.
    GlobalsTest() : home("HOME", (dir.path() / "home").c_str()), xdg("XDG_DATA_HOME", nullptr) {
        ResetGlobals();
        // Records what seed 7 produces. The generator is seeded with 7 again when it is moved
        // away, and the check then looks for this same sequence.
        Random::InitState(7);
        for (int i = 0; i < 4; ++i)
            seedSeven.push_back(Random::Range(0, 1 << 30));
    }
    // Runs before the members are destroyed. The log sink and the request callback capture this
    // fixture, so they have to be dropped while it still exists.
    ~GlobalsTest() override { ResetGlobals(); }

    // Moves the generator on by four numbers. With a range of 2^30 for each, two different seeds
    // will practically never give the same four.
    std::vector<int> draws() {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(Random::Range(0, 1 << 30));
        return out;
    }

    // Looks up a font family that does not exist and counts the log lines that name it. A missing
    // family is reported once and then remembered, so the first call finds one report, a second
    // finds none, and after a reset there is one again. It leaves the log without a sink of its
    // own.
    bool fontReportedAgain() {
        int reports = 0;
        Debug::setSink([&](LogLevel, std::string_view line) {
            reports += line.find("No Such Family For Globals") != std::string_view::npos;
        });
        FontLibrary::Find("No Such Family For Globals", false);
        Debug::setSink({});
        return reports == 1;
    }

    // What needs a running app is moved away inside one, and stays away once it is gone.
    void moveAwayInsideAnApp() {
        // The app lives only until the end of this function. That is needed as well as wanted,
        // because ResetGlobals throws while an app is running.
        AppOptions options;
        options.dataDir = dir.path() / "app";
        App app(options);
        GameObject& row = GameObject::Create("Row");
        row.AddComponent<HorizontalLayoutGroup>(); // queues its layout
        LayoutQueue::setRebuilding(true);
        // No matching release is sent, so the press is still held when the app goes away.
        EventSystem::Process({InputEvent::Type::PointerDown, {5, 5}});
    }

    // Declared first because the environment and many table entries build their paths from it, and
    // so destroyed last.
    TempDir dir;
    // SDL's dummy driver lets the audio row open the mixer on a machine without a sound device.
    ScopedEnv home, xdg, audioDriver{"SDL_AUDIODRIVER", "dummy"};
    SilentPeer peer;
    std::vector<int> seedSeven;
    int sunk = 0;
    bool failedStartReported = false;
    AppIdentity tabletop{"Tabletop", "tabletop", "TABLETOP_DATA_DIR", "org.example.tabletop", "Tabletop/2.5"};
    AudioClip click{"click", std::vector<int16_t>(441, 1000)};

    // Checked in reverse order: the font check replaces the log sink, so it comes last.
    std::vector<Global> globals = {
        {"font reports", [this] { fontReportedAgain(); }, [this] { return fontReportedAgain(); }},
        {"layout rebuild queue", [] {},
         [] { return LayoutQueue::Take().empty() && !LayoutQueue::rebuilding(); }},
        {"pointer press", [] {}, [] { return !EventSystem::isPointerDown(); }},
        {"log switch", [] { Debug::setLogEnabled(false); }, [] { return Debug::logEnabled(); }},
        {"clock and time scale",
         [] {
             Time::setTimeScale(0.25f);
             Time::HoldOverlayPause();
             Time::Advance(0.5f);
         },
         [] {
             // All terms are joined, so after the reset every one of them has to be back, not just
             // the one that is easiest to see.
             return Time::timeScale() == 1 && !Time::overlayPaused() && Time::time() == 0 &&
                    Time::unscaledTime() == 0 && Time::frameCount() == 0 && Time::deltaTime() == 1.0f / 60;
         }},
        {"input",
         [] {
             Input::Apply({InputEvent::Type::KeyDown, {}, KeyCode::Escape});
             Input::Apply({InputEvent::Type::PointerDown, {10, 20}});
             Input::Apply({InputEvent::Type::Text, {}, KeyCode::None, "q"});
             Input::setMultiTouchEnabled(false);
             Input::StartTextInput({10, 20, 30, 40});
         },
         [] {
             return !Input::GetKey(KeyCode::Escape) && !Input::GetMouseButton() &&
                    !Input::GetMouseButtonDown() && Input::mousePosition() == Vec2{} &&
                    Input::inputString().empty() && Input::multiTouchEnabled() && !Input::textInputActive() &&
                    Input::textInputArea() == Rect{};
         }},
        {"random seed", [] { Random::InitState(7); }, [this] { return draws() != seedSeven; }},
        {"application",
         [this] {
             Application::Configure(tabletop);
             Application::setDataPath(dir.path() / "flag");
             Application::Quit();
             Application::setTargetFrameRate(30);
             Application::setScreenNeverSleeps(true);
         },
         [this] {
             // The expected path is derived from the HOME set by the fixture. It shows that the
             // path set by hand is forgotten and worked out again from the environment.
             return Application::identifier().empty() && Application::identity().title.empty() &&
                    Application::identity().userAgent.empty() && !Application::quitRequested() &&
                    Application::targetFrameRate() == 60 && !Application::screenNeverSleeps() &&
                    Application::dataPath() == dir.path() / "home" / ".local" / "share" / "engine-app";
         }},
        {"HTTP defaults",
         [] {
             HttpOptions quick;
             quick.timeout = 1s;
             quick.connectTimeout = 1s;
             quick.maxResponseBytes = 10;
             Http::setDefaults(quick);
         },
         [] {
             const HttpOptions& d = Http::defaults();
             // The limit is 16 shifted left by 20 bits, which is 16 * 1,048,576 = 16,777,216
             // bytes.
             return d.timeout == 15s && d.connectTimeout == 10s && d.maxResponseBytes == size_t(16) << 20;
         }},
        {"HTTP transfers",
         [this] {
             // Two transfers that end differently: the first connects and stays in flight because
             // the peer never answers, the second carries a line break in a header value, fails to
             // start and has a report waiting for the next poll.
             Http::Get(peer.url(), {}, HttpOptions{});
             Http::Get(peer.url(), {{"X-A", "1\r\nX-B: 2"}}, HttpOptions{})->onDone([this](HttpRequest&) {
                 failedStartReported = true;
             });
         },
         [this] {
             // The pending count is read before polling, since the poll may itself deliver and
             // remove a request. After a reset there must be nothing pending and nothing left to
             // report.
             bool none = Http::pendingCount() == 0;
             Http::Poll(); // a request that failed to start reports here, unless it was dropped
             bool reported = failedStartReported;
             // Cleared so that a report seen in the first round is not taken for one in the
             // second.
             failedStartReported = false;
             return none && !reported;
         }},
        {"the network switch", [] { Http::setEnabled(false); }, [] { return Http::enabled(); }},
        {"reachability probe", [this] { Network::setProbeUrl(peer.url()); },
         [] { return Network::probeUrl() == "https://www.google.com/generate_204"; }},
        {"ads",
         [] {
             AdsService::setInstance(std::make_unique<NoAds>());
             AdsService::Adsenabled = false;
         },
         [] {
             // The cast gives null for any service of another type, so this holds only when the
             // built-in one is installed again.
             return AdsService::Adsenabled && dynamic_cast<HouseAds*>(&AdsService::instance()) != nullptr;
         }},
        {"preference store",
         [this] {
             PlayerPrefs::Open(dir.path() / "other");
             PlayerPrefs::SetInt("left over", 1);
         },
         [] { return !PlayerPrefs::HasKey("left over"); }},
        {"audio",
         [this] {
             Audio::PlayOneShot(click);
             Audio::Open();
         },
         [] { return !Audio::isOpen() && Audio::playCount() == 0; }},
        {"log sink", [this] { Debug::setSink([this](LogLevel, std::string_view) { ++sunk; }); },
         [this] {
             int before = sunk;
             Debug::Log("a line for the sink, if one is left");
             return sunk == before;
         }},
    };
};

TEST_F(GlobalsTest, EachIsBackAtItsLaunchValueAfterTheReset) {
    // The preference store row opens this directory, so it is made before the first round.
    std::filesystem::create_directories(dir.path() / "other");
    // The first round shows each one really moved; the second that the reset brings it back.
    for (bool reset : {false, true}) {
        // Comes before the table, because the rows for the layout queue and the pointer press have
        // empty moves and rely on what this leaves behind.
        moveAwayInsideAnApp();
        for (const Global& g : globals)
            g.moveAway();
        if (reset) ResetGlobals();
        // The expected answer is the round itself: false for every global in the first round, true
        // in the second. A check that cannot notice its global moving therefore fails in the first
        // round.
        for (auto g = globals.rbegin(); g != globals.rend(); ++g)
            EXPECT_EQ(g->atLaunch(), reset) << g->name << (reset ? " after the reset" : " moved away");
        // Brings the first round's changes back as well, so the second round again starts from
        // launch values.
        ResetGlobals();
    }
}

TEST_F(GlobalsTest, RefusedWhileAnAppRuns) {
    AppOptions options;
    options.dataDir = dir.path() / "app";
    // The app is destroyed at the end of the test body, before the fixture's destructor resets the
    // globals, so that later call is allowed.
    App app(options);
    EXPECT_THROW(ResetGlobals(), std::logic_error);
}

} // namespace
