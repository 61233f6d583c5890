/*
 * Runs the Http client against a real httplib server that listens on the loopback address in its
 * own thread. The test's thread plays the frame loop: it starts requests and calls Http::Poll
 * until they are done, which is also when their callbacks run. The handler for /slow waits on a
 * shared future, so a test decides when that answer comes. The last test swaps the server for a
 * peer that only holds the connection, and runs the engine's frames around a waiting coroutine.
 */
#include "engine/platform/Http.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Json.h"
#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/engine/platform/SilentPeer.h"
#include "tests/support/CheckServer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Red alternates between neighbours, 0 at (0,0) and 255 at (1,0), and alpha is 200, so swapped
// pixels or a lost alpha would show in a comparison.
PixelBuffer checkerboard() {
    PixelBuffer picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.at(x, y) = Color::Rgba8((x + y) % 2 ? 255 : 0, 128, 64, 200).packed();
    return picture;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Greeting", "hi");
            res.set_content("hello", "text/plain");
        });
        server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/redirect-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        // Sends back what reached the server. httplib gives an empty string for a header that is
        // absent, so a missing User-Agent appears as "".
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            Json seen = {{"body", req.body},
                         {"contentType", req.get_header_value("Content-Type")},
                         {"userAgent", req.get_header_value("User-Agent")},
                         {"token", req.get_header_value("X-Token")}};
            res.set_content(ToJson(seen), "application/json");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The limit keeps a handler from holding its server thread for good when nothing
            // releases it.
            released.wait_for(10s); // a peer that answers only when the test says so
            res.set_content("finally", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Ten chunks of 500 make the same 5000 bytes as /big, but no length is announced, so
            // the client can find the excess only by counting as the data arrives.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string chunk(500, 'x');
                for (int i = 0; i < 10; ++i)
                    sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server.Get("/png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(*ImageCodec::EncodePNG(checkerboard()), "image/png");
        });
        // The content type claims a PNG, so only decoding the bytes can tell that it is none.
        server.Get("/not-png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>an error page</html>", "image/png");
        });
        // Binding before the thread starts means the port is already known when a test builds its
        // first address.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the loop is up would be lost, and join() would wait forever.
        while (!server.is_running())
            std::this_thread::yield();
    }

    void TearDown() override {
        // Released first, since a /slow handler that is still waiting would hold up the server's
        // end for as much as 10 seconds.
        release();
        Http::Shutdown();
        Application::Configure({});
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    void release() {
        // Setting a promise twice throws, and a test may release before TearDown does so again.
        std::call_once(releaseOnce, [this] { releasePromise.set_value(); });
    }

    // Polls as the frame loop would, until done or a generous deadline for a loaded machine.
    static bool pollUntilDone(const HttpRequest& request) {
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            Http::Poll();
            std::this_thread::sleep_for(1ms);
        }
        return request.isDone();
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::promise<void> releasePromise;
    // Must stay declared after releasePromise, which it is initialised from. It is shared because
    // several /slow handlers can wait on it at once.
    std::shared_future<void> released = releasePromise.get_future().share();
    std::once_flag releaseOnce;
};

} // namespace

TEST_F(HttpTest, GetReturnsBodyStatusAndHeaders) {
    for (const char* path : {"/hello", "/redirect"}) {
        auto request = Http::Get(url(path));
        ASSERT_TRUE(pollUntilDone(*request)) << path;
        EXPECT_EQ(request->error(), "") << path;
        EXPECT_TRUE(request->succeeded());
        EXPECT_EQ(request->status(), 200);
        EXPECT_EQ(request->body(), "hello");
        // The server sends X-Greeting and the lookup asks in lower case.
        EXPECT_EQ(request->header("x-greeting"), "hi") << "headers of the final response, any case";
    }
}

TEST_F(HttpTest, PostSendsBodyHeadersAndTheConfiguredUserAgent) {
    // The user agent is the program's, from its identity; without one no User-Agent is sent.
    for (const char* agent : {"Tabletop/2.5", ""}) {
        // Configured anew on each pass, or the second one, meant to send no agent, would still
        // send the first one's.
        AppIdentity identity;
        identity.userAgent = agent;
        Application::Configure(identity);
        auto request = Http::Post(url("/echo"), R"({"score":120})",
                                  {{"Content-Type", "application/json"}, {"X-Token", "t0k"}});
        ASSERT_TRUE(pollUntilDone(*request)) << agent;
        ASSERT_EQ(request->error(), "") << agent;
        auto seen = ParseJson(request->body());
        ASSERT_TRUE(seen) << agent;
        EXPECT_EQ(*seen, (Json{{"body", R"({"score":120})"},
                               {"contentType", "application/json"},
                               {"userAgent", agent},
                               {"token", "t0k"}}));
    }
}

TEST_F(HttpTest, FailuresComeBackAsErrorText) {
    HttpOptions quick;
    // Far below the 10 seconds /slow may take, so the client's own limit is what ends the request.
    quick.timeout = 300ms;
    HttpOptions small;
    small.maxResponseBytes = 1000;
    struct Case {
        std::string name, url;
        HttpOptions options;
        HttpHeaders headers;
        // Only a part of the message has to match, because the rest can vary with the library and
        // the system.
        std::string error;
        // 0 means no response ever came, and -1 means the status is not checked, for cases where
        // an answer had begun before the request failed.
        long status;
    } cases[] = {
        {"not found", url("/missing"), {}, {}, "HTTP/1.1 404 Not Found", 404},
        {"refused",
         "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/",
         {},
         {},
         "connect",
         0},
        {"timeout", url("/slow"), quick, {}, "timed out", 0},
        {"too big", url("/big"), small, {}, "response larger than 1000 bytes", -1},
        {"too big, no length", url("/big-chunked"), small, {}, "response larger than 1000 bytes", -1},
        {"redirect off the web", url("/redirect-ftp"), {}, {}, "Protocol \"ftp\"", -1},
        {"not a web address", "file:///etc/hostname", {}, {}, "Protocol \"file\"", 0},
        {"header injection", url("/hello"), {}, {{"X-A", "1\r\nX-B: 2"}}, "a request header is not valid", 0},
    };
    for (const Case& c : cases) {
        auto request = Http::Get(c.url, c.headers, c.options);
        ASSERT_TRUE(pollUntilDone(*request)) << c.name;
        EXPECT_FALSE(request->succeeded()) << c.name;
        EXPECT_NE(request->error().find(c.error), std::string::npos) << c.name << ": " << request->error();
        if (c.status >= 0) {
            EXPECT_EQ(request->status(), c.status) << c.name;
        }
    }
}

TEST_F(HttpTest, PollingKeepsRunningWhileAResponseIsPending) {
    int callbacks = 0;
    std::shared_ptr<HttpRequest> followUp;
    auto request = Http::Get(url("/slow"));
    request->onDone([&](HttpRequest& done) {
        ++callbacks;
        EXPECT_TRUE(done.isDone());
        followUp = Http::Get(url("/hello")); // starting a request from a callback is fine
    });
    // At least 200 ms of polling while the server holds its answer back. A Poll that waited for
    // the response would return only after the handler's limit, and the request would then be
    // done.
    for (int polls = 0; polls < 200; ++polls) {
        Http::Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(request->isDone()) << "the server has not answered yet";
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Http::pendingCount(), 1u);

    release();
    ASSERT_TRUE(pollUntilDone(*request));
    EXPECT_EQ(request->body(), "finally");
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(followUp);
    ASSERT_TRUE(pollUntilDone(*followUp));
    EXPECT_EQ(followUp->body(), "hello");
    // Still 1: the follow-up's end does not run the first request's callback again.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(HttpTest, CancelledRequestsEndQuietly) {
    int callbacks = 0;
    // Two ways to end early: one request is cancelled by itself, the other is caught by Shutdown.
    // Both must end with the same error.
    auto cancelled = Http::Get(url("/slow")), shutDown = Http::Get(url("/slow"));
    for (auto& request : {cancelled, shutDown})
        request->onDone([&](HttpRequest&) { ++callbacks; });
    Http::Poll();
    cancelled->cancel();
    Http::Shutdown();
    // Gives a callback that was merely delayed the chance to run, so the count of 0 below means it
    // was dropped.
    for (int i = 0; i < 5; ++i)
        Http::Poll();
    for (auto& request : {cancelled, shutDown}) {
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->error(), "cancelled");
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Http::pendingCount(), 0u);
}

TEST_F(HttpTest, TexturesDecodeOrSayWhyNot) {
    auto good = Http::GetTexture(url("/png")), bad = Http::GetTexture(url("/not-png"));
    platform_test::LogCapture log;
    ASSERT_TRUE(pollUntilDone(*good));
    ASSERT_TRUE(pollUntilDone(*bad));
    EXPECT_EQ(good->error(), "");
    // PNG is lossless, so the decoded pixels must match the source exactly.
    EXPECT_EQ(good->texture().pixels, checkerboard().pixels);
    EXPECT_EQ(bad->error(), "image does not decode");
    EXPECT_TRUE(bad->texture().empty());
    EXPECT_TRUE(log.contains("image does not decode: "));
}

namespace {
class CompletionTest : public testing_support::EngineTest {};
// Has no behaviour of its own; it only gives the coroutine an owner that can be destroyed.
class Waiter : public Behaviour {};
} // namespace

// A sequence that waits on a request and ends before the answer (its object destroyed) takes
// the request with it: nothing would read the answer, and the peer sees the connection go.
TEST_F(CompletionTest, ASequenceEndedWhileItWaitsCancelsItsRequest) {
    platform_test::SilentPeer peer;
    Waiter* waiter = nullptr;
    LoadScene([&] { waiter = &GameObject::Create("waiter").AddComponent<Waiter>(); });
    auto request = Http::Get(peer.url());
    bool resumed = false;
    // The request and the flag are parameters, not captures, because a coroutine keeps its
    // parameters in its own frame while captures would go with this temporary lambda. The flag is
    // a reference to the test's local, which outlives the coroutine.
    waiter->StartCoroutine([](std::shared_ptr<HttpRequest> r, bool& after) -> Routine {
        co_await Completion(r);
        after = true;
    }(request, resumed));
    auto deadline = std::chrono::steady_clock::now() + 20s;
    // Goes on until the peer has a connection, as there would otherwise be none to see closed at
    // the end.
    while (peer.connections() < 1 && std::chrono::steady_clock::now() < deadline)
        Frames(1);
    ASSERT_EQ(peer.connections(), 1);
    EXPECT_FALSE(request->isDone());

    // The frame that follows lets the destruction take effect; waiter must not be used after this.
    Destroy(waiter->gameObject());
    Frames(1);
    // The test still holds the request and never called cancel(), so neither a dropped last
    // reference nor the test ended it; only the end of the waiting coroutine can have.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "cancelled");
    EXPECT_FALSE(resumed);
    EXPECT_EQ(Http::pendingCount(), 0u);
    // The peer notices the closed connection in its own time, hence a wait and not an immediate
    // check.
    EXPECT_TRUE(peer.waitForClosed(1, 10s));
}
