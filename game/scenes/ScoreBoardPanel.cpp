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

constexpr Vec2 kRow{1560, 300};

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
        item.userPic = &Picture(r, "Picture", {110, 110}, {-690, 50, 0}, nullptr);
        item.userPic->preserveAspect = true;
        item.userName =
            &Label(r, "Name", "", 40, {260, 60}, {-630, -50, 0}, TextAnchor::MiddleCenter, kCream);
        item.cards = &Node(r, "Cards", {1080, 160}, {-40, 0, 0});
        Label(r, "DeadwoodCaption", "Deadwood", 30, {200, 44}, {560, 70, 0}, TextAnchor::MiddleCenter,
              kCream);
        item.pointsText =
            &Label(r, "Deadwood", "0", 54, {200, 70}, {560, 15, 0}, TextAnchor::MiddleCenter, kCream);
        item.pointsText->bold = true;
        Label(r, "ScoreCaption", "Score", 30, {200, 44}, {690, 70, 0}, TextAnchor::MiddleCenter, kCream);
        item.scoreText =
            &Label(r, "Score", "0", 54, {200, 70}, {690, 15, 0}, TextAnchor::MiddleCenter, kGold);
        item.scoreText->bold = true;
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
    Label(s, "Title", "Round Over", 72, {1000, 100}, {0, 430, 0}, TextAnchor::MiddleCenter, kGold).bold =
        true;
    GameObject& content = Node(s, "Content", {kRow.x, 680}, {0, 30, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::MiddleCenter;
    column.setSpacing(40);
    board.content = &content.transform();

    Button& next = MakeButton(s, "NextRound", "Next Round", {380, 110}, {0, -430, 0},
                              Color::Rgba8(250, 206, 90), Color::Rgba8(200, 140, 30), 48);
    board.nextRound = &next.gameObject();

    for (int i = 0; i < 3; ++i)
        board.badgeSprites[i] = pictures().badges[i];
    Image& badge = Picture(s, "Badge", {520, 300}, {0, 40, 0}, board.badgeSprites[1]);
    badge.raycastTarget = false;
    board.badgeImage = &badge;
    board.badgeAnimation = &badge.gameObject();

    Image& winner = Picture(s, "Winner", {1000, 640}, {0, 20, 0}, pictures().winner);
    winner.raycastTarget = false;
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
