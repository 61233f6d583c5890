#include "engine/platform/Application.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/support/EngineFixture.h"

using engine::Application;
using platform_test::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets (or, with nullptr, clears) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::ResetState(); }
};

} // namespace

TEST_F(ApplicationTest, DataFolderFollowsEnvironmentAndIsCreated) {
    TempDir dir;
    const std::string own = (dir.path() / "own").string(), xdg = (dir.path() / "xdg").string(),
                      home = (dir.path() / "home").string();
    struct Case {
        const char *velmora, *xdgHome;
        fs::path expected;
    } cases[] = {
        {own.c_str(), xdg.c_str(), dir.path() / "own"},
        {nullptr, xdg.c_str(), dir.path() / "xdg" / "velmora"},
        {"", xdg.c_str(), dir.path() / "xdg" / "velmora"},
        {nullptr, nullptr, dir.path() / "home" / ".local" / "share" / "velmora"},
        {nullptr, "relative/ignored", dir.path() / "home" / ".local" / "share" / "velmora"},
    };
    ScopedEnv homeVar("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv a("VELMORA_DATA_DIR", c.velmora), b("XDG_DATA_HOME", c.xdgHome);
        Application::setDataPath({});
        EXPECT_EQ(Application::dataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
    Application::setDataPath(dir.path() / "flag");
    EXPECT_EQ(Application::dataPath(), dir.path() / "flag") << "--data-dir wins over the environment";
    EXPECT_TRUE(fs::is_directory(dir.path() / "flag"));
}

TEST_F(ApplicationTest, OnlyWebLinksOpen) {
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
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("(file)"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find("secret-token"), std::string::npos) << "the link itself is not logged";
}

TEST_F(ApplicationTest, FrameLoopStateStartsFreshAfterReset) {
    EXPECT_EQ(Application::identifier(), "com.quillfern.velmora");
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::Quit();
    Application::setTargetFrameRate(30);
    Application::setScreenNeverSleeps(true); // no video here: remembered, not applied
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(Application::screenNeverSleeps());
    Application::ResetState();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Application::screenNeverSleeps());
}
