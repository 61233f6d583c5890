// The achievements panel: one row per achievement of assets/achievements.json, each with its
// count and a claim button that pays the reward once.
#include "game/scenes/AchievementsPanel.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/UiArt.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/AchievemetItem.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

constexpr Vec2 kPanel{1600, 1000};
// Centred at kViewY, the view runs from 340 down to -460 inside a panel that spans 500 to -500.
// That leaves 160 units for the title and Close button above and 40 below, so change the three
// sizes together.
constexpr Vec2 kView{1500, 800}; // the scroll view, below the title
constexpr float kViewY = -60;
// Narrower than the view by 60. The x positions in the row template are measured from the row's
// centre, so its contents must stay within -720 to 720.
constexpr Vec2 kRow{1440, 150};
constexpr Vec2 kClaim{250, 104};
constexpr Color kRowColour = Color::Rgba8(30, 58, 44, 255);
constexpr Color kGreyTop = Color::Rgba8(130, 136, 140), kGreyBottom = Color::Rgba8(86, 90, 96);
constexpr Color kBarBack = Color::Rgba8(8, 16, 12, 255);

} // namespace

// The colour is captured by value because the template outlives this call; a reference to the
// parameter would dangle when a row is built later.
Template RewardRowTemplate(Color iconColour) {
    return Template("RewardRow", [iconColour](GameObject& root) {
        root.rectTransform().setSizeDelta(kRow);
        // Repeats the fixed size as the preferred one, so a layout that sizes rows by preference
        // keeps the hand-placed children inside the plate.
        auto& element = root.AddComponent<LayoutElement>();
        element.preferredWidth = kRow.x;
        element.preferredHeight = kRow.y;
        Transform& r = root.transform();
        MakePanel(r, "Back", kRow, {}, kRowColour, 22).raycastTarget = false;

        auto& item = root.AddComponent<AchievemetItem>();
        item.icon = &Picture(r, "Icon", {100, 100}, {-650, 0, 0},
                             UiArt::Disc(100, iconColour, Color::Rgba8(255, 240, 200), 6));
        item.icon->raycastTarget = false;
        // A medal: a darker face inside the ring.
        Picture(item.icon->transform(), "Face", {64, 64}, {},
                UiArt::Disc(64, iconColour * Color{0.7f, 0.7f, 0.7f, 1}, kGold, 4))
            .raycastTarget = false;
        // The entry's keys come with the row's entry; a longer translation shrinks to its box.
        item.achivementName = &ShrinkToFit(
            Localized(Label(r, "Title", "", 40, {560, 66}, {-300, 34, 0}, TextAnchor::MiddleLeft, kGold)),
            28);
        item.achivementName->bold = true;
        item.description = &ShrinkToFit(Localized(Label(r, "Description", "", 30, {560, 60}, {-300, -32, 0},
                                                        TextAnchor::MiddleLeft, kCream)),
                                        22);
        // Both ends of the gradient are the same colour, which gives a flat track.
        Picture(r, "BarBack", {240, 28}, {130, 22, 0}, UiArt::Panel({240, 28}, 14, kBarBack, kBarBack))
            .raycastTarget = false;
        // Same box as BarBack and added after it, so it draws over the track, which shows wherever
        // the bar doesn't cover it.
        item.bar =
            &Picture(r, "Bar", {240, 28}, {130, 22, 0}, UiArt::Panel({240, 28}, 14, kGoldTop, kGoldBottom));
        item.bar->raycastTarget = false;
        item.condition =
            &Label(r, "Count", "0/1", 34, {240, 50}, {130, -26, 0}, TextAnchor::MiddleCenter, kCream);
        Picture(r, "Coin", {48, 48}, {290, 0, 0}, CoinPicture()).raycastTarget = false;
        // The columns are tight: this box ends at 385 + 65 = 450 and the claim button starts at
        // 580 - 125 = 455. Widening either one makes them overlap.
        item.rewardText = &Label(r, "Reward", "", 36, {130, 50}, {385, 0, 0}, TextAnchor::MiddleLeft, kGold);
        item.rewardText->bold = true;

        Button& claim =
            MakeButton(r, "Claim", "reward_claim"_key, kClaim, {580, 0, 0}, kGreenTop, kGreenBottom, 40);
        item.claim = &claim.gameObject();
        Color ring = Color::Rgba8(255, 255, 255, 90);
        // Both faces share size, corner radius (104 * 0.28, about 29) and ring, so swapping them
        // changes the button's colour but not its outline.
        item.btnEnable = UiArt::Panel(kClaim, kClaim.y * 0.28f, kGreenTop, kGreenBottom, ring, 3);
        item.btnDisable = UiArt::Panel(kClaim, kClaim.y * 0.28f, kGreyTop, kGreyBottom, ring, 3);
    });
}

RewardBoard BuildRewardBoard(Transform& canvas, const std::string& name, TextKey title) {
    Modal modal = MakeModal(canvas, name, title, kPanel);
    modal.close.isCancel = true;
    // Rows must be parented to this content, not to the panel, or they won't scroll.
    RectTransform& content = ScrollList(modal.panel, "Scroll", kView, {0, kViewY, 0}, 16, 12, 60);
    return {&modal.root, &content};
}

GameObject& BuildAchievementsPanel(Transform& canvas) {
    RewardBoard board = BuildRewardBoard(canvas, "Achievements", "reward_achievements_title"_key);
    auto& achievements = board.root->AddComponent<AchievementInterface>();
    achievements.AchievementBoard = board.root;
    achievements.Content = board.content;
    achievements.rowTemplate = RewardRowTemplate(kGold);
    // A broken file has said why in the log; the panel opens empty and the menu goes on.
    if (auto list = AchievementSystem::LoadList("achievements", "achievements", 1))
        achievements.achivement = *list;
    // The board is a local pair of pointers, but the object it points to belongs to the canvas, so
    // the reference stays valid after return.
    return *board.root;
}

} // namespace scenes
