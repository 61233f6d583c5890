/*
 * Shows house promotions as ads: a banner, an interstitial and a rewarded countdown, all under one
 * overlay canvas that outlives scene loads. instance() creates a HouseAds at first need unless
 * setInstance supplied another service. Both full-screen ads begin in fullScreen, which builds the
 * panel, holds game time, takes the next promotion and sets fullScreen_, so neither kind is ready
 * while one is up. Their countdowns use unscaled time, because game time stands still under them.
 * Closing destroys the panel, and the pause and the click subscriptions go with it.
 */
#include "engine/platform/Ads.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
std::unique_ptr<AdsService> g_service;

constexpr Color kPanel = Color::Rgba8(18, 52, 40, 240);
constexpr Color kGold = Color::Rgba8(240, 196, 80);

// A control's subscription, living with its object and gone with it.
struct Held : Behaviour {
    Subscription sub;
};

Text& label(GameObject& parent, const std::string& text, int size, Vec2 box, Vec3 at, TextAnchor align) {
    GameObject& go = GameObject::Create("Text", &parent.transform());
    go.rectTransform().setSizeDelta(box);
    go.transform().setLocalPosition(at);
    Text& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    // Lets taps through to the control the text lies on.
    t.raycastTarget = false;
    return t;
}

// A full-screen ad stops game time while it is up: nothing of the scene under it (a round's
// settlement, a timer) plays unseen. Its own pause, beside the time scale a dialog may have set.
class OverlayPause : public Behaviour {
protected:
    void OnEnable() override { Time::HoldOverlayPause(); }
    // Also reached when the panel is destroyed, since destruction disables live components first.
    // That keeps each hold matched by a release.
    void OnDisable() override { Time::ReleaseOverlayPause(); }
};

// Counts the rewarded video down in real time and reports when it closes.
class RewardedCountdown : public Behaviour {
public:
    std::function<void(bool)> done;
    // Must be set before the first Update, which uses it without a check.
    Text* counter = nullptr;
    // In unscaled seconds, the clock Close and Update compare against.
    double endsAt = 0;
    bool finished = false;

    void Close() {
        // Closing early is allowed but earns nothing: with endsAt at 105, closing at 103 reports
        // false and at 105 reports true. The small slack absorbs rounding.
        bool earned = Time::unscaledTime() + 1e-9 >= endsAt;
        // Moved to a local so that the report no longer depends on this component, whose object is
        // destroyed before the call.
        auto report = std::move(done);
        Destroy(gameObject());
        if (report) report(earned);
    }

protected:
    void Update() override {
        double left = endsAt - Time::unscaledTime();
        if (left > 0) {
            // Whole seconds, rounded up: 4.2 left shows 5 and 0.3 left shows 1, so the text
            // doesn't reach 0 before the reward is earned.
            counter->text = "Reward in " + std::to_string(int(left) + 1);
        } else if (!finished) {
            // The final text is written once instead of every frame.
            finished = true;
            counter->text = "<color=#F0C450>Reward earned</color> - tap Close";
        }
    }
};
} // namespace

bool AdsService::isInternetAvailable() const {
    return Network::isInternetAvailable();
}

AdsService& AdsService::instance() {
    // The reference handed out is good only until setInstance or Reset; after Reset the next call
    // makes a fresh HouseAds.
    if (!g_service) g_service = std::make_unique<HouseAds>();
    return *g_service;
}

void AdsService::setInstance(std::unique_ptr<AdsService> service) {
    g_service = std::move(service);
}

void AdsService::Reset() {
    g_service.reset();
    Adsenabled = true;
}

HouseAds::~HouseAds() = default;

void HouseAds::Initialize() {
    Debug::Log("House ads ready");
}

GameObject& HouseAds::overlayRoot() {
    if (!root_) {
        // Above every scene's canvas, and kept across scene loads like a platform overlay.
        Canvas& c = Canvas::Create("AdsOverlay", 1000);
        DontDestroyOnLoad(c.gameObject());
        root_ = &c.gameObject();
    }
    return *root_;
}

void HouseAds::setPromotions(std::vector<HousePromotion> promotions) {
    promotions_ = std::move(promotions);
    // A new list starts from its first entry, whatever turn the old one had reached.
    nextPromotion_ = 0;
}

// Deals the promotions out in turn, 0, 1, 2, 0 for a list of three, with one turn shared by
// banners and full-screen ads. The pointer leads into promotions_, so it must not be kept past
// setPromotions.
const HousePromotion* HouseAds::nextPromotion() {
    if (promotions_.empty()) return nullptr;
    const HousePromotion& p = promotions_[nextPromotion_ % promotions_.size()];
    nextPromotion_ = (nextPromotion_ + 1) % promotions_.size();
    return &p;
}

namespace {
Image& picture(GameObject& parent, const SpritePtr& sprite, Vec2 size, Vec3 at) {
    GameObject& go = GameObject::Create("Icon", &parent.transform());
    go.rectTransform().setSizeDelta(size);
    go.transform().setLocalPosition(at);
    Image& image = go.AddComponent<Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// A control of the overlay.
Button& control(GameObject& parent, const std::string& name, const std::string& caption, Vec2 size, Vec3 at,
                Color color, std::function<void()> onClick) {
    GameObject& b = GameObject::Create(name, &parent.transform());
    b.rectTransform().setSizeDelta(size);
    b.transform().setLocalPosition(at);
    b.AddComponent<Image>().color = color;
    label(b, caption, 44, size, {}, TextAnchor::MiddleCenter);
    Button& button = b.AddComponent<Button>();
    b.AddComponent<Held>().sub = button.onClick.Subscribe(std::move(onClick));
    return button;
}

// The promoted app in the middle of a full-screen ad: icon, name, a line and the store button.
void promote(GameObject& panel, const HousePromotion& p, const HouseAdTexts& texts) {
    if (p.icon) picture(panel, p.icon, {220, 220}, {0, 250, 0});
    Text& name = label(panel, p.name, 64, {1400, 100}, {0, 90, 0}, TextAnchor::MiddleCenter);
    // The name is shown as plain text, so markup inside it appears literally instead of changing
    // the style.
    name.richText = false;
    name.color = kGold;
    name.bestFit = true;
    name.minFontSize = 12;
    label(panel, texts.promoted, 36, {1400, 70}, {0, 10, 0}, TextAnchor::MiddleCenter);
    // The click only runs the promotion's own action; the ad stays up until Close.
    control(panel, "Install", texts.install, {320, 100}, {0, -100, 0}, Color::Rgba8(46, 140, 80), p.open);
}

// Counts down "Close in N" over the Close control, which stays up but transparent and does
// nothing meanwhile: the back key is still the ad's, never the scene's under it.
class CloseDelay : public Behaviour {
public:
    // This and counter are filled in by ShowInterstitial before the first Update, which uses both
    // unchecked.
    CanvasGroup* close = nullptr;
    Text* counter = nullptr;
    double endsAt = 0;
    // Read by the Close control's click handler, which ignores clicks until this is true.
    bool offered = false;

protected:
    void Update() override {
        double left = endsAt - Time::unscaledTime();
        if (left > 0) {
            counter->text = "Close in " + std::to_string(int(left) + 1);
            return;
        }
        offered = true;
        close->alpha = 1;
        counter->gameObject().SetActive(false);
        // The work is done, so Update stops; offered stays true for the click handler.
        setEnabled(false);
    }
};
} // namespace

void HouseAds::ShowBanner(BannerPosition position) {
    // A banner that is already up stays where it is, even if another position is asked for;
    // HideBanner has to come first.
    if (banner_) return;
    GameObject& b = GameObject::Create("Banner", &overlayRoot().transform());
    Vec2 size{640, 100};
    // Gives the banner's centre, measured from the middle of the canvas, so half its width is
    // taken off the edge. On a canvas 1920 wide the left position would be -960 + 320 = -640.
    float x = position == BannerPosition::TopLeft || position == BannerPosition::BottomLeft
                  ? -kCanvasWidth / 2 + size.x / 2
              : position == BannerPosition::TopRight || position == BannerPosition::BottomRight
                  ? kCanvasWidth / 2 - size.x / 2
                  : 0;
    bool top = position == BannerPosition::Top || position == BannerPosition::TopLeft ||
               position == BannerPosition::TopRight;
    b.rectTransform().setSizeDelta(size);
    b.transform().setLocalPosition(
        {x, top ? kCanvasHeight / 2 - size.y / 2 : -kCanvasHeight / 2 + size.y / 2, 0});
    b.AddComponent<Image>().color = kPanel;
    banner_ = &b;
    const HousePromotion* p = nextPromotion();
    if (!p) {
        label(b, texts_.banner, 28, {600, 80}, {}, TextAnchor::MiddleCenter);
        return;
    }
    // The parts share the 640 units without overlapping: icon from -310 to -230, texts from -220
    // to 120, install from 175 to 305, within edges at -320 and 320.
    if (p->icon) picture(b, p->icon, {80, 80}, {-270, 0, 0});
    Text& name = label(b, p->name, 30, {340, 44}, {-50, 18, 0}, TextAnchor::MiddleLeft);
    name.richText = false;
    name.color = kGold;
    Text& line = label(b, texts_.promoted, 22, {340, 36}, {-50, -22, 0}, TextAnchor::MiddleLeft);
    // Remote names and translations of any length stay inside the banner.
    for (Text* t : {&name, &line}) {
        t->bestFit = true;
        t->minFontSize = 10;
    }
    GameObject& install = GameObject::Create("Install", &b.transform());
    install.rectTransform().setSizeDelta({130, 64});
    install.transform().setLocalPosition({240, 0, 0});
    install.AddComponent<Image>().color = Color::Rgba8(46, 140, 80);
    // Its taps fall through to the banner's own button below.
    install.GetComponent<Image>()->raycastTarget = false;
    label(install, texts_.install, 26, {130, 64}, {}, TextAnchor::MiddleCenter);
    // The whole banner is the link, as a network's banner is.
    b.AddComponent<Held>().sub = b.AddComponent<Button>().onClick.Subscribe(p->open);
}

void HouseAds::HideBanner() {
    if (banner_) Destroy(*banner_);
    // Cleared here as well, so IsBannerShown is false at once and a new banner can follow
    // directly.
    banner_ = nullptr;
}

bool HouseAds::IsBannerShown() const {
    return static_cast<bool>(banner_);
}
bool HouseAds::IsInterstitialReady() const {
    return ready_ && !fullScreen_;
}
bool HouseAds::IsRewardedReady() const {
    return ready_ && !fullScreen_;
}

GameObject& HouseAds::fullScreen(const std::string& name, const std::string& title) {
    GameObject& panel = GameObject::Create(name, &overlayRoot().transform());
    panel.rectTransform().Stretch();
    panel.AddComponent<Image>().color = Color::Rgba8(8, 24, 18, 250); // swallows every tap beneath
    panel.AddComponent<OverlayPause>();
    if (const HousePromotion* p = nextPromotion()) {
        promote(panel, *p, texts_);
    } else {
        // The title and tagline stand in only when there is no promotion to show.
        label(panel, title, 72, {1400, 200}, {0, 200, 0}, TextAnchor::MiddleCenter).color = kGold;
        label(panel, texts_.tagline, 40, {1400, 120}, {0, 40, 0}, TextAnchor::MiddleCenter);
    }
    fullScreen_ = &panel;
    return panel;
}

namespace {
// Shared by the Close control and the interstitial's countdown text, which appears in its place
// until closing is offered.
constexpr Vec3 kClosePlace{0, -300, 0};

Button& closeButton(GameObject& panel, std::function<void()> onClick) {
    Button& button = control(panel, "Close", "Close", {260, 110}, kClosePlace, Color::Rgba8(200, 60, 50),
                             std::move(onClick));
    button.isCancel = true; // the back key closes the ad as this control does
    return button;
}
} // namespace

void HouseAds::ShowInterstitial() {
    if (!IsInterstitialReady()) return;
    GameObject& panel = fullScreen("Interstitial", texts_.title);
    // The click handler holds a Ref instead of a plain reference, so a click after the panel has
    // gone finds null.
    Ref<GameObject> ref(panel);
    // With no delay set, Close works from the start and no countdown is built.
    if (closeSeconds_ <= 0) {
        closeButton(panel, [ref] {
            if (ref) Destroy(ref.get());
        });
        return;
    }
    auto& delay = panel.AddComponent<CloseDelay>();
    Ref<CloseDelay> waiting(delay);
    Button& close = closeButton(panel, [ref, waiting] {
        if (ref && waiting && waiting->offered) Destroy(ref.get());
    });
    delay.close = &close.gameObject().AddComponent<CanvasGroup>();
    delay.close->alpha = 0;
    delay.counter = &label(panel, "", 36, {400, 110}, kClosePlace, TextAnchor::MiddleCenter);
    delay.endsAt = Time::unscaledTime() + closeSeconds_;
}

void HouseAds::ShowRewarded(std::function<void(bool)> done) {
    if (!IsRewardedReady()) {
        // An ad that cannot be shown answers false before this call returns, so the caller isn't
        // left waiting for a reward.
        if (done) done(false);
        return;
    }
    GameObject& panel = fullScreen("Rewarded", texts_.rewardedTitle);
    auto& countdown = panel.AddComponent<RewardedCountdown>();
    countdown.done = std::move(done);
    countdown.endsAt = Time::unscaledTime() + kRewardSeconds;
    countdown.counter = &label(panel, "", 40, {1000, 80}, {0, -200, 0}, TextAnchor::MiddleCenter);
    Ref<RewardedCountdown> ref(countdown);
    closeButton(panel, [ref] {
        if (ref) ref->Close();
    });
}

std::string HouseAds::showing() const {
    // Tells the two kinds apart by the panel's name, so it must match the one ShowInterstitial
    // passes to fullScreen. A full-screen ad takes precedence over a banner beneath it.
    if (fullScreen_) return fullScreen_->name() == "Interstitial" ? "interstitial" : "rewarded";
    return banner_ ? "banner" : "";
}

} // namespace engine
