#include "game/scenes/UserSeat.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/CardArt.h"
#include "game/art/UiArt.h"
#include "game/players/human/KeyboardPlay.h"
#include "game/players/human/User.h"
#include "game/scenes/Templates.h"
#include "game/scenes/Widgets.h"
#include "game/table/SeatPoints.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {
constexpr Vec3 kSeatAt{0, -300, 0};
// Canvas positions of the controls, turned into the seat's own coordinates.
Vec3 at(float canvasX, float canvasY) {
    return {canvasX - kSeatAt.x, canvasY - kSeatAt.y, 0};
}

GameObject& control(Transform& seat, const char* name, TextKey caption, Vec3 where, Color top, Color bottom) {
    return MakeButton(seat, name, caption, {250, 104}, where, top, bottom, 44).gameObject();
}

// A glowing frame over a pile: tapping it draws from that pile.
GameObject& pileTap(Transform& seat, const char* name, Vec3 where) {
    Vec2 size{CardArt::kCardWidth + 44, CardArt::kCardHeight + 44};
    Image& glow = Picture(seat, name, size, where, UiArt::Glow(size, 26, Color::Rgba8(255, 214, 90, 230)));
    glow.gameObject().AddComponent<Button>();
    return glow.gameObject();
}
} // namespace

User& BuildUserSeat(Transform& canvas) {
    GameObject& seat = Node(canvas, "UserSeat", {1800, 300}, kSeatAt);
    Transform& s = seat.transform();
    User& user = seat.AddComponent<User>();
    user.groupTemplate = templates::CardGroupTemplate();
    // Declarations show between the piles, below the opponent's: clear of the hand and the piles.
    seat.AddComponent<SeatPoints>().declare = &Node(s, "DeclarePoint", {0, 0}, at(0, -2)).transform();

    GameObject& hand = Node(s, "Hand", {1800, CardArt::kCardHeight + 20});
    auto& row = hand.AddComponent<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    row.setSpacing(5);
    user.handCard = &hand.rectTransform();

    // Name, table score and deadwood on the left, clear of the hand and its add-here controls.
    Image& info = MakePanel(s, "Info", {560, 96}, at(-660, 110));
    info.raycastTarget = false;
    Transform& i = info.transform();
    // The stored avatar goes on when the seat starts (User::setDp).
    user.playerImage =
        &Picture(i, "Avatar", {76, 76}, {-232, 0, 0}, UiArt::Disc(76, Color::Rgba8(60, 120, 200), kGold, 0));
    Picture(user.playerImage->transform(), "Frame", {76, 76}, {}, UiArt::Disc(76, Color::Clear(), kGold, 4))
        .raycastTarget = false;
    user.userName = &Label(i, "Name", "", 34, {230, 44}, {-70, 18, 0}, TextAnchor::MiddleLeft, kCream);
    Label(i, "ScoreCaption", "table_score"_key, 26, {110, 36}, {-128, -22, 0}, TextAnchor::MiddleLeft,
          kCream);
    user.scoreText = &Label(i, "Score", "0", 30, {100, 36}, {-40, -22, 0}, TextAnchor::MiddleLeft, kGold);
    Label(i, "DeadwoodCaption", "table_deadwood"_key, 28, {160, 42}, {150, 24, 0}, TextAnchor::MiddleCenter,
          kCream);
    user.pointsText =
        &Label(i, "Deadwood", "0", 40, {160, 44}, {150, -21, 0}, TextAnchor::MiddleCenter, kGold);
    user.pointsText->bold = true;

    Image& turn = MakePanel(s, "TurnStatus", {300, 64}, at(-660, 20), Color::Rgba8(242, 198, 84, 235), 32);
    turn.raycastTarget = false;
    Label(turn.transform(), "Text", "table_your_turn"_key, 36, {300, 64}, {}, TextAnchor::MiddleCenter, kInk)
        .bold = true;
    user.turnStatus = &turn.gameObject();

    // Taps on the piles draw; the buttons sit where the thumbs reach.
    user.newCardButton = &pileTap(s, "DrawStock", at(-230, 50));
    user.faceupCardButton = &pileTap(s, "DrawFaceUp", at(230, 50));
    user.GroupCardButton = &control(s, "Group", "table_group"_key, at(820, -240), kBlueTop, kBlueBottom);
    user.discardCardButton = &control(s, "Discard", "table_discard"_key, at(820, -110), kRedTop, kRedBottom);
    user.PassButton = &control(s, "Pass", "table_pass"_key, at(820, 60), kBlueTop, kBlueBottom);
    user.KnockButton = &control(s, "Knock", "table_knock"_key, at(820, 60), kGoldTop, kGoldBottom);
    user.GinButton = &control(s, "Gin", "table_gin"_key, at(820, 60), kGoldTop, kGoldBottom);
    user.BigGinButton = &control(s, "BigGin", "table_big_gin"_key, at(820, 60), kGoldTop, kGoldBottom);
    user.doneButton = &control(s, "Done", "table_done"_key, at(820, 60), kGoldTop, kGoldBottom);

    // Left of the hand, in the gutter the widest hand (eleven cards in ten groups, about 1,460
    // units) leaves free; a touch narrower than the others to fit it.
    user.arrangeButton =
        &MakeButton(s, "Arrange", "table_arrange"_key, {200, 96}, at(-850, -300), kBlueTop, kBlueBottom, 40)
             .gameObject();
    // Between the Discard control and the declare controls above it, clear of the raised
    // cards and the groups' Add Here controls.
    Image& hint = MakePanel(s, "DiscardHint", {230, 50}, at(820, -29), kShade, 25);
    hint.raycastTarget = false;
    user.discardHintText =
        &Localized(Label(hint.transform(), "Text", "", 32, {230, 50}, {}, TextAnchor::MiddleCenter, kCream));
    user.discardHint = &hint.gameObject();

    // The keyboard's focus ring: over the hand and the seat's controls, under the dialogs and
    // the score board that the table builds after the seat.
    Image& ring = Picture(canvas, "FocusRing", {10, 10}, {}, nullptr);
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    auto& keys = seat.AddComponent<KeyboardPlay>();
    keys.user = &user;
    keys.ring = &ring;
    return user;
}

} // namespace scenes
