// The online settings: addresses checked and normalised, settings.json read whole or not at
// all, the environment and the command line over it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "game/data/Assets.h"
#include "game/online/OnlineSettings.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScopedEnv.h"

namespace {

using testing_support::ScopedEnv;

TEST(WebAddress, AcceptsHttpAndHttpsAndNormalises) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"http://127.0.0.1:3333/brindlev1", "http", "127.0.0.1", 3333, "/brindlev1"},
        {"HTTPS://Example.ORG", "https", "example.org", 0, ""},
        {"example.org/x?sheet=1", "https", "example.org", 0, "/x?sheet=1"},
        {"localhost:8080", "https", "localhost", 8080, ""},
        {"http://a.b?q=1", "http", "a.b", 0, "/?q=1"},
        {"http://[::1]:9/p", "http", "[::1]", 9, "/p"},
        {"https://play.example/store/apps/details?id=", "https", "play.example", 0,
         "/store/apps/details?id="},
    };
    for (const Case& c : cases) {
        std::string error;
        auto a = ParseWebAddress(c.text, error);
        ASSERT_TRUE(a) << c.text << ": " << error;
        EXPECT_EQ(a->scheme, c.scheme) << c.text;
        EXPECT_EQ(a->host, c.host) << c.text;
        EXPECT_EQ(a->port, c.port) << c.text;
        EXPECT_EQ(a->path, c.path) << c.text;
    }
}

TEST(WebAddress, RefusesWhatIsNotAPlainWebAddress) {
    const char* cases[] = {
        "",
        "ftp://example.org/",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://user:secret@example.org/",
        "http://example.org@evil.test/",
        "http://exa mple.org/",
        "http://example.org/a b",
        "http://example.org/\x01",
        "http://example.org/\n",
        "http://ex\xc3\xa4mple.org/",
        "http://example.org\\@evil/",
        "http://example.org/#top",
        "http://",
        "http:///path",
        "http://example.org:/",
        "http://example.org:0/",
        "http://example.org:65536/",
        "http://example.org:-1/",
        "http://example.org:80x/",
        "http://-bad.org/",
        "http://a..b/",
        "http://[::1/",
        "http://[::1]x/",
        "http://a_b.org/",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(ParseWebAddress(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_FALSE(ParseWebAddress("http://a.b/" + std::string(3000, 'x'), error)) << "a bounded length";
}

TEST(WebAddress, TheBackendTakesTheRecordsPortAndPathUnlessGiven) {
    struct Case {
        const char* text;
        const char* base; // the text of the address, empty when refused
    } cases[] = {
        {"db.example", "https://db.example:3333/brindlev1"},
        {"http://db.example", "http://db.example:3333/brindlev1"},
        {"http://127.0.0.1:5000/v2/", "http://127.0.0.1:5000/v2"},
        {"http://127.0.0.1:5000/", "http://127.0.0.1:5000"},
        {"https://db.example:443/brindlev1", "https://db.example:443/brindlev1"},
        {"http://db.example/x?y=1", ""},
        {"ftp://db.example", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto a = ParseBackendAddress(c.text, error);
        EXPECT_EQ(a ? a->text() : "", c.base) << c.text << " " << error;
    }
}

TEST(OnlineSettingsValues, EachSettingIsCheckedForWhatItIs) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
    } cases[] = {
        {"store", "https://play.example/details?id=", true},
        {"store", "http://play.example/details?id=", false}, // package names never in the clear
        {"sheet", "1AbC-d_9", true},
        {"sheet", "a/../b", false},
        {"sheet", "a b", false},
        {"catalogue", "https://script.example/exec", true},
        {"check", "http://127.0.0.1:9/generate_204", true},
        {"push", "http://127.0.0.1:7000", true},
        {"push", "ws://127.0.0.1:7000", false},
        {"colour", "red", false},
    };
    for (const Case& c : cases) {
        OnlineSettings s;
        std::string error;
        EXPECT_EQ(s.Set(c.name, c.value, error), c.accepted) << c.name << " " << c.value;
        EXPECT_EQ(error.empty(), c.accepted) << c.name << " " << c.value;
    }
    std::string error;
    EXPECT_FALSE(OnlineSettings{}.Set("sheet", std::string(201, 'a'), error));
}

TEST(OnlineSettingsFile, ReadWholeOrNotAtAll) {
    struct Case {
        const char* name;
        const char* document;
        bool read;
    } cases[] = {
        {"empty values", R"({"backend":"","catalogue":"","sheet":"","check":"","store":"","push":""})", true},
        {"no values", "{}", true},
        {"an address", R"({"backend":"http://127.0.0.1:3333/brindlev1","sheet":"s1"})", true},
        {"an array", "[]", false},
        {"a number", R"({"backend":3333})", false},
        {"a bad address", R"({"backend":"http://a:b@c/","sheet":"s1"})", false},
        {"an unknown name", R"({"backend":"","adverts":"x"})", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto s = OnlineSettings::FromJson(engine::Json::parse(c.document), error);
        EXPECT_EQ(s.has_value(), c.read) << c.name;
        EXPECT_EQ(error.empty(), c.read) << c.name;
    }
    std::string error;
    auto s = OnlineSettings::FromJson(engine::Json::parse(cases[2].document), error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->backend.text(), "http://127.0.0.1:3333/brindlev1");
    EXPECT_EQ(s->sheet, "s1");
    EXPECT_EQ(s->catalogue, "");
}

class OnlineSettingsTest : public testing_support::GameTest {
protected:
    void WriteSettings(const std::string& text) {
        Assets::SetFolder(data.path());
        std::ofstream(data.path() / "settings.json") << text;
    }
};

TEST_F(OnlineSettingsTest, TheShippedFileLeavesEverythingOff) {
    log.clear();
    EXPECT_EQ(OnlineSettings::FromFile(), OnlineSettings{});
    EXPECT_TRUE(log.empty()) << "the shipped file is read without complaint";
}

TEST_F(OnlineSettingsTest, ABrokenFileIsOneLineAndEverythingOff) {
    struct Case {
        const char* name;
        const char* text; // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"backend\": "},
        {"a bad value", R"({"backend":"http://127.0.0.1:3333","store":"http://x.example/"})"},
    };
    for (const Case& c : cases) {
        Assets::SetFolder(data.path());
        std::filesystem::remove(data.path() / "settings.json");
        if (c.text) WriteSettings(c.text);
        log.clear();
        EXPECT_EQ(OnlineSettings::FromFile(), OnlineSettings{}) << c.name;
        EXPECT_EQ(log.size(), 1u) << c.name;
    }
}

TEST_F(OnlineSettingsTest, TheEnvironmentAndTheCommandLineGoOverTheFile) {
    WriteSettings(
        R"({"backend":"http://file.example:1/a","sheet":"fromfile","check":"http://file.example/c"})");
    ScopedEnv backend("VELMORA_BACKEND", "http://env.example:2/b");
    ScopedEnv sheet("VELMORA_SHEET", "");                 // empty: unset
    ScopedEnv check("VELMORA_CHECK", "http://u:p@env/c"); // refused: off, not the file's
    ScopedEnv store("VELMORA_STORE", "https://store.example/id=");
    ScopedEnv catalogue("VELMORA_CATALOGUE", nullptr);
    ScopedEnv push("VELMORA_PUSH", "http://127.0.0.1:7000");
    OnlineSettings s = OnlineSettings::FromFile();
    log.clear();
    s.ApplyEnvironment();
    EXPECT_EQ(s.backend.text(), "http://env.example:2/b");
    EXPECT_EQ(s.sheet, "fromfile");
    EXPECT_EQ(s.check, "");
    EXPECT_EQ(CountLogged("VELMORA_CHECK"), 1);
    EXPECT_EQ(s.store, "https://store.example/id=");
    EXPECT_EQ(s.push, "http://127.0.0.1:7000");

    std::string error;
    auto cmd = velmora_app::ParseCommandLine(
        {"--backend", "cmd.example", "--sheet", "s2", "--catalogue", "https://script.example/exec"}, error);
    ASSERT_TRUE(cmd) << error;
    OnlineSettings given = velmora_app::ApplyOnlineOptions(s, *cmd);
    EXPECT_EQ(given.backend.text(), "https://cmd.example:3333/brindlev1");
    EXPECT_EQ(given.sheet, "s2");
    EXPECT_EQ(given.catalogue, "https://script.example/exec");
    EXPECT_EQ(given.store, s.store) << "what the command line leaves alone stays";
}

TEST(OnlineCommandLine, OptionsAreCheckedAndShownByHelp) {
    const char* options[] = {"--backend", "--catalogue", "--sheet", "--store", "--push", "--network-check"};
    std::string usage = velmora_app::Usage();
    for (const char* o : options) {
        EXPECT_NE(usage.find(std::string("  ") + o + " "), std::string::npos) << o;
        std::string error;
        EXPECT_FALSE(velmora_app::ParseCommandLine({o}, error)) << o << " needs a value";
        EXPECT_FALSE(velmora_app::ParseCommandLine({o, ""}, error)) << o << " refuses an empty one";
        EXPECT_FALSE(velmora_app::ParseCommandLine({o, "http://a b/"}, error)) << o;
    }
    for (const char* variable : {"VELMORA_BACKEND", "VELMORA_CATALOGUE", "VELMORA_SHEET", "VELMORA_CHECK",
                                 "VELMORA_STORE", "VELMORA_PUSH", "settings.json"})
        EXPECT_NE(usage.find(variable), std::string::npos) << variable;
    std::string error;
    EXPECT_FALSE(velmora_app::ParseCommandLine({"--store", "http://store.example/"}, error));
    EXPECT_NE(error.find("https"), std::string::npos) << error;
}

} // namespace
