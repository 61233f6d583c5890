// The magic chest's window: the chest with its countdown and collect controls on the left, the
// ladder of stages on the right with the current one lit.
#include "game/scenes/ChestPanel.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/ChestArt.h"
#include "game/art/UiArt.h"
#include "game/rewards/MagicChest.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

constexpr Vec2 kPanel{1500, 900};
constexpr Color kPanelColour = Color::Rgba8(16, 34, 26, 248);
constexpr float kLeft = -360, kRight = 350;
constexpr Vec2 kRow{640, 100};
constexpr float kRowTop = 270, kRowStep = 114;
constexpr int kRows = 6; // as many rows as the ladder of assets/chest.json has stages

// A control whose changing caption is its child "text".
Button& CaptionedButton(Transform& parent, const std::string& name, Vec2 size, Vec3 at, Color top,
                        Color bottom, int fontSize) {
    Button& button = MakeButton(parent, name, "", size, at, top, bottom, fontSize);
    Label(button.transform(), "text", "", fontSize, size, {}, TextAnchor::MiddleCenter, Color::White()).bold =
        true;
    return button;
}

GameObject& StageRow(Transform& list, int i, const SpritePtr& rowPicture, const SpritePtr& coin) {
    // A light plate, so the current stage's tint reads clearly and white leaves it plain.
    Image& row = Picture(list, "Stage" + std::to_string(i + 1), kRow, {0, kRowTop - kRowStep * float(i), 0},
                         rowPicture);
    row.raycastTarget = false;
    Transform& t = row.transform();
    ShrinkToFit(Localized(Label(t, "Name", Localize("chest_stage"_key, {std::to_string(i + 1)}), 38,
                                {200, 90}, {-200, 0, 0}, TextAnchor::MiddleLeft, kInk)),
                24)
        .bold = true;
    GameObject& timer = Node(t, "Timer", {200, 90}, {10, 0, 0});
    Label(timer.transform(), "text", "", 40, {200, 90}, {}, TextAnchor::MiddleCenter, kInk).bold = true;
    GameObject& coins = Node(t, "Coins", {200, 90}, {210, 0, 0});
    Picture(coins.transform(), "Coin", {56, 56}, {-70, 0, 0}, coin).raycastTarget = false;
    Label(coins.transform(), "text", "", 40, {140, 90}, {40, 0, 0}, TextAnchor::MiddleLeft, kInk).bold = true;
    return row.gameObject();
}

} // namespace

GameObject& BuildChestPanel(Transform& canvas) {
    // The shade takes every tap meant for the menu behind it.
    Image& shade = Picture(canvas, "MagicChestPanel", {kCanvasWidth, kCanvasHeight}, {}, nullptr,
                           Color::Rgba8(0, 0, 0, 190));
    GameObject& root = shade.gameObject();

    Image& panel = MakePanel(root.transform(), "Panel", kPanel, {}, kPanelColour, 36);
    Transform& p = panel.transform();
    ShrinkToFit(
        Label(p, "Title", "chest_title"_key, 64, {800, 100}, {0, 380, 0}, TextAnchor::MiddleCenter, kGold),
        40)
        .bold = true;
    Button& close = MakeButton(p, "Close", "menu_close"_key, {220, 104}, {kPanel.x / 2 - 150, 380, 0},
                               kRedTop, kRedBottom, 44);
    OnClick(close, [&root] { root.SetActive(false); });

    const SpritePtr empty = ChestPicture(false);
    Image& chest = Picture(p, "Chest", {ChestArt::kWidth, ChestArt::kHeight}, {kLeft, 100, 0}, empty);
    chest.raycastTarget = false;
    // The countdown is a plate, not a control: there is nothing to press while it runs.
    constexpr Vec2 kTimer{300, 104};
    Image& timer =
        Picture(p, "Timer", kTimer, {kLeft, -130, 0},
                UiArt::Panel(kTimer, 30, kBlueTop, kBlueBottom, Color::Rgba8(255, 255, 255, 90), 3));
    timer.raycastTarget = false;
    Label(timer.transform(), "text", "", 52, kTimer, {}, TextAnchor::MiddleCenter, Color::White()).bold =
        true;
    Button& reward = CaptionedButton(p, "Reward", {300, 104}, {kLeft, -130, 0}, kGoldTop, kGoldBottom, 52);
    Picture(reward.transform(), "Coin", {64, 64}, {-105, 0, 0}, CoinPicture()).raycastTarget = false;
    // The chest writes what it says from the table.
    Text& info = ShrinkToFit(
        Localized(Label(p, "Info", "", 40, {660, 60}, {kLeft, -228, 0}, TextAnchor::MiddleCenter, kCream)),
        26);
    Button& collect = MakeButton(p, "Collect", "chest_collect"_key, {320, 110}, {kLeft, -340, 0}, kGreenTop,
                                 kGreenBottom, 52);
    collect.isDefault = true;

    GameObject& list = Node(p, "Stages", {kRow.x, kRowStep * kRows}, {kRight, 0, 0});
    const SpritePtr rowPicture =
        UiArt::Panel(kRow, 24, Color::Rgba8(244, 244, 240), Color::Rgba8(196, 200, 196),
                     Color::Rgba8(255, 255, 255, 160), 3);
    const SpritePtr coin = CoinPicture();
    std::vector<GameObject*> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(&StageRow(list.transform(), i, rowPicture, coin));

    // The chest itself stays active under the canvas, so it counts while its window is shut.
    GameObject& holder = Node(canvas, "MagicChest", {0, 0});
    holder.SetActive(false); // wired before it wakes
    auto& magic = holder.AddComponent<MagicChest>();
    magic.Panel = &root;
    magic.chest = &chest;
    magic.chestEmpty = empty;
    magic.chestFull = ChestPicture(true);
    magic.infoText = &info;
    magic.rewardsGameObj = rows;
    magic.TimerButon = &timer.gameObject();
    magic.collectButton = &reward.gameObject();
    magic.collectWindowButton = &collect.gameObject();
    magic.closeWindowButton = &close.gameObject();
    collect.gameObject().SetActive(false);
    auto collectNow = [chest = Ref<MagicChest>(&magic)] {
        if (chest) chest->OnCollectTreaure();
    };
    OnClick(collect, collectNow);
    OnClick(reward, collectNow);

    root.SetActive(false);
    holder.SetActive(true); // hides the window again as it wakes
    return root;
}

} // namespace scenes
