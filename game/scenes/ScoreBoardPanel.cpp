// The score board over the table: one row per seat, the badge, the winner display.
#include <map>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/ScoreArt.h"
#include "game/art/UiArt.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/scoring/ScoreBoard.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

// The board, top to bottom in canvas units: the title, the headline, the two rows, the
// arithmetic, the table's result and the next control. The winner display sits in the lower
// left corner, clear of the rows and their hands.
constexpr Vec2 kRow{1560, 250};
constexpr float kRowSpacing = 30;
constexpr float kTitleY = 470, kHeadlineY = 390, kRowsY = 75, kArithmeticY = -232, kTableY = -297,
                kNextY = -430;
constexpr float kWinnerScale = 0.42f;
constexpr Vec3 kWinnerAt{-720, -395, 0};
constexpr Vec2 kLine{1000, 56}; // the arithmetic and the table's result, clear of the winner
// A row's three figures, right of the hand: caption above, number below.
constexpr float kColumnWidth = 150, kCaptionY = 70, kNumberY = 8;
constexpr float kDeadwoodX = 400, kRoundX = 552, kScoreX = 704;

// The board's pictures, drawn once per window scale: every round loads the scene again.
struct Pictures {
    SpritePtr badges[3], winner, coin, ring;
};
// The ring and the winner drop their pixels once a renderer holds them, so they serve that
// renderer only: ResetScoreBoardPictures lets a later one have them drawn again.
std::map<float, Pictures> drawn;
const Pictures& pictures() {
    float ppu = UiArt::Scale();
    auto [it, fresh] = drawn.try_emplace(ppu);
    if (fresh) {
        for (int i = 0; i < 3; ++i)
            it->second.badges[i] = ScoreArt::Badge(i, ppu);
        it->second.winner = ScoreArt::Winner(ppu);
        it->second.coin = ScoreArt::Coin(ppu);
        it->second.ring = ScoreArt::Ring(kRow + Vec2{24, 24}, ppu);
    }
    return it->second;
}

Template RowTemplate() {
    return Template("ScoreRow", [](GameObject& root) {
        root.rectTransform().setSizeDelta(kRow);
        auto& item = root.AddComponent<ScoreItem>();
        Image& back = MakePanel(root.transform(), "Back", kRow, {}, Color::Rgba8(12, 30, 22, 215), 30);
        back.raycastTarget = false;
        Image& ring = Picture(root.transform(), "Ring", kRow + Vec2{24, 24}, {}, pictures().ring);
        ring.raycastTarget = false;
        item.outerRing = &ring.gameObject();
        Transform& r = root.transform();
        item.userPic = &Picture(r, "Picture", {110, 110}, {-650, 45, 0}, nullptr);
        item.userPic->preserveAspect = true;
        item.userName =
            &Label(r, "Name", "", 40, {240, 56}, {-650, -50, 0}, TextAnchor::MiddleCenter, kCream);
        item.cards = &Node(r, "Cards", {840, 160}, {-110, 0, 0});
        auto column = [&](const char* name, TextKey caption, float x, Color colour) {
            Label(r, std::string(name) + "Caption", caption, 28, {kColumnWidth, 40}, {x, kCaptionY, 0},
                  TextAnchor::MiddleCenter, kCream);
            Text& number = Label(r, name, "", 54, {kColumnWidth, 70}, {x, kNumberY, 0},
                                 TextAnchor::MiddleCenter, colour);
            number.bold = true;
            return &number;
        };
        item.pointsText = column("Deadwood", "score_deadwood"_key, kDeadwoodX, kCream);
        item.roundText = column("Round", "score_round"_key, kRoundX, kCream);
        item.scoreText = column("Score", "score_score"_key, kScoreX, kGold);
    });
}

} // namespace

void BuildScoreBoard(Transform& canvas) {
    GameObject& holder = Node(canvas, "ScoreBoard", {0, 0});
    auto& board = holder.AddComponent<ScoreBoard>();
    board.rowTemplate = RowTemplate();

    Image& shade = Picture(canvas, "ScoreBoardPanel", {kCanvasWidth, kCanvasHeight}, {}, nullptr,
                           Color::Rgba8(0, 0, 0, 215)); // also swallows taps on the table
    board.scoreBoard = &shade.gameObject();
    Transform& s = shade.transform();
    Label(s, "Title", "score_round_over"_key, 72, {1000, 96}, {0, kTitleY, 0}, TextAnchor::MiddleCenter,
          kGold)
        .bold = true;
    // The board's words from the round's numbers: composed by the board in the stored language.
    board.headline = &Localized(
        Label(s, "Headline", "", 44, {kRow.x, 60}, {0, kHeadlineY, 0}, TextAnchor::MiddleCenter, kCream));
    board.headline->bold = true;
    GameObject& content = Node(s, "Content", {kRow.x, 2 * kRow.y + kRowSpacing}, {0, kRowsY, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::MiddleCenter;
    column.setSpacing(kRowSpacing);
    board.content = &content.transform();
    board.arithmetic = &Localized(
        Label(s, "Arithmetic", "", 38, kLine, {0, kArithmeticY, 0}, TextAnchor::MiddleCenter, kCream));
    board.tableResult =
        &Localized(Label(s, "TableResult", "", 40, kLine, {0, kTableY, 0}, TextAnchor::MiddleCenter, kGold));
    board.tableResult->bold = true;

    Button& next = MakeButton(s, "NextRound", "score_next_round"_key, {560, 110}, {0, kNextY, 0},
                              Color::Rgba8(250, 206, 90), Color::Rgba8(200, 140, 30), 44);
    board.nextRound = &next.gameObject();
    // Keyless: the board says "Next Round" or the next table's boot itself.
    board.nextCaption = &Localized(*next.gameObject().GetComponentInChildren<Text>());

    for (int i = 0; i < 3; ++i)
        board.badgeSprites[i] = pictures().badges[i];
    Image& badge = Picture(s, "Badge", {520, 300}, {0, 40, 0}, board.badgeSprites[1]);
    badge.raycastTarget = false;
    board.badgeImage = &badge;
    board.badgeAnimation = &badge.gameObject();

    Image& winner =
        Picture(s, "Winner", {ScoreArt::kWinnerWidth, ScoreArt::kWinnerHeight}, kWinnerAt, pictures().winner);
    winner.raycastTarget = false;
    winner.transform().setLocalScale({kWinnerScale, kWinnerScale, 1});
    Picture(winner.transform(), "Coin", {80, 80}, {-170, -250, 0}, pictures().coin).raycastTarget = false;
    board.userCoins = &Label(winner.transform(), "Coins", "0", 64, {420, 100}, {100, -250, 0},
                             TextAnchor::MiddleLeft, kGold);
    board.userCoins->bold = true;
    board.userWinnerAnimation = &winner.gameObject();
}

void ResetScoreBoardPictures() {
    drawn.clear();
}

} // namespace scenes
