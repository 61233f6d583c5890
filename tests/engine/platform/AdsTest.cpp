// The house-ads provider's overlays on the headless engine.
#include <gtest/gtest.h>

#include "engine/platform/Ads.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class HouseAdsTest : public testing_support::EngineTest {
protected:
    HouseAdsTest() { LoadScene([] {}); }
    void ClickClose() {
        app->Click({960, 540 - 300}); // the close control sits below the centre
        Frames(1);
    }
    HouseAds ads;
};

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

} // namespace
