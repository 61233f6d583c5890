// Push messages against a local push server: registration once, a message reaching the running
// game within a second, the two log lines, and the token kept out of the log.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/platform/DesktopNotification.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PushClient.h"
#include "engine/ui/Text.h"
#include "game/online/Notif.h"
#include "game/scenes/Templates.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PushServer.h"

namespace {

using namespace std::chrono_literals;
using engine::Http;
using engine::PushClient;
using engine::PushMessage;

// Each test starts a Notif with Start, then drives it with FramesUntil, which alternates game
// frames with network polling. The checks read the log the base fixture gathers, the toasts in the
// active scene and the token in the preferences. The log runs on across several starts within one
// test unless cleared.
class PushTest : public testing_support::GameTest {
protected:
    void Start(const std::string& server) {
        // The address is captured by copy, so the scene builder does not depend on the caller's
        // string, which may be a temporary.
        LoadScene([server] {
            templates::RegisterResources();
            // The address is assigned after AddComponent returns, so whatever AddComponent itself
            // runs still sees the field's earlier value.
            engine::GameObject::Create("Notif").AddComponent<Notif>().pushServer = server;
        });
    }
    // Frames on the fixed clock until `done`, the local server given up to 50 ms of real time
    // after each; how many frames ran, or -1 when `limit` ran without it.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            // The real-time allowance is per frame: a limit of 60 can take up to about 3 s of
            // waiting before it fails.
            auto until = std::chrono::steady_clock::now() + 50ms;
            // The condition is tested before every poll, so it may run many times in one frame and
            // must have no side effects.
            while (!done() && std::chrono::steady_clock::now() < until) {
                Http::Poll();
                std::this_thread::sleep_for(1ms);
            }
            // Tested once more because the last poll may have met the condition just as the time
            // ran out. Counting starts at 1, so callers can take any result above 0 as success.
            if (done()) return n;
        }
        return -1;
    }
    // Equality with the whole line, unlike LogMentions: a line with anything appended, such as a
    // token, does not match.
    bool HasLine(const std::string& line) const {
        for (const auto& l : log)
            if (l.text == line) return true;
        return false;
    }
    bool LogMentions(const std::string& fragment) const {
        for (const auto& l : log)
            if (l.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // The pointers refer to components the scene owns, so read them before running frames that
    // could remove a toast. Only root objects are looked at, and one without a Text is skipped.
    static std::vector<const engine::Text*> Toasts() {
        std::vector<const engine::Text*> out;
        const auto& scene = engine::SceneManager::GetActiveScene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == "Message(Clone)")
                if (auto* text = scene.root(i).GetComponentInChildren<engine::Text>()) out.push_back(text);
        return out;
    }
    static std::string Token() { return engine::PlayerPrefs::GetString(Notif::kTokenKey); }
};

TEST_F(PushTest, AMessagePostedReachesTheRunningGameWithinASecond) {
    testing_support::PushServer server;
    Start(server.url());
    ASSERT_GT(FramesUntil([&] { return server.waiting() == 1; }, 120), 0) << "registered and polling";
    EXPECT_EQ(server.registrations(), 1);
    const std::string token = Token();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The failure text gives the token's length, not the token.
    ASSERT_EQ(token.rfind("a1b2c3d4e5f6", 0), 0u) << "the server's token is kept: " << token.size();

    const std::string title = "Table ready";
    const std::string body = "Your <color=red>friend</color> wants a rematch & more";
    ASSERT_EQ(server.Send(token, title, body), 200);
    const std::string received = "Received a new Message from:" + server.url();
    // The message is sent only once a poll is waiting, so these frames measure delivery and not
    // registration.
    int frames = FramesUntil([&] { return HasLine(received); }, 60);
    EXPECT_GT(frames, 0) << "within 60 frames of 1/60 s";

    // One mention in the log, together with an exact match of the whole line, proves that the
    // single mention carries nothing after the colon.
    EXPECT_EQ(CountLogged("Received Reg Token:"), 1);
    EXPECT_TRUE(HasLine("Received Reg Token:")) << "the line alone, without the token";
    for (const auto& line : log)
        EXPECT_EQ(line.text.find(token), std::string::npos) << "the token is never logged: " << line.text;

    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->text, title + ": " + body);
    EXPECT_FALSE(toasts[0]->richText) << "remote words show their tags as written";
    const auto& notes = engine::DesktopNotification::shown();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].summary, title);
    EXPECT_EQ(notes[0].body, body);
    EXPECT_EQ(FramesUntil([&] { return server.waiting() == 1; }, 60) > 0, true) << "polling again";
}

TEST_F(PushTest, AKeptTokenIsUsedAndAForgottenOneRegistersAgain) {
    testing_support::PushServer server;
    Start(server.url());
    ASSERT_GT(FramesUntil([&] { return server.waiting() == 1; }, 120), 0);
    const std::string first = Token();

    // A later run: the kept token polls at once, with no registration of its own.
    engine::Destroy(&Notif::instance()->gameObject());
    // The destroyed object gets a frame to go, so that the second Start does not meet the old
    // instance.
    Frames(1);
    ASSERT_FALSE(Notif::instance());
    // A poll of the first run might still be counted as waiting, so the next wait also needs the
    // poll count to rise above this.
    int pollsBefore = server.polls();
    Start(server.url());
    ASSERT_GT(FramesUntil([&] { return server.polls() > pollsBefore && server.waiting() >= 1; }, 120), 0);
    EXPECT_EQ(server.registrations(), 1);
    EXPECT_EQ(Token(), first);
    // The log was not cleared between the runs, so a count still at one means the second start
    // logged no registration.
    EXPECT_EQ(CountLogged("Received Reg Token:"), 1);

    // The server's data wiped: its answer sends the client to register anew.
    server.Forget();
    ASSERT_GT(FramesUntil([&] { return server.registrations() == 2 && server.waiting() >= 1; }, 120), 0);
    EXPECT_NE(Token(), first);
    EXPECT_EQ(CountLogged("Received Reg Token:"), 2);
    EXPECT_TRUE(Logged("registering again"));
    EXPECT_FALSE(LogMentions(first));
    EXPECT_FALSE(LogMentions(Token()));
    // With an empty title the toast is the body alone, without the ": " that otherwise joins the
    // two.
    ASSERT_EQ(server.Send(Token(), "", "only a body"), 200);
    EXPECT_GT(FramesUntil([&] { return !Toasts().empty(); }, 60), 0);
    EXPECT_EQ(Toasts()[0]->text, "only a body");
}

TEST_F(PushTest, WithoutAnHttpAddressNothingIsSentAndOneLineSaysSo) {
    struct Case {
        const char* server;
        const char* line;
    } cases[] = {
        {"", "push messages are off: no push server is set"},
        {"ftp://127.0.0.1:21", "push messages are off: the push server address is not http or https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        // Cleared for each case, or the count below would include the line of the case before.
        log.clear();
        Start(c.server);
        Frames(120);
        EXPECT_EQ(Http::pendingCount(), 0u);
        EXPECT_EQ(CountLogged("push messages are off"), 1);
        EXPECT_TRUE(HasLine(c.line));
        engine::Destroy(&Notif::instance()->gameObject());
        Frames(1);
    }
}

TEST(PushClientReading, TokensOfTheProtocolsShapeOnly) {
    // A refused body and an empty token both read as an empty string. Hex digits of either case
    // pass and other fields are ignored, while a space, a path, a number or a bare array is
    // refused.
    struct Case {
        const char* body;
        const char* token;
    } cases[] = {
        {R"({"token":"0af39c"})", "0af39c"},
        {R"({"token":"0AF39C","other":1})", "0AF39C"},
        {R"({"token":"0af 39c"})", ""},
        {R"({"token":"../x"})", ""},
        {R"({"token":""})", ""},
        {R"({"token":12})", ""},
        {R"(["0af39c"])", ""},
        {"not json", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PushClient::ReadToken(c.body), c.token) << c.body;
    EXPECT_EQ(PushClient::ReadToken("{\"token\":\"" + std::string(128, 'a') + "\"}"), std::string(128, 'a'));
    // One character over the limit refuses the whole token; it is not cut to 128.
    EXPECT_EQ(PushClient::ReadToken("{\"token\":\"" + std::string(129, 'a') + "\"}"), "") << "bounded";
}

TEST(PushClientReading, MessagesAreCleanBoundedTextAndOtherShapesAreRefused) {
    // The flag tells a valid but empty list from a wrong shape. Inside a valid list bad entries do
    // not fail the rest: of 5, a numeric title with body "ok", and {}, only the second survives,
    // with an empty title.
    struct Case {
        const char* body;
        bool ok;
        std::vector<std::pair<std::string, std::string>> messages;
    } cases[] = {
        {R"({"messages":[]})", true, {}},
        {R"({"messages":[{"title":"a","body":"b"},{"title":"c"}]})", true, {{"a", "b"}, {"c", ""}}},
        {R"({"messages":[{"title":"a\u0007b\nc","body":"x\u001b[31my"}]})", true, {{"abc", "x[31my"}}},
        {R"({"messages":[5,{"title":7,"body":"ok"},{}]})", true, {{"", "ok"}}},
        {R"({"messages":{"title":"a"}})", false, {}},
        {R"({"records":[]})", false, {}},
        {"[]", false, {}},
        {"<html>", false, {}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a refused body is also shown to leave no messages behind.
        std::vector<PushMessage> got;
        EXPECT_EQ(PushClient::ReadMessages(c.body, &got), c.ok) << c.body;
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& m : got)
            pairs.emplace_back(m.title, m.body);
        EXPECT_EQ(pairs, c.messages) << c.body;
    }
    // Cut where no character tears: 999 letters and a three-byte one leave the 999.
    std::string longBody = std::string(999, 'x') + "ख" + "tail";
    EXPECT_EQ(PushClient::CleanText(longBody, PushClient::kMaxBody), std::string(999, 'x'));
    EXPECT_EQ(PushClient::CleanText("short", PushClient::kMaxBody), "short");
}

TEST(DesktopNotificationText, MarkupIsEscapedAndAMissingBusIsAReasonNotACrash) {
    // The ampersand of the text is escaped once and those of the new entities are left alone: "<"
    // gives "&lt;", not "&amp;lt;".
    EXPECT_EQ(engine::DesktopNotification::EscapeMarkup("<b>A & B</b>"), "&lt;b&gt;A &amp; B&lt;/b&gt;");
    std::string why;
    // No socket exists at this path, so the failure must come back as false with a reason naming
    // the session bus.
    EXPECT_FALSE(engine::DesktopNotification::Send("unix:path=/nonexistent/velmora-bus", "Velmora",
                                                   {"title", "body"}, &why));
    EXPECT_NE(why.find("session bus"), std::string::npos) << why;
}

} // namespace
