#pragma once
// A read-only look at the bot's hand analysis, for tests and tools: the groups in display
// order with what each wants and would throw, the creation order, the candidates, the
// deadwood and the card the bot would throw now.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "game/Enums.h"
#include "game/rules/CardValue.h"

class Bot;

struct BotView {
    struct Group {
        std::vector<CardValue> cards;
        Enums::Meld meld = Enums::Meld::None;
        bool canBeSeq = false, canBeSet = false;
        std::vector<CardValue> missingCards, discardCard;
    };
    std::vector<Group> groups;     // display order
    std::vector<int> groupedCards; // the display position of each group, in creation order
    std::vector<CardValue> discardCards;
    std::vector<CardValue> loose;     // cards in no group; not part of the JSON
    int deadwood = 0;                 // a fresh count, as the turn makes before declaring
    std::optional<CardValue> discard; // none for the random last pass, which is drawn only when played
    int discardPass = 0;

    static BotView Of(const Bot& bot);
    // {"groups":[...],"groupedCards":[...],"discardCards":[...],"deadwood":N,"discard":{"card":..,"pass":N}}
    engine::OrderedJson ToJson() const;
    // The groups as text, "[9H] [3H 4H 5H]", then loose cards as "+ 6S".
    std::string Layout() const;
    static const char* MeldName(Enums::Meld meld);
};
