/*
 * Watches the table once a frame and shows the current advice as a note and an outline around the
 * thing to touch. LateUpdate feeds the visible table to the history, combines the history with the
 * human's hand and controls into one state, and asks for new advice when that state differs from
 * the last. The saved state and hint then decide whether the note is shown and where the marker
 * goes. The game's own objects are only read here.
 */
#include "game/hints/TableHints.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Singleton.h"
#include "game/hints/HintsSetting.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/rules/Rules.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"

using hints::Draw;
using hints::Phase;
using State = Enums::GameState;

void TableHints::Awake() {
    engine::MakeSingleton(*this, instance);
}

void TableHints::Start() {
    // Read once: LateUpdate tests this copy, so flipping the stored setting does not affect a
    // table already started.
    on_ = hints::Enabled();
    if (note) note->SetActive(false);
    if (marker) marker->gameObject().SetActive(false);
}

void TableHints::ResetStatics() {
    instance = nullptr;
}

// Only what is on show: the pile's faces, the stock's counter, the turn marker, the bot's
// "Passed" and the human's own cards.
hints::TableView TableHints::ViewOfTable() {
    hints::TableView view;
    User* human = User::instance.get();
    BoardManager* board = BoardManager::instance.get();
    // Turn 0 counts as nobody's; taking it for the bot's would credit the bot with cards that
    // leave the pile between turns.
    view.botsTurn = human && BoardManager::currentTurn != 0 && BoardManager::currentTurn != human->playerID;
    view.botPassed = board && board->hasBotPassed;
    if (Waste* waste = Waste::instance.get()) view.pile = waste->wastePile;
    if (Dealer* dealer = Dealer::instance.get()) view.stock = int(dealer->deck.cardValuesList.size());
    if (human)
        for (auto& c : human->cardsObj)
            if (c) view.hand.push_back(c->CV);
    return view;
}

hints::VisibleState TableHints::ReadTable(const hints::HintHistory& history) {
    hints::VisibleState state;
    User* human = User::instance.get();
    BoardManager* board = BoardManager::instance.get();
    if (Waste* waste = Waste::instance.get()) state.pile = waste->wastePile;
    state.knockLimit = BoardManager::knockPoint;
    state.botTook = history.took();
    state.botPassed = history.passed();
    state.botHolds = history.holds();
    state.botStockDraws = history.stockDraws();
    // Without a human the phase stays None, which keeps every hint hidden.
    if (!human) return state;
    for (auto& c : human->cardsObj)
        if (c) state.hand.push_back(c->CV);
    auto shown = [](engine::GameObject* control) { return control && control->activeSelf(); };
    state.stockOffered = shown(human->newCardButton);
    state.faceUpOffered = shown(human->faceupCardButton);
    state.passOffered = shown(human->PassButton);
    bool turn = BoardManager::currentTurn == human->playerID && !human->isPlayed && !human->knocked &&
                board && board->gameState == State::Running;
    // The flag alone is not enough: with a hand size of ten, ten cards ask for a draw and eleven
    // for a discard, and a count that does not match its flag leaves the phase at None.
    if (turn && human->canDrawCard && state.hand.size() == size_t(rules::kHandSize))
        state.phase = Phase::Draw;
    else if (turn && human->canDiscardCard && state.hand.size() == size_t(rules::kHandSize) + 1)
        state.phase = Phase::Discard; // the drawn card has landed, none is on its way out
    return state;
}

std::string TableHints::Note(const hints::Hint& hint, const hints::VisibleState& state) {
    // Advise fills in draw only before the draw, so Draw::None means the hint is about a discard
    // or there is no advice.
    switch (hint.draw) {
    case Draw::FaceUp:
        return state.pile.empty() ? "" : Localize("hint_take"_key, {hints::CardName(state.pile.back())});
    case Draw::Stock:
        return Localize("hint_stock"_key);
    case Draw::Pass:
        return Localize("hint_pass"_key);
    case Draw::None:
        break;
    }
    if (hint.declare == State::BigGin) return Localize("hint_big_gin"_key);
    if (!hint.discard) return "";
    std::string card = hints::CardName(*hint.discard);
    if (hint.declare == State::Gin) return Localize("hint_gin"_key, {card});
    if (hint.declare == State::Knock)
        return Localize("hint_knock"_key,
                        {card, std::to_string(hint.leaves), std::to_string(hint.undercutPercent)});
    return Localize("hint_discard"_key, {card, std::to_string(hint.leaves)});
}

bool TableHints::due() const {
    // The order matters: seen_ is empty until the first watched frame, so it is tested before it
    // is dereferenced.
    return on_ && seen_ && seen_->phase != Phase::None && !Note(hint_, *seen_).empty();
}

bool TableHints::Shown() const {
    return note && note->activeSelf();
}

engine::Transform* TableHints::target(bool& control) const {
    control = false;
    User* human = User::instance.get();
    switch (hint_.draw) {
    case Draw::Stock:
        return stockPile ? &stockPile->transform() : nullptr;
    case Draw::FaceUp: {
        Waste* waste = Waste::instance.get();
        if (!waste || waste->wastePileObjects.empty() || !waste->wastePileObjects.back()) return nullptr;
        return &waste->wastePileObjects.back()->transform();
    }
    case Draw::Pass:
        control = true;
        return human && human->PassButton ? &human->PassButton->transform() : nullptr;
    case Draw::None:
        break;
    }
    if (!hint_.discard || !human) return nullptr;
    // The hint names a card by value, so its object is looked up in the hand.
    for (auto& c : human->cardsObj)
        if (c && c->CV.equals(*hint_.discard))
            return c->cardImage ? &c->cardImage->transform() : &c->transform();
    return nullptr;
}

engine::Transform* TableHints::Target() const {
    bool control = false;
    return marker && marker->gameObject().activeSelf() ? target(control) : nullptr;
}

void TableHints::LateUpdate() {
    if (!on_) return; // off: nothing is watched, nothing shown
    // Runs on every watched frame, even with no hint due, since the history works by comparing
    // neighbouring frames; and before ReadTable, which copies its results into the state.
    history_.Observe(ViewOfTable());
    hints::VisibleState now = ReadTable(history_);
    // A knock's advice plays out hundreds of sampled hands, so it is worked out once for each new
    // state and not each frame.
    if (!seen_ || !(*seen_ == now)) {
        seen_ = now;
        hint_ = hints::Advise(now);
        if (noteText) noteText->text = Note(hint_, now);
    }
    bool shown = due();
    if (note && note->activeSelf() != shown) note->SetActive(shown);
    bool control = false;
    // Looked up again each frame, because the object to outline can be replaced while the state
    // stays equal.
    engine::Transform* on = shown ? target(control) : nullptr;
    if (!marker) return;
    if (on) {
        // Follows the card as it rises, tilts on the pile or moves with its group.
        marker->gameObject().rectTransform().setSizeDelta(control ? controlOutlineSize : cardOutlineSize);
        marker->sprite = control ? controlOutline : cardOutline;
        marker->transform().setPosition(on->position());
        marker->transform().setRotation(on->rotation());
    }
    // Without a target the marker goes off even if the note stays.
    if (marker->gameObject().activeSelf() != bool(on)) marker->gameObject().SetActive(bool(on));
}
