#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/CardArt.h"
#include "game/art/UiArt.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotDeclarationNote.h"
#include "game/players/bot/BotHandView.h"
#include "game/players/human/User.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/table/SeatPoints.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

// Where the table spawns the bot's seat; the note below is placed on the canvas from it.
constexpr Vec3 kSeatAt{0, 395, 0};
Vec3 at(float canvasX, float canvasY) {
    return {canvasX - kSeatAt.x, canvasY - kSeatAt.y, 0};
}
// The row of backs, right of the name panel, clear of the ad banner above and the menu button.
constexpr Vec3 kHandAt{472, -40, 0};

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

// The bot's seat at the top: avatar, name and score, its hand as a row of backs, and the note
// that explains its declaration.
Template BotSeatTemplate() {
    return Template("BotSeat", [](GameObject& root) {
        root.rectTransform().setSizeDelta({520, 120});
        Bot& bot = root.AddComponent<Bot>();
        bot.groupTemplate = BotGroupTemplate();
        Image& panel = MakePanel(root.transform(), "Info", {520, 110}, {});
        panel.raycastTarget = false;
        Transform& p = panel.transform();
        // The seat's own picture and name until the table gives it an opponent.
        bot.playerImage = &Picture(p, "Avatar", {86, 86}, {-200, 0, 0},
                                   UiArt::Disc(86, Color::Rgba8(200, 90, 70), kGold, 0));
        Picture(bot.playerImage->transform(), "Frame", {86, 86}, {},
                UiArt::Disc(86, Color::Clear(), kGold, 4))
            .raycastTarget = false;
        bot.playerName = Localize("table_opponent"_key);
        bot.playerNameText =
            &Label(p, "Name", bot.playerName, 36, {300, 46}, {10, 22, 0}, TextAnchor::MiddleLeft, kCream);
        Label(p, "ScoreCaption", "table_score"_key, 28, {110, 40}, {-76, -24, 0}, TextAnchor::MiddleLeft,
              kCream);
        bot.scoreText = &Label(p, "Score", "0", 30, {100, 40}, {14, -24, 0}, TextAnchor::MiddleLeft, kGold);
        // Set as the hand changes but not shown: the bare number would tell the human how near
        // the bot is to knocking. The score board shows it at the settlement.
        bot.pointsText =
            &Label(p, "Deadwood", "", 30, {100, 40}, {200, -24, 0}, TextAnchor::MiddleRight, kCream);
        bot.pointsText->gameObject().SetActive(false);

        Image& turn = MakePanel(root.transform(), "TurnStatus", {260, 50}, {0, -84, 0},
                                Color::Rgba8(242, 198, 84, 235), 27);
        turn.raycastTarget = false;
        Text& thinking = Label(turn.transform(), "Text", "table_thinking"_key, 30, {260, 50}, {},
                               TextAnchor::MiddleCenter, kInk);
        thinking.bold = true;
        thinking.bestFit = true;
        thinking.minFontSize = 20;
        bot.turnStatus = &turn.gameObject();
        // The boot chip starts beside the name panel, and declarations show between the piles.
        auto& points = root.AddComponent<SeatPoints>();
        points.chip = &Node(root.transform(), "ChipPoint", {0, 0}, at(-330, 395)).transform();
        points.declare = &Node(root.transform(), "DeclarePoint", {0, 0}, at(0, 90)).transform();

        // The real cards stay hidden in their groups, whose gaps and stripes would show the bot's
        // melds; the human sees a back for each of them. The hidden hand sits under the backs, so
        // drawn cards fly into the row and thrown ones leave from it.
        GameObject& backs = Node(root.transform(), "HandBacks", {380, 120}, kHandAt);
        auto& view = root.AddComponent<BotHandView>();
        view.bot = &bot;
        view.row = &backs.rectTransform();
        bot.backScale = view.backSize.x / CardArt::kCardWidth;
        GameObject& hand = Node(root.transform(), "Hand", {1200, CardArt::kCardHeight}, kHandAt);
        auto& hidden = hand.AddComponent<CanvasGroup>();
        hidden.alpha = 0;
        hidden.interactable = hidden.blocksRaycasts = false;
        bot.handCard = &hand.rectTransform();

        // Under the human's name panel, where "Your Turn" shows on the human's turn (not while
        // the bot waits for Done): clear of the stock, the hand and its Add Here controls.
        Image& notePanel = MakePanel(root.transform(), "DeclarationNote", {600, 124}, at(-648, -30),
                                     Color::Rgba8(20, 24, 30, 230), 24);
        notePanel.raycastTarget = false;
        notePanel.gameObject().SetActive(false);
        Text& words = Localized(
            Label(notePanel.transform(), "Text", "", 30, {580, 116}, {}, TextAnchor::MiddleCenter, kCream));
        words.bestFit = true; // three lines of Hindi or Gujarati shrink to fit the panel
        words.minFontSize = 20;
        auto& note = root.AddComponent<BotDeclarationNote>();
        note.bot = &bot;
        note.panel = &notePanel.gameObject();
        note.text = &words;
        note.answered = [] { return !User::instance || User::instance->knocked; };
    });
}

} // namespace scenes
