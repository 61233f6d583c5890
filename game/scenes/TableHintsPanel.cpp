#include "game/scenes/TableHintsPanel.h"

#include "engine/core/RectTransform.h"
#include "game/art/CardArt.h"
#include "game/art/UiArt.h"
#include "game/players/human/User.h"
#include "game/scenes/Widgets.h"
#include "game/table/Stock.h"

using namespace engine;
using namespace widgets;

namespace scenes {

namespace {
// A cool light blue, apart from the gold of the piles' tap frames.
constexpr Color kOutline = Color::Rgba8(120, 214, 255, 235);
} // namespace

TableHints& BuildTableHints(Transform& canvas, User& user, Stock& stock) {
    GameObject& root = Node(canvas, "Hints", {0, 0});
    auto& hints = root.AddComponent<TableHints>();
    hints.user = &user;
    hints.stockPile = stock.stock;

    hints.cardOutlineSize = {CardArt::kCardWidth + 30, CardArt::kCardHeight + 30};
    hints.controlOutlineSize = {250 + 30, 104 + 30}; // the seat's controls
    hints.cardOutline = UiArt::Glow(hints.cardOutlineSize, 22, kOutline);
    hints.controlOutline = UiArt::Glow(hints.controlOutlineSize, 40, kOutline);
    Image& outline = Picture(root.transform(), "HintOutline", hints.cardOutlineSize, {}, hints.cardOutline);
    outline.raycastTarget = false;
    hints.marker = &outline;

    // Above the player's name panel, below the table's labels: clear of the hand and its Add Here
    // controls, which rise after a draw.
    Image& note = MakePanel(root.transform(), "HintNote", {540, 104}, {-660, 240, 0}, kShade, 24);
    note.raycastTarget = false;
    Text& text = Localized(Label(note.transform(), "Text", "", 30, {510, 96}, {}, TextAnchor::MiddleCenter,
                                 Color::Rgba8(190, 232, 255)));
    ShrinkToFit(text, 20);
    hints.note = &note.gameObject();
    hints.noteText = &text;
    outline.gameObject().SetActive(false);
    note.gameObject().SetActive(false);
    return hints;
}

} // namespace scenes
