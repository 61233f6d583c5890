// What the player's system sees of the game: its data folder, identifier, window title,
// user agent and the house ads' texts, exactly as they have always been.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;
using testing_support::ScopedEnv;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// These tests compare exact strings: the names come from Application, the ad texts from the Text
// components of the overlays on screen. The data folder is worked out from environment variables,
// so a change to a variable's name or to their order would make the game look for its data
// elsewhere.
class GameIdentityTest : public testing_support::GameTest {};

TEST_F(GameIdentityTest, NamesAreTheGamesOwn) {
    EXPECT_EQ(Application::identity().title, "Velmora");
    EXPECT_EQ(Application::identifier(), "com.quillfern.velmora");
    EXPECT_EQ(Application::identity().userAgent, "Velmora/1.0");
}

TEST_F(GameIdentityTest, DataFolderIsFoundWhereItAlwaysWas) {
    TempDir dir;
    // Kept as named strings because the cases hold bare pointers into them, which must stay valid
    // through the whole loop.
    const std::string own = (dir.path() / "own").string(), xdg = (dir.path() / "xdg").string(),
                      home = (dir.path() / "home").string();
    // A null stands for a variable that is not set. The game's own variable is taken as it is and
    // wins over the others. The XDG folder gets "velmora" added, and the home folder comes last
    // with ".local/share/velmora".
    struct Case {
        const char *velmora, *xdgHome;
        fs::path expected;
    } cases[] = {
        {own.c_str(), xdg.c_str(), dir.path() / "own"},
        {nullptr, xdg.c_str(), dir.path() / "xdg" / "velmora"},
        {nullptr, nullptr, dir.path() / "home" / ".local" / "share" / "velmora"},
    };
    // Set for all the cases, so the first two also show that it gives way to the other variables.
    ScopedEnv homeVar("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv a("VELMORA_DATA_DIR", c.velmora), b("XDG_DATA_HOME", c.xdgHome);
        // An empty path drops any folder set before, so the next line has to work it out from the
        // environment.
        Application::setDataPath({});
        EXPECT_EQ(Application::dataPath(), c.expected);
    }
}

TEST_F(GameIdentityTest, HouseAdsSayTheGamesTexts) {
    LoadScene([] {});
    AdsService& ads = AdsService::instance();
    const std::string tagline = "Three ways to play gin rummy, one table at a time.";
    // Each show is a function so that its ad opens only when its turn comes. The texts are listed
    // in the order the overlay holds them, with an empty string for a Text that shows nothing yet.
    struct Case {
        std::string overlay;
        std::function<void()> show;
        std::vector<std::string> texts;
    } cases[] = {
        {"Banner",
         [&] { ads.ShowBanner(BannerPosition::TopRight); },
         {"<color=#F0C450>Velmora</color>  Classic, Straight and Oklahoma gin"}},
        {"Interstitial", [&] { ads.ShowInterstitial(); }, {"Velmora", tagline, "Close", ""}},
        {"Rewarded", [&] { ads.ShowRewarded({}); }, {"Velmora rewards", tagline, "", "Close"}},
    };
    for (const Case& c : cases) {
        c.show();
        std::vector<std::string> texts;
        GameObject* overlay = GameObject::Find(c.overlay);
        // An assertion that stops the test, since the pointer is used right after it.
        ASSERT_NE(overlay, nullptr) << c.overlay;
        for (Text* t : overlay->GetComponentsInChildren<Text>())
            texts.push_back(t->text);
        EXPECT_EQ(texts, c.texts) << c.overlay;
        Destroy(*overlay);
        ads.HideBanner();
        // Lets the destroyed overlay go before the next ad is shown.
        Frames(1);
    }
}

} // namespace
