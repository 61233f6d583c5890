// velmora-server as the game meets it: the players' answers, the catalogue and switch lists,
// the icons, push messages by long poll, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ServerProcess;
using testing_support::TempDir;

// The tests run a real server process, send it HTTP requests over the loopback address, and
// compare status and body with exact text. Post and Get turn each reply into an Answer, and a
// request that got no reply shows as status 0, so a dead server fails a comparison instead of
// crashing the test. Several tests also reach around the server: they write files into its data
// folder, drop its table through a second SQLite connection, or read its log once it has stopped.
// Steps within one test build on the state left by the steps before them, so their order matters.
const char* kAdd = "/brindlev1/gameaddplayer";
const char* kGet = "/brindlev1/gamegetplayer";
const char* kUpdate = "/brindlev1/gameupdateplayer";

// Post and Get fill this by position, so the order of the members must stay status, body, type.
struct Answer {
    int status = 0; // 0: no answer at all
    std::string body, type;
};

// A new client for each request keeps connections from being shared between calls, which lets one
// test poll on a second thread while it posts on the first. The read timeout of 40 seconds has to
// stay above the 30 second waits the polls ask for; a shorter one could end a long poll early, and
// the test would see status 0.
httplib::Client ClientOf(const ServerProcess& server) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(40, 0);
    client.set_url_encode(false); // the tests' paths go out exactly as written
    return client;
}

// A failed connection or a timeout leaves res empty, and the default Answer with status 0 is
// returned. An HTTP error such as 400 is still an answer and keeps its own status and body.
Answer Post(const ServerProcess& server, const std::string& path, const std::string& body) {
    auto client = ClientOf(server);
    auto res = client.Post(path.c_str(), body, "application/json");
    if (!res) return {};
    return {res->status, res->body, res->get_header_value("Content-Type")};
}

Answer Get(const ServerProcess& server, const std::string& path) {
    auto client = ClientOf(server);
    auto res = client.Get(path.c_str());
    if (!res) return {};
    return {res->status, res->body, res->get_header_value("Content-Type")};
}

// Parent folders are made on the way, so a test can write to icons/ before that folder exists.
// Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete before the next request. A file that already exists is
// replaced.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// One POST and the exact answer it must get. The path is a bare pointer, so it has to point at
// text that outlives the step, as the constants above do.
struct Step {
    const char* path;
    std::string body;
    int status;
    std::string answer;
};

// Sends the steps one after another to the same server. The checks are EXPECT, not ASSERT, so a
// wrong step is reported with its number and the later ones still run, though they may then fail
// as a consequence.
void RunSteps(const ServerProcess& server, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        Answer a = Post(server, s.path, s.body);
        EXPECT_EQ(a.status, s.status) << "step " << i << ": " << s.path << " " << s.body;
        EXPECT_EQ(a.body, s.answer) << "step " << i << ": " << s.path << " " << s.body;
    }
}

// Every answer here has status 200, so the outcome can be told only from the body: empty, a word
// such as "Exist", or a JSON list. The lists are compared as text, which also fixes the order of
// the members and of the players: the Velmora record, added first, comes before the one from the
// other game.
TEST(ServerPlayers, EveryAnswerOfTheThreeEndpoints) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    const std::string asha = R"({"GAME":"Velmora","NAME":"Asha","FBID":"fb-1","EMAIL":"asha@example.in"})";
    RunSteps(server,
             {
                 // Nobody yet: the get is an empty answer, the update finds no one.
                 {kGet, R"({"FBID":"fb-1"})", 200, ""},
                 {kUpdate, asha, 200, "Not Found"},
                 {kAdd, asha, 200, "Registered"},
                 // A second add of the same player changes nothing.
                 {kAdd, R"({"GAME":"Velmora","NAME":"Other","FBID":"fb-1","EMAIL":""})", 200, "Exist"},
                 {kGet, R"({"FBID":"fb-1"})", 200,
                  R"([{"GAME":"Velmora","NAME":"Asha","FBID":"fb-1","EMAIL":"asha@example.in"}])"},
                 {kUpdate, R"({"GAME":"Velmora","NAME":"Asha R","FBID":"fb-1","EMAIL":"r@example.in"})", 200,
                  "Updated"},
                 {kGet, R"({"FBID":"fb-1"})", 200,
                  R"([{"GAME":"Velmora","NAME":"Asha R","FBID":"fb-1","EMAIL":"r@example.in"}])"},
                 // The same FBID in another game is another player.
                 {kAdd, R"({"GAME":"Other","NAME":"B","FBID":"fb-1","EMAIL":"b@x"})", 200, "Registered"},
                 {kGet, R"({"FBID":"fb-1"})", 200,
                  R"([{"GAME":"Velmora","NAME":"Asha R","FBID":"fb-1","EMAIL":"r@example.in"},)"
                  R"({"GAME":"Other","NAME":"B","FBID":"fb-1","EMAIL":"b@x"}])"},
                 {kGet, R"({"FBID":"fb-1","GAME":"Other"})", 200,
                  R"([{"GAME":"Other","NAME":"B","FBID":"fb-1","EMAIL":"b@x"}])"},
                 {kGet, R"({"FBID":"fb-2"})", 200, ""},
                 // What the game sends when no preference is set.
                 {kAdd, R"({"GAME":"Velmora","NAME":"","FBID":"","EMAIL":""})", 200, "Registered"},
                 {kAdd, R"({"GAME":"Velmora","NAME":"","FBID":"","EMAIL":""})", 200, "Exist"},
                 {kGet, R"({"FBID":""})", 200, R"([{"GAME":"Velmora","NAME":"","FBID":"","EMAIL":""}])"},
             });
}

TEST(ServerPlayers, EscapedTextComesBackAsItWasSent) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    // A quote, a backslash, a tab and Devanagari (written escaped, answered as UTF-8).
    RunSteps(
        server,
        {
            {kAdd,
             R"({"GAME":"Velmora","NAME":"R\"a\\j\t\u0930\u093e","FBID":"x'; DROP TABLE players;--","EMAIL":""})",
             200, "Registered"},
            {kGet, R"({"FBID":"x'; DROP TABLE players;--"})", 200,
             "[{\"GAME\":\"Velmora\",\"NAME\":\"R\\\"a\\\\j\\t\xE0\xA4\xB0\xE0\xA4\xBE\",\"FBID\":\"x'; DROP "
             "TABLE "
             "players;--\",\"EMAIL\":\"\"}]"},
        });
}

// The folder is declared before both servers, so it outlives them and the second opens what the
// first left behind. "Exist" from the second can only come from the stored record, as that process
// was never sent the player before.
TEST(ServerPlayers, RecordsOutliveARestart) {
    TempDir data;
    const std::string body = R"({"GAME":"Velmora","NAME":"N","FBID":"keep","EMAIL":"e"})";
    {
        ServerProcess first(data.path());
        ASSERT_TRUE(first.ok());
        EXPECT_EQ(Post(first, kAdd, body).body, "Registered");
        // The first server must have ended before the second opens the same folder, and exit code
        // 0 shows that it shut down in order.
        EXPECT_EQ(first.Stop(), 0);
    }
    ServerProcess second(data.path());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(Post(second, kAdd, body).body, "Exist");
}

// A failing store is still answered with status 200 and the word "Error", so a caller that looks
// at the status alone would take it for success.
TEST(ServerPlayers, AStoreThatFailsAnswersError) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    const std::string body = R"({"GAME":"Velmora","NAME":"N","FBID":"f","EMAIL":"e"})";
    ASSERT_EQ(Post(server, kAdd, body).body, "Registered");
    // The table goes from under the running server.
    sqlite3* db = nullptr;
    // This is a second connection to the database file the running server uses. Without it the
    // drop could not happen, so a failed open ends the test here.
    ASSERT_EQ(sqlite3_open((server.data() / "players.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE players", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    RunSteps(server, {
                         {kAdd, body, 200, "Error"},
                         {kUpdate, body, 200, "Error"},
                         {kGet, R"({"FBID":"f"})", 200, "Error"},
                     });
}

TEST(ServerPlayers, BodiesThatAreNotTheRecordAreRefused) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    // The add and the update want an object with exactly the four members GAME, NAME, FBID and
    // EMAIL, each a string. Each body breaks that rule in one way, and empty strings are allowed,
    // as the first test shows.
    const std::vector<std::string> notRecords = {
        "",
        "GAME=Velmora",
        "[]",
        R"("Velmora")",
        R"({"GAME":"Velmora","NAME":"","FBID":"","EMAIL":"")",         // cut short
        R"({"GAME":"Velmora","NAME":"","FBID":""})",                   // no EMAIL
        R"({"GAME":"Velmora","NAME":"","FBID":7,"EMAIL":""})",         // a number
        R"({"GAME":"Velmora","NAME":null,"FBID":"","EMAIL":""})",      // null
        R"({"GAME":"Velmora","NAME":"","FBID":"","EMAIL":"","X":""})", // a member too many
    };
    for (const char* path : {kAdd, kUpdate})
        for (const auto& body : notRecords) {
            Answer a = Post(server, path, body);
            EXPECT_EQ(a.status, 400) << path << " " << body;
            EXPECT_FALSE(a.body.empty()) << path << " " << body << ": a reason";
        }
    // The get has its own shape: FBID is required, GAME may be added, and both must be strings.
    // NAME is refused here although it belongs to a full record.
    for (const std::string body :
         {"", "{}", R"({"FBID":1})", R"({"FBID":"f","GAME":2})", R"({"FBID":"f","NAME":""})", R"(["f"])"}) {
        Answer a = Post(server, kGet, body);
        EXPECT_EQ(a.status, 400) << body;
        EXPECT_FALSE(a.body.empty()) << body;
    }
    // None of them was stored.
    EXPECT_EQ(Post(server, kGet, R"({"FBID":""})").body, "");
    // A body past the limit is refused before it is read.
    std::string huge =
        R"({"GAME":"Velmora","NAME":")" + std::string(200 * 1024, 'n') + R"(","FBID":"","EMAIL":""})";
    // The name alone is 200 * 1024 = 204800 bytes, and the rest of the body is a valid record, so
    // size is the one reason left to refuse it. The get after it shows that nothing was stored.
    EXPECT_EQ(Post(server, kAdd, huge).status, 413);
    EXPECT_EQ(Post(server, kGet, R"({"FBID":""})").body, "");
}

// The files hold bare arrays, and the server wraps them as {"records":[...]} with the members in
// the order they were written. "{server}" in an image address becomes the server's own address,
// while an address elsewhere is left alone.
TEST(ServerCatalogue, ListsAreAnsweredAsRecordsFromTheDataFolder) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    const fs::path& data = server.data();
    Write(data / "apps.json",
          R"([{"App Name":"Ludo","Package Name":"com.maker.ludo","Image":"{server}/icons/ludo.png"},
                                  {"App Name":"Velmora","Package Name":"com.maker.velmora","Image":"http://elsewhere/v.png"}])");
    Write(data / "switch.json",
          R"([{"App Name":"A","Package Name":"p","Image":"","Ads":1,"Virsion":3,"adp":0,"aid":2},
              {"App Name":"B","Package Name":"q","Image":"","Ads":0,"Virsion":1,"adp":1,"aid":0}])");
    // The port is known only once the server runs, so the expected text is put together here
    // rather than written out.
    const std::string self = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string apps = R"({"records":[{"App Name":"Ludo","Package Name":"com.maker.ludo","Image":")" +
                             self +
                             R"(/icons/ludo.png"},{"App Name":"Velmora","Package Name":"com.maker.velmora",)"
                             R"("Image":"http://elsewhere/v.png"}]})";
    const std::string switches =
        R"({"records":[{"App Name":"A","Package Name":"p","Image":"","Ads":1,"Virsion":3,)"
        R"("adp":0,"aid":2},{"App Name":"B","Package Name":"q","Image":"","Ads":0,)"
        R"("Virsion":1,"adp":1,"aid":0}]})";
    // The good queries carry a non-empty id and one of rf or tId: rf asks for a catalogue and
    // tId=1 for the switches. The refused ones lack the id, leave it empty, name neither list,
    // name both, or ask for a catalogue 3.
    struct Case {
        std::string query;
        int status;
        std::string body; // empty: only a reason, whatever it says
    } cases[] = {
        {"?id=sheet-1&apId=62&rf=1", 200, apps},
        {"?id=sheet-1&apId=62&rf=2", 200, apps}, // no second catalogue: the first
        {"?id=sheet-1&apId=62&tId=1", 200, switches},
        {"?apId=62&rf=1", 400, ""},
        {"?id=&apId=62&rf=1", 400, ""},
        {"?id=sheet-1&apId=62", 400, ""},
        {"?id=sheet-1&apId=62&rf=3", 400, ""},
        {"?id=sheet-1&apId=62&rf=1&tId=1", 400, ""},
    };
    for (const Case& c : cases) {
        Answer a = Get(server, "/macros/exec" + c.query);
        EXPECT_EQ(a.status, c.status) << c.query;
        if (!c.body.empty()) {
            EXPECT_EQ(a.body, c.body) << c.query;
            EXPECT_EQ(a.type, "application/json") << c.query;
        } else {
            EXPECT_FALSE(a.body.empty()) << c.query;
        }
    }
    // The server is still the same process, so the new file is picked up without a restart: rf=2
    // stops falling back to the first catalogue, and rf=1 is unchanged.
    Write(data / "apps2.json", R"([{"App Name":"Two","Package Name":"com.two","Image":""}])");
    EXPECT_EQ(Get(server, "/macros/exec?id=s&apId=62&rf=2").body,
              R"({"records":[{"App Name":"Two","Package Name":"com.two","Image":""}]})");
    EXPECT_EQ(Get(server, "/macros/exec?id=s&apId=62&rf=1").body, apps);
}

// Both lists are asked for before their files exist, which gives 404. A file that exists but is no
// bare array is passed on byte for byte with status 200, even when it is empty or HTML.
TEST(ServerCatalogue, AFileThatIsNoListIsAnsweredAsItIsAndAMissingOneIsNotFound) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    EXPECT_EQ(Get(server, "/macros/exec?id=s&apId=62&tId=1").status, 404);
    EXPECT_EQ(Get(server, "/macros/exec?id=s&apId=62&rf=1").status, 404);
    // The third text already has its "records" member, so it must not be wrapped a second time.
    // Each turn overwrites the file of the turn before.
    for (const std::string text :
         {R"({"rows":[]})", "<html>busy</html>", R"({"records":[{"App Name":"A"}]})", ""}) {
        Write(server.data() / "switch.json", text);
        Answer a = Get(server, "/macros/exec?id=s&apId=62&tId=1");
        EXPECT_EQ(a.status, 200) << text;
        EXPECT_EQ(a.body, text);
    }
}

TEST(ServerIcons, PlainNamesAreServedAndEveryWayOutIsRefused) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    const fs::path& data = server.data();
    // The lengths are given because the second part starts with a zero byte, where a plain C
    // string would end. The body comparison therefore also shows that an icon is not cut off at a
    // zero byte.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0body", 5);
    Write(data / "icons" / "ludo-2_b.png", png);
    Write(data / "icons" / "raw.bin", "raw");
    Write(data / "icons" / ".hidden", "hidden");
    // This file lies next to icons/, not in it. It is what the ".." paths and the link below try
    // to reach.
    Write(data / "secret.txt", "secret");
    Write(data / "icons" / "sub" / "in.png", "in a folder");
    // The name link.png is plain, so the name alone gives no reason to refuse it; the answer has
    // to depend on the file being a link.
    fs::create_symlink(data / "secret.txt", data / "icons" / "link.png");

    Answer icon = Get(server, "/icons/ludo-2_b.png");
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.body, png);
    EXPECT_EQ(icon.type, "image/png");
    Answer raw = Get(server, "/icons/raw.bin");
    EXPECT_EQ(raw.body, "raw");
    EXPECT_EQ(raw.type, "application/octet-stream");
    EXPECT_EQ(Get(server, "/icons/missing.png").status, 404);

    // The same ways out are tried raw and percent-encoded, in upper and lower case, since a check
    // made before decoding would miss the encoded ones. The status must be 400, not the 404 of a
    // missing icon, and the body must not carry the text of the files.
    for (const std::string path : {
             "/icons/../secret.txt",
             "/icons/..%2Fsecret.txt",
             "/icons/%2E%2E%2Fsecret.txt",
             "/icons/..",
             "/icons/%2e%2e",
             "/icons/.hidden",
             "/icons/sub/in.png",
             "/icons/sub%2Fin.png",
             "/icons/%2Fetc%2Fpasswd",
             "/icons/link.png",
             "/icons/a%00.png",
             "/icons/",
         }) {
        Answer a = Get(server, path);
        EXPECT_EQ(a.status, 400) << path;
        EXPECT_EQ(a.body.find("secret"), std::string::npos) << path;
        EXPECT_EQ(a.body.find("hidden"), std::string::npos) << path;
        EXPECT_EQ(a.body.find("in a folder"), std::string::npos) << path;
    }
    // The file with the 129-letter name really exists, so 400 comes from its length and not from
    // its absence. A name of 128 letters passes the check and gets as far as the 404.
    const std::string longName = std::string(129, 'a');
    Write(data / "icons" / longName, "long");
    EXPECT_EQ(Get(server, "/icons/" + longName).status, 400);
    EXPECT_EQ(Get(server, "/icons/" + std::string(128, 'b')).status, 404); // plain, just missing
}

// Returns the new token, or an empty string when the answer is not an object with a text "token".
// Parsing runs without exceptions, so a broken body gives a discarded value, which fails
// is_object. The status check is EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::string Register(const ServerProcess& server) {
    Answer a = Post(server, "/push/register", "");
    EXPECT_EQ(a.status, 200);
    auto value = nlohmann::json::parse(a.body, nullptr, false);
    if (!value.is_object() || !value.contains("token") || !value["token"].is_string()) return "";
    return value["token"];
}

// Building the body through the JSON library escapes the texts, so a title or body with quotes
// would still make a valid request.
std::string SendBody(const std::string& token, const std::string& title, const std::string& body) {
    return nlohmann::json{{"token", token}, {"title", title}, {"body", body}}.dump();
}

// A poll takes the waiting messages out of the queue: the first gets "one" and "two" together, and
// the next gets an empty list. Without a wait parameter the empty answer is expected too.
TEST(ServerPush, TokensAreFreshHexAndMessagesWaitForTheirPoll) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    std::string token = Register(server), other = Register(server);
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    EXPECT_NE(token, other);

    // Queued before the poll, answered at once, in order, and only once.
    EXPECT_EQ(Post(server, "/push/send", SendBody(token, "Hi", "one")).status, 200);
    EXPECT_EQ(Post(server, "/push/send", SendBody(token, "Hi", "two")).status, 200);
    EXPECT_EQ(Get(server, "/push/poll?token=" + token + "&wait=30").body,
              R"({"messages":[{"title":"Hi","body":"one"},{"title":"Hi","body":"two"}]})");
    EXPECT_EQ(Get(server, "/push/poll?token=" + token + "&wait=0").body, R"({"messages":[]})");
    // Each token has its own queue.
    EXPECT_EQ(Post(server, "/push/send", SendBody(other, "For", "the other")).status, 200);
    EXPECT_EQ(Get(server, "/push/poll?token=" + token).body, R"({"messages":[]})");
    // A wait of 99 seconds is accepted and is longer than the client's 40 second timeout. The test
    // still passes quickly because the message is already queued.
    EXPECT_EQ(Get(server, "/push/poll?token=" + other + "&wait=99").body,
              R"({"messages":[{"title":"For","body":"the other"}]})");
}

TEST(ServerPush, ALongPollEndsWithTheMessageSentWhileItWaits) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    std::string token = Register(server);
    auto start = std::chrono::steady_clock::now();
    // The poll runs on its own thread because Get blocks until the answer comes. The lambda holds
    // server and token by reference, which is sound because poll.get() below waits for it before
    // they leave scope.
    auto poll =
        std::async(std::launch::async, [&] { return Get(server, "/push/poll?token=" + token + "&wait=30"); });
    // The post may overtake the poll. The message then waits in the queue and the poll finds it at
    // once, so the test holds in either order.
    EXPECT_EQ(Post(server, "/push/send", SendBody(token, "Velmora", "Your chest is full")).status, 200);
    Answer a = poll.get();
    // The poll asked for 30 seconds, so an end within one second must come from the message and
    // not from the wait running out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, R"({"messages":[{"title":"Velmora","body":"Your chest is full"}]})");
    EXPECT_EQ(a.type, "application/json");
}

// Running out of time is no error: the answer is 200 with an empty list, the same text a poll with
// wait=0 gets, so a client can simply poll again.
TEST(ServerPush, APollWithNothingToDeliverEndsEmptyAtItsWait) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    std::string token = Register(server);
    Answer a = Get(server, "/push/poll?token=" + token + "&wait=1");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, R"({"messages":[]})");
}

TEST(ServerPush, UnknownTokensAndBadRequestsAreRefused) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    std::string token = Register(server);
    // This has the length of a real token but was not handed out by Register. It separates the 404
    // for a token nobody holds from the 400 for a request that is badly formed.
    const std::string unknown(32, '0');
    // post picks the method; for a GET the body is left empty and not sent.
    struct Case {
        bool post;
        std::string path, body;
        int status;
    } cases[] = {
        {false, "/push/poll?token=" + unknown + "&wait=1", "", 404},
        {false, "/push/poll", "", 400},
        {false, "/push/poll?token=" + token + "&wait=soon", "", 400},
        {false, "/push/poll?token=" + token + "&wait=-1", "", 400},
        {true, "/push/send", SendBody(unknown, "t", "b"), 404},
        {true, "/push/send", "not json", 400},
        {true, "/push/send", R"({"token":")" + token + R"(","title":"t"})", 400},
        {true, "/push/send", R"({"token":")" + token + R"(","title":"t","body":5})", 400},
    };
    for (const Case& c : cases) {
        Answer a = c.post ? Post(server, c.path, c.body) : Get(server, c.path);
        EXPECT_EQ(a.status, c.status) << c.path << " " << c.body;
    }
    // Nothing refused reached the token's queue.
    EXPECT_EQ(Get(server, "/push/poll?token=" + token).body, R"({"messages":[]})");
}

// The log shows the path without its query, so the token in the poll's address stays out. The path
// is logged decoded: "..%2Fx" appears as "../x".
TEST(ServerLog, OneLinePerRequestWithoutBodiesOrTokens) {
    ServerProcess server;
    ASSERT_TRUE(server.ok());
    std::string token = Register(server);
    Post(server, kAdd, R"({"GAME":"Velmora","NAME":"Meera","FBID":"fb-log","EMAIL":"meera@example.in"})");
    Post(server, "/push/send", SendBody(token, "Private title", "Private body"));
    Get(server, "/push/poll?token=" + token);
    Get(server, "/icons/..%2Fx");
    // The log is read after the process has ended, so lines still being written when the last
    // answer arrived are in it.
    ASSERT_EQ(server.Stop(), 0);
    // A line is written once its answer has gone, so two requests in a row may log in either
    // order: the lines are compared sorted.
    std::vector<std::string> lines;
    std::istringstream log(server.log());
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "GET /icons/../x 400",
                         "GET /push/poll 200",
                         "POST /brindlev1/gameaddplayer 200",
                         "POST /push/register 200",
                         "POST /push/send 200",
                     }));
    // The token travelled in a query and in a body, the other texts only in bodies, so both ways
    // into the log are covered.
    for (const std::string& secret :
         {token, std::string("Meera"), std::string("meera@"), std::string("Private")})
        EXPECT_EQ(server.log().find(secret), std::string::npos) << secret;
}

// The exit code tells the cases apart: 0 for --help, 2 for options that are refused, 1 for good
// options with a data folder that cannot be used.
TEST(ServerCommandLine, UsageAndRefusedOptions) {
    std::string out;
    EXPECT_EQ(ServerProcess::Run({"--help"}, &out), 0);
    EXPECT_NE(out.find("--port P --data DIR"), std::string::npos) << out;
    TempDir dir;
    const std::string data = dir.path().string();
    // In turn: nothing given, either option without the other, a port that is no number, one above
    // 65535, an unknown option, and an option without its value.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {},
             {"--port", "0"},
             {"--data", data},
             {"--port", "many", "--data", data},
             {"--port", "70000", "--data", data},
             {"--port", "0", "--data", data, "--verbose"},
             {"--port", "0", "--data"},
         }) {
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        EXPECT_EQ(ServerProcess::Run(args, &out), 2) << line;
        EXPECT_EQ(out, "") << line << ": the usage goes to stderr";
    }
    // A data folder that is a file cannot hold the players.
    Write(dir.path() / "file", "x");
    // Port 0 is a valid choice here, so the code is 1 and not 2: the options were understood and
    // it was the start that failed.
    EXPECT_EQ(ServerProcess::Run({"--port", "0", "--data", (dir.path() / "file").string()}), 1);
}

} // namespace
