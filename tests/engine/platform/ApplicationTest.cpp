/*
 * Exercises the process-wide Application state: the configured identity, the data folder worked
 * out from it and the environment, which links may be opened, and the frame loop's flags. That
 * state is static, so whatever one test sets would still be there for the next. The fixture
 * therefore puts it back after each test, and the tests that check starting values rely on that.
 * Folders are made under a TempDir, with HOME pointed into it.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"

using engine::AppIdentity;
using engine::Application;
using platform_test::LogCapture;
using testing_support::ScopedEnv;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Both calls are needed: ResetState clears only the frame loop's part and keeps the identity,
    // so an empty one has to be configured as well.
    void TearDown() override {
        Application::ResetState();
        Application::Configure({});
    }
};

} // namespace

TEST_F(ApplicationTest, DataFolderFollowsIdentityAndEnvironmentAndIsCreated) {
    TempDir dir;
    // Named strings, because the cases keep raw c_str() pointers into them; temporaries would
    // leave those dangling.
    const std::string own = (dir.path() / "own").string(), xdg = (dir.path() / "xdg").string(),
                      home = (dir.path() / "home").string(), game = (dir.path() / "game").string();
    AppIdentity tabletop;
    tabletop.dataFolder = "tabletop";
    tabletop.dataDirVariable = "TABLETOP_DATA_DIR";
    const AppIdentity neutral; // the engine's own: a generic folder, no variable
    struct Case {
        const AppIdentity& identity;
        // nullptr leaves the variable unset, while "" sets it to nothing. Both must fall through
        // to the next source. The program's own variable is used as it stands, but XDG_DATA_HOME
        // and HOME/.local/share get the identity's folder name appended, as in xdg/tabletop. A
        // relative XDG_DATA_HOME is passed over.
        const char *ownVariable, *xdgHome;
        fs::path expected;
    } cases[] = {
        {tabletop, own.c_str(), xdg.c_str(), dir.path() / "own"},
        {tabletop, nullptr, xdg.c_str(), dir.path() / "xdg" / "tabletop"},
        {tabletop, "", xdg.c_str(), dir.path() / "xdg" / "tabletop"},
        {tabletop, nullptr, nullptr, dir.path() / "home" / ".local" / "share" / "tabletop"},
        {tabletop, nullptr, "relative/ignored", dir.path() / "home" / ".local" / "share" / "tabletop"},
        {neutral, own.c_str(), xdg.c_str(), dir.path() / "xdg" / "engine-app"},
        {neutral, nullptr, nullptr, dir.path() / "home" / ".local" / "share" / "engine-app"},
    };
    ScopedEnv homeVar("HOME", home.c_str());
    // The engine knows no game: a game's variable counts only when its identity names it.
    ScopedEnv gameVar("VELMORA_DATA_DIR", game.c_str());
    for (const Case& c : cases) {
        // Set before Configure, so the environment is in place whichever of the two calls below
        // reads it.
        ScopedEnv a("TABLETOP_DATA_DIR", c.ownVariable), b("XDG_DATA_HOME", c.xdgHome);
        Application::Configure(c.identity);
        EXPECT_EQ(Application::dataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
    // No case may lead to the folder that the foreign variable names, nor create it on the way.
    EXPECT_FALSE(fs::exists(dir.path() / "game"));
    // HOME is still set and the last case's identity still configured, yet the explicit path
    // replaces what they would give.
    Application::setDataPath(dir.path() / "flag");
    EXPECT_EQ(Application::dataPath(), dir.path() / "flag") << "--data-dir wins over the environment";
    EXPECT_TRUE(fs::is_directory(dir.path() / "flag"));
}

TEST_F(ApplicationTest, OnlyWebLinksOpen) {
    // The scheme must be http or https in any letter case, a host must follow it, and a space or
    // line break anywhere refuses the link.
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.org/games?id=1", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Application::IsOpenableURL(c.url), c.openable) << c.url;

    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("file:///home/someone/secret-token"));
    // Fatal on purpose: the checks below index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("(file)"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find("secret-token"), std::string::npos) << "the link itself is not logged";
}

TEST_F(ApplicationTest, IdentityIsTheConfiguredOneAndOutlivesTheFrameLoopReset) {
    EXPECT_EQ(Application::identifier(), "") << "the engine names no program of its own";
    EXPECT_EQ(Application::identity().title, "");
    EXPECT_EQ(Application::identity().userAgent, "");
    AppIdentity tabletop;
    tabletop.title = "Tabletop";
    tabletop.identifier = "org.example.tabletop";
    Application::Configure(tabletop);
    EXPECT_EQ(Application::identifier(), "org.example.tabletop");
    Application::ResetState(); // what every App does as it starts
    EXPECT_EQ(Application::identifier(), "org.example.tabletop");
    EXPECT_EQ(Application::identity().title, "Tabletop");
}

TEST_F(ApplicationTest, FrameLoopStateStartsFreshAfterReset) {
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::Quit();
    Application::setTargetFrameRate(30);
    Application::setScreenNeverSleeps(true); // no video here: remembered, not applied
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(Application::screenNeverSleeps());
    // Each value was moved off its default above, so the checks that follow can pass only if the
    // reset really put it back.
    Application::ResetState();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Application::screenNeverSleeps());
}
