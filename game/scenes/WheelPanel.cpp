// The fortune wheel's panel: the wheel with its twelve prize labels and the pointer on the left,
// the prize won and the spin or video button on the right.
#include "game/scenes/WheelPanel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/WheelArt.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/scenes/Widgets.h"
#include "game/ui/MenuBehavior.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

// Positions on the panel are taken from its centre, so its edges lie at x = ±750 and y = ±470, and
// the close button and title are placed from those halves.
constexpr Vec2 kPanel{1500, 940};
constexpr Color kPanelColour = Color::Rgba8(16, 34, 26, 248);
constexpr float kWheel = 700;
constexpr Vec3 kWheelAt{-300, -50, 0};
// 700 * 0.34 puts the labels' centres 238 units from the hub, well inside the wheel's radius of
// 350.
constexpr float kLabelRadius = kWheel * 0.34f;
constexpr float kColumnX = 400;

// Label i sits on sector i, 30 i degrees clockwise from the pointer, upright when under it.
void BuildLabels(Transform& circle) {
    // The labels hang below the wheel's own node, so whatever turns the circle carries them round
    // with it.
    GameObject& labels = Node(circle, "Labels", {kWheel, kWheel});
    for (int i = 0; i < FortuneWheelManager::kSectors; ++i) {
        // Sine gives x and cosine gives y, so the angle starts at the top and runs clockwise: i =
        // 3 lands at (238, 0), on the right. The step of 30 degrees fits twelve sectors exactly;
        // change kSectors and it must change too, here and in the rotation below.
        float t = float(i) * 30 * std::numbers::pi_v<float> / 180;
        Text& label = Label(labels.transform(), "Prize" + std::to_string(i), "0", 40, {130, 56},
                            {kLabelRadius * std::sin(t), kLabelRadius * std::cos(t), 0},
                            TextAnchor::MiddleCenter, kCream);
        label.bold = true;
        label.transform().setLocalEulerAngles({0, 0, -30.0f * float(i)});
    }
}

} // namespace

GameObject& BuildWheelPanel(Transform& canvas) {
    // The shade takes every tap meant for the menu behind it.
    Image& shade = Picture(canvas, "FortuneWheel", {kCanvasWidth, kCanvasHeight}, {}, nullptr,
                           Color::Rgba8(0, 0, 0, 190));
    // The shade's own object is the root, so switching it off hides the panel and its contents in
    // one go.
    GameObject& root = shade.gameObject();
    root.SetActive(false); // the menu opens it
    auto& wheel = root.AddComponent<FortuneWheelManager>();
    wheel.Spinner = &root;

    Image& panel = MakePanel(root.transform(), "Panel", kPanel, {}, kPanelColour, 36);
    Transform& p = panel.transform();
    ShrinkToFit(Label(p, "Title", "wheel_title"_key, 64, {900, 100}, {0, kPanel.y / 2 - 70, 0},
                      TextAnchor::MiddleCenter, kGold),
                40)
        .bold = true;
    Button& close = MakeButton(p, "Close", "menu_close"_key, {220, 104},
                               {kPanel.x / 2 - 150, kPanel.y / 2 - 70, 0}, kRedTop, kRedBottom, 44);
    // wheel sits on root, above this button in the same tree, so capturing it by reference does
    // not tie the action to a local of this function.
    OnClick(close, [&wheel] { wheel.ShowWheel(false); });

    Image& circle = Picture(p, "Circle", {kWheel, kWheel}, kWheelAt, WheelArt::Wheel(kWheel));
    wheel.Circle = &circle.gameObject();
    BuildLabels(circle.transform());
    // The pointer is a sibling of the circle, not a child, so it stays put while the wheel turns.
    // Its centre is at y = 310, 10 above the rim.
    Picture(p, "Pointer", {70, 84}, {kWheelAt.x, kWheelAt.y + kWheel / 2 + 10, 0},
            WheelArt::Pointer({70, 84}));

    Label(p, "PrizeTitle", "wheel_prize"_key, 48, {420, 70}, {kColumnX, 170, 0}, TextAnchor::MiddleCenter,
          kCream);
    Text& prize =
        Label(p, "RewardedCoin", "0", 96, {460, 130}, {kColumnX, 70, 0}, TextAnchor::MiddleCenter, kGold);
    prize.bold = true;
    wheel.RewardedCoinText = &prize;

    Button& spin =
        MakeButton(p, "Spin", "wheel_spin"_key, {320, 110}, {kColumnX, -130, 0}, kGreenTop, kGreenBottom, 52);
    OnClick(spin, [&wheel] { wheel.TurnWheel(); });
    wheel.spinnButton = &spin.gameObject();
    // This button shares its centre, (400, -130), with Spin, so the two are meant to take turns;
    // wheel receives both objects for that.
    Button& video = MakeButton(p, "WatchVideo", "wheel_watch_video"_key, {460, 110}, {kColumnX, -130, 0},
                               kBlueTop, kBlueBottom, 40);
    // The menu is looked up at each press rather than captured, and a press with no menu does
    // nothing.
    OnClick(video, [] {
        if (auto menu = MenuBehavior::instance()) menu->ShowRewardedAd(1);
    });
    wheel.watchVideo = &video.gameObject();
    return root;
}

} // namespace scenes
