#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/CardArt.h"
#include "game/art/UiArt.h"
#include "game/players/bot/Bot.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

// One group of the bot's hand: its cards side by side, overlapping, over the meld stripe.
Template BotGroupTemplate() {
    return Template("BotGroup", [](GameObject& root) {
        // The group first: the bot looks it up on the group object all the time.
        auto& group = root.AddComponent<BotCardGroup>();
        root.rectTransform().setSizeDelta({CardArt::kCardWidth, CardArt::kCardHeight});
        // A plain bar under the cards; the group lays its cards out itself.
        Image& stripe = Picture(root.transform(), "Stripe", {0, 14}, {}, nullptr);
        stripe.rectTransform().setAnchors({0, 0}, {1, 0});
        stripe.rectTransform().setPivot({0.5f, 1});
        stripe.rectTransform().setAnchoredPosition({0, -10});
        stripe.raycastTarget = false;
        group.stripe = &stripe;
    });
}

} // namespace

// The bot's seat at the top: avatar, name and score; its hand stays hidden during play.
Template BotSeatTemplate() {
    return Template("BotSeat", [](GameObject& root) {
        root.rectTransform().setSizeDelta({520, 120});
        Bot& bot = root.AddComponent<Bot>();
        bot.groupTemplate = BotGroupTemplate();
        Image& panel = MakePanel(root.transform(), "Info", {520, 110}, {});
        panel.raycastTarget = false;
        Transform& p = panel.transform();
        bot.playerImage = &Picture(p, "Avatar", {86, 86}, {-200, 0, 0},
                                   UiArt::Disc(86, Color::Rgba8(200, 90, 70), kGold, 4));
        // The seat's name until the table draws an opponent identity.
        bot.playerName = "Opponent";
        bot.playerNameText =
            &Label(p, "Name", bot.playerName, 36, {300, 46}, {10, 22, 0}, TextAnchor::MiddleLeft, kCream);
        Label(p, "ScoreCaption", "Score", 28, {110, 40}, {-76, -24, 0}, TextAnchor::MiddleLeft, kCream);
        bot.scoreText = &Label(p, "Score", "0", 30, {100, 40}, {14, -24, 0}, TextAnchor::MiddleLeft, kGold);
        bot.pointsText =
            &Label(p, "Deadwood", "", 30, {100, 40}, {200, -24, 0}, TextAnchor::MiddleRight, kCream);

        Image& turn = MakePanel(root.transform(), "TurnStatus", {260, 54}, {0, -90, 0},
                                Color::Rgba8(242, 198, 84, 235), 27);
        turn.raycastTarget = false;
        Label(turn.transform(), "Text", "Thinking...", 30, {260, 54}, {}, TextAnchor::MiddleCenter, kInk)
            .bold = true;
        bot.turnStatus = &turn.gameObject();

        // The hand is laid out by the bot but not shown until the round is settled.
        GameObject& hand = Node(root.transform(), "Hand", {1200, CardArt::kCardHeight}, {0, -200, 0});
        auto& hidden = hand.AddComponent<CanvasGroup>();
        hidden.alpha = 0;
        hidden.interactable = hidden.blocksRaycasts = false;
        bot.handCard = &hand.rectTransform();
    });
}

} // namespace scenes
