#include "game/players/bot/BotDeclarationNote.h"

#include "engine/core/GameObject.h"
#include "game/players/bot/Bot.h"
#include "game/table/BoardManager.h"

using State = Enums::GameState;

std::string BotDeclarationNote::Message(State declared, int deadwood) {
    switch (declared) {
    case State::Knock:
        return "Opponent knocked with " + std::to_string(deadwood) +
               ".\nArrange your melds, then press Done.";
    case State::Gin:
        return "Opponent went gin.\nArrange your melds, then press Done to see the score.";
    case State::BigGin:
        return "Opponent went big gin.\nArrange your melds, then press Done to see the score.";
    default:
        return "";
    }
}

bool BotDeclarationNote::Shown() const {
    return panel && panel->activeInHierarchy();
}

// The note waits for the thrown card to land, so a knock names the deadwood that is scored.
bool BotDeclarationNote::due() const {
    BoardManager* board = BoardManager::instance.get();
    if (!bot || !board || !bot->knocked || board->knockPlayerId != bot->playerID) return false;
    if (Message(board->gameState, 0).empty()) return false;
    return bot->HandAtRest() && !(answered && answered());
}

void BotDeclarationNote::LateUpdate() {
    if (!panel) return;
    bool on = due();
    if (on && text) {
        std::string words = Message(BoardManager::instance->gameState, bot->points);
        if (text->text != words) text->text = words;
    }
    if (panel->activeSelf() != on) panel->SetActive(on);
}
