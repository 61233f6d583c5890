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
#include "tests/support/TestPictures.h"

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
    HouseAds ads{{"<color=#F0C450>Tabletop</color> banner", "Tabletop", "Tabletop prizes", "Cards at lunch.",
                  "More from the table", "Get it"}};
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
        {"Interstitial",
         [](HouseAds& a) { a.ShowInterstitial(); },
         {"Tabletop", "Cards at lunch.", "Close", ""}},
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

// The Close control comes after its seconds of real time, counted down where it will be;
// until then neither a tap there nor the back key closes the ad.
TEST_F(HouseAdsTest, InterstitialOffersItsCloseAfterItsSeconds) {
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    Frames(1);
    EXPECT_EQ(ads.showing(), "interstitial");
    EXPECT_FALSE(ads.IsInterstitialReady()) << "one at a time";
    EXPECT_EQ(TextsOf("Interstitial").back(), "Close in 3");
    Frames(60);
    EXPECT_EQ(TextsOf("Interstitial").back(), "Close in 2");
    ClickClose();
    PressEscape();
    EXPECT_EQ(ads.showing(), "interstitial");
    Frames(int(HouseAds::kCloseSeconds * 60) - 60 - 3); // 3 s after it showed, the counter goes
    EXPECT_EQ(TextsOf("Interstitial").back(), "Close");
    ClickClose();
    EXPECT_EQ(ads.showing(), "");
}

// Given the catalogue's apps, each ad shows the next one: its icon, its name as plain text
// (never a markup of its own), and a control that opens its store page.
TEST_F(HouseAdsTest, PromotedAppsTakeTheAdsInTurn) {
    std::vector<std::string> opened;
    auto promotion = [&](std::string name) {
        return HousePromotion{name, Sprite::FromPixels(testing_support::Gradient(8, 8), "icon"),
                              [&opened, name] { opened.push_back(name); }};
    };
    ads.setPromotions({promotion("<color=red>Pebble</color> Run"), promotion("Tide Chess")});

    ads.ShowBanner(BannerPosition::TopRight);
    EXPECT_EQ(TextsOf("Banner"),
              (std::vector<std::string>{"<color=red>Pebble</color> Run", "More from the table", "Get it"}));
    Transform* icon = GameObject::Find("Banner")->transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->gameObject().GetComponent<Image>()->sprite, nullptr);
    for (Text* t : GameObject::Find("Banner")->GetComponentsInChildren<Text>())
        if (t->text.find("Pebble") != std::string::npos) {
            EXPECT_FALSE(t->richText);
        }
    app->Click({1920 - 320, 1080 - 50}); // the banner's middle, at the top right
    Frames(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"<color=red>Pebble</color> Run"}));
    ads.HideBanner();

    ads.ShowInterstitial();
    Frames(1);
    std::vector<std::string> texts = TextsOf("Interstitial");
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Tide Chess");
    EXPECT_EQ(texts[1], "More from the table");
    EXPECT_EQ(texts[2], "Get it");
    app->Click({960, 540 - 100}); // Install, above where Close comes
    Frames(1);
    EXPECT_EQ(opened.back(), "Tide Chess");
    EXPECT_EQ(ads.showing(), "interstitial") << "the store page leaves the ad up";

    ads.setPromotions({});
    Frames(int(HouseAds::kCloseSeconds * 60));
    ClickClose();
    ads.ShowBanner(BannerPosition::TopRight);
    EXPECT_EQ(TextsOf("Banner"), (std::vector<std::string>{"<color=#F0C450>Tabletop</color> banner"}));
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
