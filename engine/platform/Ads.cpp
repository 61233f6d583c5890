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

Text& label(GameObject& parent, const std::string& text, int size, Vec2 box, Vec3 at, TextAnchor align) {
    GameObject& go = GameObject::Create("Text", &parent.transform());
    go.rectTransform().setSizeDelta(box);
    go.transform().setLocalPosition(at);
    Text& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.raycastTarget = false;
    return t;
}

// A full-screen ad stops game time while it is up: nothing of the scene under it (a round's
// settlement, a timer) plays unseen. Its own pause, beside the time scale a dialog may have set.
class OverlayPause : public Behaviour {
protected:
    void OnEnable() override { Time::HoldOverlayPause(); }
    void OnDisable() override { Time::ReleaseOverlayPause(); }
};

// Counts the rewarded video down in real time and reports when it closes.
class RewardedCountdown : public Behaviour {
public:
    std::function<void(bool)> done;
    Text* counter = nullptr;
    double endsAt = 0;
    bool finished = false;

    void Close() {
        bool earned = Time::unscaledTime() + 1e-9 >= endsAt;
        auto report = std::move(done);
        Destroy(gameObject());
        if (report) report(earned);
    }

protected:
    void Update() override {
        double left = endsAt - Time::unscaledTime();
        if (left > 0) {
            counter->text = "Reward in " + std::to_string(int(left) + 1);
        } else if (!finished) {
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

void HouseAds::ShowBanner(BannerPosition position) {
    if (banner_) return;
    GameObject& b = GameObject::Create("Banner", &overlayRoot().transform());
    Vec2 size{640, 100};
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
    label(b, texts_.banner, 28, {600, 80}, {}, TextAnchor::MiddleCenter);
    banner_ = &b;
}

void HouseAds::HideBanner() {
    if (banner_) Destroy(*banner_);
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
    label(panel, title, 72, {1400, 200}, {0, 200, 0}, TextAnchor::MiddleCenter).color = kGold;
    label(panel, texts_.tagline, 40, {1400, 120}, {0, 40, 0}, TextAnchor::MiddleCenter);
    fullScreen_ = &panel;
    return panel;
}

namespace {
Button& closeButton(GameObject& panel) {
    GameObject& b = GameObject::Create("Close", &panel.transform());
    b.rectTransform().setSizeDelta({260, 110});
    b.transform().setLocalPosition({0, -300, 0});
    b.AddComponent<Image>().color = Color::Rgba8(200, 60, 50);
    label(b, "Close", 44, {260, 110}, {}, TextAnchor::MiddleCenter);
    Button& button = b.AddComponent<Button>();
    button.isCancel = true; // the back key closes the ad as this control does
    return button;
}
} // namespace

void HouseAds::ShowInterstitial() {
    if (!IsInterstitialReady()) return;
    GameObject& panel = fullScreen("Interstitial", texts_.title);
    Ref<GameObject> ref(panel);
    auto& close = closeButton(panel);
    // The subscription lives with the panel: it goes when the panel goes.
    struct Holder : Behaviour {
        Subscription sub;
    };
    panel.AddComponent<Holder>().sub = close.onClick.Subscribe([ref] {
        if (ref) Destroy(ref.get());
    });
}

void HouseAds::ShowRewarded(std::function<void(bool)> done) {
    if (!IsRewardedReady()) {
        if (done) done(false);
        return;
    }
    GameObject& panel = fullScreen("Rewarded", texts_.rewardedTitle);
    auto& countdown = panel.AddComponent<RewardedCountdown>();
    countdown.done = std::move(done);
    countdown.endsAt = Time::unscaledTime() + kRewardSeconds;
    countdown.counter = &label(panel, "", 40, {1000, 80}, {0, -150, 0}, TextAnchor::MiddleCenter);
    struct Holder : Behaviour {
        Subscription sub;
    };
    Ref<RewardedCountdown> ref(countdown);
    panel.AddComponent<Holder>().sub = closeButton(panel).onClick.Subscribe([ref] {
        if (ref) ref->Close();
    });
}

std::string HouseAds::showing() const {
    if (fullScreen_) return fullScreen_->name() == "Interstitial" ? "interstitial" : "rewarded";
    return banner_ ? "banner" : "";
}

} // namespace engine
