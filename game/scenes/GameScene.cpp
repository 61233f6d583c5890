// The table scene "Game": the felt, the piles in the middle, the labels, the seats.
#include "engine/audio/Audio.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/art/CardArt.h"
#include "game/art/SoundArt.h"
#include "game/art/UiArt.h"
#include "game/cards/CardModel.h"
#include "game/cards/CardSpriteHolder.h"
#include "game/cards/Draggable.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/TableHintsPanel.h"
#include "game/scenes/Templates.h"
#include "game/scenes/UserSeat.h"
#include "game/scenes/Widgets.h"
#include "game/table/AnimationManager.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/GameSpeed.h"
#include "game/table/MoveObject.h"
#include "game/table/RandomPlayerManager.h"
#include "game/table/SetupScene.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "game/ui/SceneController.h"
#include "game/ui/SoundManager.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

constexpr Vec3 kStockAt{-230, 50, 0}, kPileAt{230, 50, 0}, kPotAt{0, 228, 0};
constexpr Vec2 kCard{CardArt::kCardWidth, CardArt::kCardHeight};

// Kept for the whole process: the samples never change, and a clip makes the mixer's copy again
// for a later audio device. Without a device nothing is heard, so the clips are silent and cost
// nothing to make; a scene built once a device is open gets the real ones.
const std::vector<AudioClipPtr>& soundClips() {
    if (Audio::isOpen()) {
        static const std::vector<AudioClipPtr> clips = SoundArt::MakeAll();
        return clips;
    }
    static const std::vector<AudioClipPtr> silent = [] {
        std::vector<AudioClipPtr> clips;
        for (int i = 0; i < Enums::kSoundCount; ++i)
            clips.push_back(
                std::make_shared<AudioClip>(SoundArt::Name(Enums::Sound(i)), std::vector<int16_t>{}));
        return clips;
    }();
    return silent;
}

void buildManagers(Transform& canvas) {
    GameObject& managers = Node(canvas, "Managers", {0, 0});
    managers.AddComponent<CardSpriteHolder>(); // first: the card model reads it when it wakes
    managers.AddComponent<CardModel>();
    AddSoundManager(managers);
    managers.AddComponent<AnimationManager>();
    managers.AddComponent<LocalizationManager>();
}

// Backdrop and felt, tagged so the chosen theme pictures can be put on them.
void buildTable(Transform& canvas) {
    Backdrop(canvas);
    Image& table = Picture(canvas, "Table", {1880, 1040}, {0, -10, 0}, nullptr);
    table.gameObject().setTag("Table");
    table.raycastTarget = false;
    // The controller puts the chosen background on after the load; the table is the scene's.
    auto& tables = TableSprites();
    int t = UserPrefs::Tabel();
    table.sprite = tables[size_t(t >= 0 && t < int(tables.size()) ? t : 0)];
}

// Top left: what the table plays to, the knock limit, the mode and the player's coins.
void buildLabels(Transform& canvas, BoardManager& board) {
    Image& panel = MakePanel(canvas, "TableInfo", {420, 200}, {-730, 420, 0});
    panel.raycastTarget = false;
    Transform& p = panel.transform();
    // The board writes these from the table and its numbers.
    board.gameModeText =
        &Localized(Label(p, "Mode", "", 40, {380, 50}, {0, 62, 0}, TextAnchor::MiddleLeft, kGold));
    board.gameModeText->bold = true;
    board.betPointsText =
        &Localized(Label(p, "BetPoints", "", 34, {380, 46}, {0, 14, 0}, TextAnchor::MiddleLeft, kCream));
    board.knockPointsText =
        &Localized(Label(p, "KnockPoints", "", 34, {380, 46}, {0, -32, 0}, TextAnchor::MiddleLeft, kCream));
    board.userCoinsText = &Label(p, "Coins", "", 34, {380, 46}, {0, -76, 0}, TextAnchor::MiddleLeft, kGold);
}

void buildCentre(Transform& canvas, BoardManager& board, Dealer& dealer, Stock& stock, Waste& waste,
                 MoveObject& move) {
    // The pot, where the boot chips fly.
    Image& pot = Picture(canvas, "Pot", {170, 110}, kPotAt, PotPicture());
    pot.raycastTarget = false;
    move.coinsTransform = &pot.transform();
    board.betCoinsText =
        &Label(pot.transform(), "PotCoins", "0", 36, {240, 50}, {0, -72, 0}, TextAnchor::MiddleCenter, kGold);
    board.betCoinsText->bold = true;

    // The stock pile: three backs and the counter.
    GameObject& pile = Node(canvas, "Stock", kCard, kStockAt);
    stock.stock = &pile;
    Image* backs[3];
    for (int i = 0; i < 3; ++i)
        backs[i] = &Picture(pile.transform(), "Back" + std::to_string(i), kCard,
                            {float(-6 + 3 * i), float(6 - 3 * i), 0}, nullptr);
    for (Image* b : backs)
        b->raycastTarget = false;
    stock.dummy1 = backs[0], stock.dummy2 = backs[1], stock.dummy3 = backs[2];
    Image& badge =
        // Above the pile: below it the hand's "Add Here" controls rise after a draw.
        Picture(pile.transform(), "CounterBadge", {84, 54}, {0, kCard.y / 2 + 72, 0},
                UiArt::Panel({84, 54}, 27, Color::Rgba8(20, 20, 26, 230), Color::Rgba8(20, 20, 26, 230)));
    badge.raycastTarget = false;
    dealer.cardsCounter =
        &Label(badge.transform(), "Counter", "52", 34, {84, 54}, {}, TextAnchor::MiddleCenter, kCream);

    // The discard pile is also the drop area for a card thrown by dragging.
    GameObject& discard = Node(canvas, "DiscardPile", {kCard.x + 70, kCard.y + 70}, kPileAt);
    discard.AddComponent<Image>().color = Color::Clear();
    discard.AddComponent<DropZone>();
    waste.wastePileTransform = &discard.transform();
    board.discardTransform = &discard.transform();
}

void buildPopups(Transform& canvas, BoardManager& board) {
    auto popup = [&](const char* name, TextKey title, TextKey body) -> GameObject& {
        Image& shade =
            Picture(canvas, name, {kCanvasWidth, kCanvasHeight}, {}, nullptr, Color::Rgba8(0, 0, 0, 150));
        Image& panel =
            MakePanel(shade.transform(), "Panel", {980, 460}, {}, Color::Rgba8(22, 40, 32, 245), 36);
        Label(panel.transform(), "Title", title, 60, {900, 90}, {0, 150, 0}, TextAnchor::MiddleCenter, kGold)
            .bold = true;
        Label(panel.transform(), "Body", body, 40, {880, 160}, {0, 30, 0}, TextAnchor::MiddleCenter, kCream);
        Button& close = MakeButton(panel.transform(), "Close", "table_ok"_key, {260, 100}, {0, -150, 0},
                                   Color::Rgba8(70, 150, 230), Color::Rgba8(30, 90, 170));
        struct Closer : Behaviour {
            Button* button = nullptr;
            Subscription sub;
            void OnEnable() override {
                sub = button->onClick.Subscribe(
                    [this] { gameObject().transform().parent()->parent()->gameObject().SetActive(false); });
            }
            void OnDisable() override { sub.reset(); }
        };
        close.gameObject().AddComponent<Closer>().button = &close;
        return shade.gameObject();
    };
    board.rateUsPopup = &popup("RateUsPopup", "table_rate_us_title"_key, "table_rate_us_body"_key);
    board.warningPopup = &popup("WarningPopup", "table_no_coins_title"_key, "table_no_coins_body"_key);
}

SetupScene& buildTableScene() {
    EnsureSceneController();
    templates::RegisterResources();
    Transform& canvas = Canvas::Create("Canvas").transform();
    buildManagers(canvas);
    buildTable(canvas);

    GameObject& table = Node(canvas, "TableManagers", {0, 0});
    table.AddComponent<GameSpeed>();
    auto& board = table.AddComponent<BoardManager>();
    auto& dealer = table.AddComponent<Dealer>();
    auto& stock = table.AddComponent<Stock>();
    auto& waste = table.AddComponent<Waste>();
    auto& move = table.AddComponent<MoveObject>();
    dealer.cardTemplate = templates::Card();
    move.chipTemplate = templates::Chip();
    board.declareTemplate = templates::DeclareLabel();

    buildLabels(canvas, board);
    buildCentre(canvas, board, dealer, stock, waste, move);

    // Seats: the bot spawns at the top; the human sits at the bottom.
    auto& setup = table.AddComponent<SetupScene>();
    for (int i = 0; i < 3; ++i) {
        static constexpr Vec3 kSpawn[3] = {{-700, 300, 0}, {0, 395, 0}, {700, 300, 0}};
        setup.spawnPoints[i] =
            &Node(canvas, "SpawnPoint" + std::to_string(i), {10, 10}, kSpawn[i]).transform();
    }
    setup.BotTemplate = BotSeatTemplate();
    setup.opponents = &table.AddComponent<RandomPlayerManager>();
    User& user = BuildUserSeat(canvas);
    board.Players = {&user.gameObject()};
    BuildTableHints(canvas, user, stock);
    // The deck sits under the stock but after everything else, so dealt cards fly on top.
    dealer.deckTransform = &Node(canvas, "Deck", kCard, kStockAt).transform();
    BuildScoreBoard(canvas);
    BuildFairDeal(canvas, dealer);
    buildPopups(canvas, board);
    BuildGameSettings(canvas);
    return setup;
}
} // namespace

void BuildGame() {
    buildTableScene();
}

void BuildTableWithoutDeal() {
    buildTableScene().setEnabled(false);
}

void AddSoundManager(GameObject& holder) {
    auto& sound = holder.AddComponent<SoundManager>();
    holder.AddComponent<AudioSource>();
    sound.soundFiles = soundClips();
}

void RegisterAll() {
    SceneManager::RegisterScene(SceneController::GAME, BuildGame);
    SceneManager::RegisterScene(kLoadingScene, BuildLoading);
    SceneManager::RegisterScene(SceneController::MAINMENU, BuildMainMenu);
}

} // namespace scenes
