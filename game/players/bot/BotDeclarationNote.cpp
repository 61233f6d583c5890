/*
 * Decides every LateUpdate whether the bot's declaration note stands, and switches the panel to
 * match. The same word table supplies the text and tells which game states call for a note at all.
 */
#include "game/players/bot/BotDeclarationNote.h"

#include "engine/core/GameObject.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/bot/Bot.h"
#include "game/table/BoardManager.h"

using State = Enums::GameState;

std::string BotDeclarationNote::Message(State declared, int deadwood) {
    switch (declared) {
    case State::Knock:
        return Localize("table_note_knock"_key, {std::to_string(deadwood)});
    case State::Gin:
        return Localize("table_note_gin"_key);
    case State::BigGin:
        return Localize("table_note_big_gin"_key);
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
    // The 0 is only a filler: what counts is whether the state has words, so any other state hides
    // the note.
    if (Message(board->gameState, 0).empty()) return false;
    // With no `answered` callback set, the note counts as unanswered.
    return bot->HandAtRest() && !(answered && answered());
}

void BotDeclarationNote::LateUpdate() {
    if (!panel) return;
    bool on = due();
    if (on && text) {
        std::string words = Message(BoardManager::instance->gameState, bot->points);
        if (text->text != words) text->text = words;
    }
    // Switched after the text is written, so the panel never comes up with old words.
    if (panel->activeSelf() != on) panel->SetActive(on);
}
