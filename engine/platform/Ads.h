#pragma once
// Advertising: the interface the game calls, and the built-in house-ads provider that
// shows the maker's own banner, interstitial and rewarded video as in-game overlays, with
// texts the game supplies.
// Whether an interstitial or a rewarded video is ready is a setting (--ads). While either is
// on screen game time is paused (Time's overlay pause), and Escape closes it as its Close
// control does (a rewarded video closed early is not earned). An interstitial's Close comes
// after a few seconds, as an ad network's does. Given apps to promote (the game's catalogue),
// the house ads show those in turn instead of the game itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void Initialize() = 0;
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedReady() const = 0;
    // `done(earned)` runs once the video closes; earned only when watched to the end.
    virtual void ShowRewarded(std::function<void(bool earned)> done) = 0;

    // The advertising switch: on when the app starts; the remote catalogue may turn it off.
    static inline bool Adsenabled = true;
    // The result of the last network probe (false before any has finished); each read
    // starts a new probe.
    bool isInternetAvailable() const;

    // The service the game uses; the house provider unless replaced.
    static AdsService& instance();
    static void setInstance(std::unique_ptr<AdsService> service);
    // Back to the launch state: advertising on, no service until one is asked for.
    static void Reset();
};

// What the house ads say. Rich-text colour tags are allowed.
struct HouseAdTexts {
    std::string banner;              // the banner's one line
    std::string title;               // the interstitial's headline
    std::string rewardedTitle;       // the rewarded video's headline
    std::string tagline;             // under the headline of both
    std::string promoted;            // under a promoted app's name
    std::string install = "Install"; // a promoted app's store button
};

// An app the house ads promote: its name (remote text, shown as plain text), its icon, and
// what a tap on the ad does (its store page).
struct HousePromotion {
    std::string name;
    SpritePtr icon;
    std::function<void()> open;
};

class HouseAds final : public AdsService {
public:
    // Seconds a rewarded video runs before its reward is earned.
    static constexpr float kRewardSeconds = 5;
    // Seconds of real time before an interstitial offers its Close control, unless set.
    static constexpr float kCloseSeconds = 3;

    explicit HouseAds(HouseAdTexts texts = {}, bool ready = true) : texts_(std::move(texts)), ready_(ready) {}
    ~HouseAds() override;
    void setReady(bool ready) { ready_ = ready; }
    void setCloseSeconds(float seconds) { closeSeconds_ = seconds; }
    // The apps to promote, each ad the next in turn; none: the game's own texts.
    void setPromotions(std::vector<HousePromotion> promotions);
    size_t promotionCount() const { return promotions_.size(); }

    void Initialize() override;
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    bool IsBannerShown() const override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedReady() const override;
    void ShowRewarded(std::function<void(bool earned)> done) override;

    // The overlay on screen, for tests: "banner", "interstitial", "rewarded" or empty.
    std::string showing() const;

private:
    GameObject& overlayRoot();
    GameObject& fullScreen(const std::string& name, const std::string& title);
    // The promotion the next ad shows, or none.
    const HousePromotion* nextPromotion();
    HouseAdTexts texts_;
    bool ready_;
    float closeSeconds_ = kCloseSeconds;
    std::vector<HousePromotion> promotions_;
    size_t nextPromotion_ = 0;
    Ref<GameObject> root_, banner_, fullScreen_;
};

} // namespace engine
