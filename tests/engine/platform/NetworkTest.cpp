/*
 * Checks the internet probe and the HTTP layer beneath it against servers the tests start
 * themselves. Network asks its probe URL through Http, and Http::Poll delivers results, so
 * askUntil drives both the way a frame loop would. CheckServer answers with a chosen status and
 * counts its hits, while SilentPeer takes a connection and leaves it unanswered. Network and Http
 * keep global state, which is reset after each test and between the cases of a table.
 */
#include "engine/platform/Network.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

#include "engine/platform/Http.h"
#include "tests/engine/platform/SilentPeer.h"
#include "tests/support/CheckServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::CheckServer;

namespace {

class NetworkTest : public ::testing::Test {
protected:
    // Network goes first, dropping its check before the HTTP layer is reset beneath it.
    void TearDown() override {
        Network::Reset();
        Http::Reset();
    }

    // Asks as the game does, once a frame, until `done` or a generous deadline for a loaded
    // machine.
    static bool askUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Network::isInternetAvailable();
            Http::Poll();
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met by the last pass before the deadline still counts.
        return done();
    }
};

} // namespace

TEST_F(NetworkTest, ReachableOnlyWhenTheCheckAnswersAndTheNetworkIsOn) {
    struct Case {
        const char* name;
        bool on;
        int status;
        bool reachable;
    } cases[] = {
        {"the check answers 204", true, 204, true},
        {"the check answers 503", true, 503, false},
        {"the network is off", false, 204, false},
    };
    for (const Case& c : cases) {
        CheckServer check(c.status);
        Network::setProbeUrl(check.url());
        Http::setEnabled(c.on);
        // This call cannot wait for an answer, so it reports false even where the check will
        // succeed.
        EXPECT_FALSE(Network::isInternetAvailable()) << c.name << ": no check has finished yet";
        if (c.on) {
            // The second check starts once the first is done, so by then its answer is in.
            ASSERT_TRUE(askUntil([&] { return check.hits() >= 2; })) << c.name;
        } else {
            EXPECT_EQ(Http::pendingCount(), 0u) << c.name << ": nothing is in flight, so nothing is sent";
            for (int frame = 0; frame < 10; ++frame)
                Http::Poll();
            EXPECT_EQ(check.hits(), 0) << c.name;
        }
        // The 503 case shows that an answer alone is not enough; the status decides.
        EXPECT_EQ(Network::isInternetAvailable(), c.reachable) << c.name;
        Network::Reset();
        Http::Reset();
    }
}

TEST_F(NetworkTest, SwitchingTheNetworkOffForgetsAReachableAnswer) {
    CheckServer check(204);
    Network::setProbeUrl(check.url());
    // Without a true answer first, the false one below would prove nothing.
    ASSERT_TRUE(askUntil([] { return Network::isInternetAvailable(); }));
    Http::setEnabled(false);
    EXPECT_FALSE(Network::isInternetAvailable());
    // Reset also switches the network back on, so a test that turned it off does not affect the
    // next.
    Http::Reset();
    EXPECT_TRUE(Http::enabled()) << "the network is on at launch";
}

TEST_F(NetworkTest, RequestsFailWithoutSendingWhileTheNetworkIsOff) {
    platform_test::SilentPeer peer;
    Http::setEnabled(false);
    int callbacks = 0;
    auto request = Http::Get(peer.url());
    request->onDone([&](HttpRequest&) { ++callbacks; });
    // The request has already failed here, but its callback waits for the next Poll, so a caller
    // can attach one after Get returns.
    EXPECT_EQ(callbacks, 0) << "callbacks come from Poll";
    Http::Poll();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(request->error(), "the network is off");
    EXPECT_EQ(peer.connections(), 0);
}

// The exit and a scene's reset drop a check that is still waiting for its answer, closing its
// connection there and then instead of waiting out the check's timeout.
TEST_F(NetworkTest, AnAbandonedCheckClosesItsConnectionAtOnce) {
    struct Case {
        const char* name;
        void (*abandon)();
    } cases[] = {
        {"Network::Reset", [] { Network::Reset(); }},
        {"Http::Shutdown", [] { Http::Shutdown(); }},
    };
    for (const Case& c : cases) {
        platform_test::SilentPeer peer;
        Network::setProbeUrl(peer.url());
        // Waits until the peer holds the connection, so that abandoning the check has something to
        // close.
        ASSERT_TRUE(askUntil([&] { return peer.connections() >= 1; })) << c.name;
        EXPECT_FALSE(Network::isInternetAvailable()) << c.name;
        // The peer stays silent, so the check is still in flight, neither answered nor failed.
        EXPECT_EQ(Http::pendingCount(), 1u) << c.name;
        c.abandon();
        EXPECT_EQ(Http::pendingCount(), 0u) << c.name;
        EXPECT_TRUE(peer.waitForClosed(1, 10s)) << c.name << ": the connection is left open";
        Network::Reset();
        Http::Reset();
    }
}
