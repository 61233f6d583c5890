#include "game/autoplay/Watch.h"

#include <climits>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/Waste.h"

using engine::Input;
using engine::KeyCode;

namespace {

Autoplay::Options playOptions(const Watch::Options& o) {
    Autoplay::Options p;
    p.tables = INT_MAX; // endless: the window ends it
    p.seed = o.seed;
    p.mode = o.mode;
    p.speed = o.speed;
    p.keepTables = false;
    p.thinkSeconds = o.thinkSeconds;
    return p;
}

bool pressed(KeyCode a, KeyCode b) {
    return Input::GetKeyDown(a) || Input::GetKeyDown(b);
}

engine::Text& legendLine(engine::Transform& parent, const std::string& name, const std::string& text,
                         int size, engine::Vec2 box, engine::Vec3 at) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.rectTransform().setSizeDelta(box);
    go.transform().setLocalPosition(at);
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = engine::TextAnchor::MiddleLeft;
    t.color = engine::Color::Rgba8(250, 240, 214);
    t.raycastTarget = false;
    t.bestFit = true;
    t.minFontSize = size / 2;
    go.AddComponent<LocalizedText>(); // the stored language's font; the words are set here
    return t;
}

} // namespace

Watch::Watch(Options options) : options_(options), play_(playOptions(options)) {}

Watch::~Watch() {
    pause(false);
}

void Watch::Begin() {
    play_.Begin();
    // Over every scene, kept across the table's reloads. It also takes the pointer: the seat is
    // the plain player's, and a tap on its cards would play for it.
    engine::Canvas& canvas = engine::Canvas::Create("WatchLegend", 1000);
    engine::DontDestroyOnLoad(canvas.gameObject());
    auto& shield = engine::GameObject::Create("Shield", &canvas.transform());
    shield.rectTransform().setSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    shield.AddComponent<engine::Image>().color = engine::Color::Rgba8(0, 0, 0, 0);
    // A strip along the bottom edge, under the hand's group bars: the felt above holds the
    // seat, the hand and its Add Here controls.
    auto& box = engine::GameObject::Create("Legend", &canvas.transform());
    box.rectTransform().setSizeDelta({1300, 54});
    box.transform().setLocalPosition({0, -511, 0});
    auto& back = box.AddComponent<engine::Image>();
    back.color = engine::Color::Rgba8(0, 0, 0, 150);
    back.raycastTarget = false;
    stateText_ = &legendLine(box.transform(), "State", "", 32, {240, 48}, {-510, 0, 0});
    stateText_->bold = true;
    legendLine(box.transform(), "Keys", Localize("watch_keys"_key), 28, {1000, 48}, {130, 0, 0});
    showState();
}

std::optional<Watch::Mark> Watch::MoveMark() {
    BoardManager* board = BoardManager::instance.get();
    User* user = User::instance.get();
    Bot* bot = board ? board->BotAt(0) : nullptr;
    if (!board || !user || !bot || board->gameState == Enums::GameState::None) return std::nullopt;
    ScoreBoard* score = ScoreBoard::instance.get();
    bool settled = score && score->nextRound && score->nextRound->activeInHierarchy();
    size_t pile = Waste::instance ? Waste::instance->wastePile.size() : 0;
    return Mark{board,  user->cardsObj.size(),     bot->cardsObj.size(),
                pile,   BoardManager::currentTurn, int(board->gameState),
                settled};
}

bool Watch::AfterFrame() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        engine::Application::Quit();
        return false;
    }
    if (pressed(KeyCode::P, KeyCode::Space)) {
        pause(state_ == State::Watching);
        state_ = state_ == State::Watching ? State::Paused : State::Watching;
        showState();
    } else if (state_ == State::Paused && pressed(KeyCode::N, KeyCode::Right)) {
        stepFrom_ = MoveMark();
        pause(false);
        state_ = State::Stepping;
        showState();
    }
    if (state_ == State::Paused) return true;
    if (!play_.AfterFrame()) return false;
    if (state_ == State::Stepping) {
        // Stepped from the deal or the score board, the next move is the first of a round.
        std::optional<Mark> now = MoveMark();
        if (now && now != stepFrom_) {
            pause(true);
            state_ = State::Paused;
            showState();
        }
    }
    return true;
}

void Watch::Run(engine::App& app, std::optional<uint64_t> frames) {
    Begin();
    bool paced = app.options().display == engine::AppOptions::Display::Window;
    for (uint64_t n = 0; !frames || n < *frames; ++n) {
        if (app.quitting()) break;
        if (paced)
            app.Run(1);
        else
            app.Step();
        if (!AfterFrame()) break;
    }
}

// Game time stands still under the overlay pause, the quit dialog's scale left alone.
// Game time stands still, and the frame runs no game code: a step of the table that waits on
// frames alone (the bot's analysis) waits too.
void Watch::pause(bool on) {
    if (on == holding_) return;
    holding_ = on;
    if (on)
        engine::Time::HoldOverlayPause();
    else
        engine::Time::ReleaseOverlayPause();
    if (auto* app = engine::App::current()) app->setHeld(on);
}

void Watch::showState() {
    if (!stateText_) return;
    stateText_->text = Localize(state_ == State::Paused ? "watch_paused"_key : "watch_watching"_key);
}
