/*
 * Drives one bot at a freshly loaded table from text lines and answers each with JSON. A line that
 * does not open with a command word is read as a hand: Handle checks it, Deal reloads the scene
 * through Seat, and BotView reports the result. The commands draw, discard and upcard then work on
 * that same bot, so they are refused until a hand has been dealt. Game time moves only when step_
 * is called, so each wait here is an explicit step.
 */
#include "game/lab/BotLab.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotHelper.h"
#include "game/players/bot/BotView.h"
#include "game/rules/Rules.h"
#include "game/scenes/Scenes.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/table/SetupScene.h"

namespace {
constexpr const char* kScene = "BotLab";

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}
} // namespace

BotLab::BotLab(std::function<void()> step, engine::Debug::Sink forward)
    : step_(std::move(step)), forward_(std::move(forward)) {
    // The sink holds this object's address, so the lab must stay where it was built until the
    // destructor replaces the sink.
    engine::Debug::setSink([this](engine::LogLevel level, std::string_view text) {
        if (capture_) capture_->emplace_back(text);
        if (forward_) forward_(level, text);
    });
    // The lab hands the bot its cards itself.
    engine::SceneManager::RegisterScene(kScene, scenes::BuildTableWithoutDeal);
}

BotLab::~BotLab() {
    engine::Debug::setSink(forward_);
}

Bot* BotLab::bot() const {
    return BoardManager::instance ? BoardManager::instance->BotAt(0) : nullptr;
}

bool BotLab::holds(const CardValue& value) const {
    Bot* b = bot();
    return b && BotHelper::find(value, b->cardsObj);
}

engine::OrderedJson BotLab::error(const std::string& why) const {
    engine::OrderedJson j;
    j["error"] = why;
    return j;
}

void BotLab::Seat() {
    engine::SceneManager::LoadScene(kScene);
    // The board is looked up only after this step, since it comes with the loaded scene.
    step_();
    BoardManager* board = BoardManager::instance.get();
    board->GetComponent<SetupScene>()->spawnBots(Dealer::noOfPlayer);
    step_(); // the seat wakes and starts
    Bot* b = bot();
    BoardManager::currentTurn = b->playerID;
    board->gameState = Enums::GameState::Running;
}

void BotLab::Deal(const std::vector<CardValue>& hand) {
    Seat();
    Bot* b = bot();
    for (auto& cv : hand)
        b->addCard(cv);
    // Called once the whole hand is in, so the analysis sees all the cards together.
    b->OnCardDealt();
    dealt_ = true;
}

Card* BotLab::PlaceDrawnCard(Bot& bot, const CardValue& value) {
    bot.clearSelectedCards();
    Card* card = MoveObject::SpawnCard(value, bot.handCard);
    // With no card spawned the hand is unchanged, but the selection has already been cleared.
    if (!card) return nullptr;
    bot.addCard(*card);
    bot.ShowCards();
    bot.PutInToGroup(*card);
    return card;
}

bool BotLab::Discard() {
    Bot* b = bot();
    if (!b || b->cardsObj.empty()) return false;
    // As in a turn: the declare tests have cleared the selection, a card has been drawn.
    BoardManager::currentTurn = b->playerID;
    // Raised before the throw and read back after OnDiscardCard: if it is still true, nothing was
    // thrown.
    b->canDiscardCard = true;
    b->clearSelectedCards();
    b->isUpdatedCards = false;
    if (b->discardCards.empty()) engine::Debug::Log("<color=red>No More Discardable Cards</color>");
    if (Card* card = b->GetDiscadableCard()) b->addSelectedCards(*card);
    b->OnDiscardCard();
    bool thrown = !b->canDiscardCard;
    // Steps until the bot reports its cards updated, for at most 600 frames, so a throw that never
    // settles cannot hang the caller. When nothing was thrown the loop is skipped, yet the turn is
    // still passed on below.
    for (int i = 0; thrown && i < 600 && !b->isUpdatedCards; ++i)
        step_();
    b->isUpdatedCards = false;
    b->UpdateRequiredCards();
    b->changeTurn();
    b->CalculatePoints();
    return thrown;
}

void BotLab::AnswerAll(std::istream& in, std::ostream& out) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    bool first = true;
    for (std::string line; std::getline(in, line); first = false) {
        if (first && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        out << engine::ToJson(Handle(line)) << std::endl; // flushed: a caller may wait on each answer
    }
}

engine::OrderedJson BotLab::Handle(const std::string& line) {
    std::vector<std::string> w = words(line);
    if (w.empty()) return error("empty line");
    const std::string& command = w[0];
    bool isCommand = command == "draw" || command == "discard" || command == "upcard";
    if (!isCommand) {
        std::vector<CardValue> hand;
        for (auto& name : w) {
            auto cv = CardValue::Parse(name);
            if (!cv) return error("unknown card: " + name);
            // Compares with the cards read so far, so "6H 6H" is refused at its second word.
            for (auto& h : hand)
                if (h.equals(*cv)) return error("card twice in the hand: " + name);
            hand.push_back(*cv);
        }
        if (hand.size() != size_t(rules::kHandSize))
            return error("a hand is ten distinct cards, not " + std::to_string(hand.size()));
        // Reached only by a hand that passed the checks; a refused line leaves the earlier table
        // and bot as they were.
        Deal(hand);
        return BotView::Of(*bot()).ToJson();
    }
    if (!dealt_ || !bot()) return error("no hand dealt yet");
    if (command == "discard") {
        if (w.size() != 1) return error("discard takes no card");
        if (!Discard()) return error("nothing could be thrown");
        return BotView::Of(*bot()).ToJson();
    }
    if (w.size() != 2) return error(command + " takes one card");
    auto cv = CardValue::Parse(w[1]);
    if (!cv) return error("unknown card: " + w[1]);
    if (holds(*cv)) return error("card already in the hand: " + w[1]);
    Bot& b = *bot();
    if (command == "upcard") {
        engine::OrderedJson j;
        j["upcard"] = cv->ToString();
        // Answered without PlaceDrawnCard, so the tested card does not join the hand.
        j["wanted"] = BotHelper::UpcardTest(*cv, b.groupedCards, b.cardsObj);
        return j;
    }
    std::vector<std::string> lines;
    // Points at a local list, so it is set just around the placing and cleared before the list
    // goes out of scope.
    capture_ = &lines;
    PlaceDrawnCard(b, *cv);
    capture_ = nullptr;
    engine::OrderedJson j = BotView::Of(b).ToJson();
    j["log"] = lines;
    return j;
}
