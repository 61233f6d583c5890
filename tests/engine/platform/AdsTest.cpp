// The house-ads provider's overlays on the headless engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class HouseAdsTest : public testing_support::EngineTest {
protected:
    HouseAdsTest() {
        LoadScene([] {});
    }
    void ClickClose() {
        app->Click({960, 540 - 300}); // the close control sits below the centre
        Frames(1);
    }
    void PressEscape() {
        app->Inject({InputEvent::Type::KeyDown, {}, KeyCode::Escape});
        Frames(1);
        app->Inject({InputEvent::Type::KeyUp, {}, KeyCode::Escape});
        Frames(1);
    }
    // Every text under the named overlay, in hierarchy order.
    static std::vector<std::string> TextsOf(const std::string& overlay) {
        std::vector<std::string> out;
        if (GameObject* go = GameObject::Find(overlay))
            for (Text* t : go->GetComponentsInChildren<Text>())
                out.push_back(t->text);
        return out;
    }
    HouseAds ads{
        {"<color=#F0C450>Tabletop</color> banner", "Tabletop", "Tabletop prizes", "Cards at lunch."}};
};

TEST_F(HouseAdsTest, OverlaysSayTheTextsTheyWereGiven) {
    struct Case {
        std::string overlay;
        std::function<void(HouseAds&)> show;
        std::vector<std::string> texts;
    } cases[] = {
        {"Banner",
         [](HouseAds& a) { a.ShowBanner(BannerPosition::Bottom); },
         {"<color=#F0C450>Tabletop</color> banner"}},
        {"Interstitial", [](HouseAds& a) { a.ShowInterstitial(); }, {"Tabletop", "Cards at lunch.", "Close"}},
        {"Rewarded",
         [](HouseAds& a) { a.ShowRewarded({}); },
         {"Tabletop prizes", "Cards at lunch.", "", "Close"}},
    };
    for (const Case& c : cases) {
        c.show(ads);
        EXPECT_EQ(TextsOf(c.overlay), c.texts) << c.overlay;
        if (GameObject* go = GameObject::Find(c.overlay)) Destroy(*go);
        ads.HideBanner();
        Frames(1);
    }
}

TEST_F(HouseAdsTest, BannerShowsAndHides) {
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ShowBanner(BannerPosition::TopRight);
    ads.ShowBanner(BannerPosition::TopRight); // a second request changes nothing
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_NE(GameObject::Find("Banner"), nullptr);
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
}

TEST_F(HouseAdsTest, InterstitialCoversTheScreenUntilClosed) {
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    Frames(1);
    EXPECT_EQ(ads.showing(), "interstitial");
    EXPECT_FALSE(ads.IsInterstitialReady()) << "one at a time";
    ClickClose();
    EXPECT_EQ(ads.showing(), "");
}

TEST_F(HouseAdsTest, RewardIsEarnedOnlyWhenTheVideoRunsToItsEnd) {
    std::vector<bool> results;
    ads.ShowRewarded([&](bool earned) { results.push_back(earned); });
    Frames(60);
    ClickClose(); // after one second: too early
    ads.ShowRewarded([&](bool earned) { results.push_back(earned); });
    Frames(int(HouseAds::kRewardSeconds * 60) + 1);
    ClickClose();
    ads.setReady(false);
    EXPECT_FALSE(ads.IsRewardedReady());
    ads.ShowRewarded([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}

// A full-screen ad holds game time still while it is up, and the back key closes it as its
// Close control does: a rewarded video closed before its end is not earned.
TEST_F(HouseAdsTest, FullScreenAdsPauseGameTimeAndCloseOnTheBackKey) {
    struct Case {
        const char* what;
        bool rewarded;
        int watchFrames;
        std::vector<bool> results; // what the rewarded video reported
    };
    const int toTheEnd = int(HouseAds::kRewardSeconds * 60) + 1;
    const Case cases[] = {
        {"an interstitial", false, 600, {}},
        {"a rewarded video closed early", true, 60, {false}},
        {"a rewarded video watched to its end", true, toTheEnd, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> results;
        if (c.rewarded)
            ads.ShowRewarded([&](bool earned) { results.push_back(earned); });
        else
            ads.ShowInterstitial();
        double before = Time::time();
        Frames(c.watchFrames);
        EXPECT_EQ(Time::time(), before) << "game time stands still under it";
        EXPECT_EQ(Time::timeScale(), 1) << "the scale is left to the dialogs";
        PressEscape();
        EXPECT_EQ(ads.showing(), "");
        EXPECT_EQ(results, c.results);
        EXPECT_NEAR(Time::time() - before, 1.0 / 60, 1e-6) << "it runs again from the frame after the close";
    }
}

} // namespace
