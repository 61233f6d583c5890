#pragma once
// The hints of the human's turn, drawn from what the human can see and nothing else: the
// hand, the discard pile and what the bot did in the open. The bot's hand and the stock's
// order are not in VisibleState, so no hint can depend on them.
#include <optional>
#include <string>
#include <vector>

#include "game/Enums.h"
#include "game/rules/CardValue.h"

namespace hints {

enum class Phase { None, Draw, Discard };
enum class Draw { None, Stock, FaceUp, Pass };

struct VisibleState {
    Phase phase = Phase::None;
    std::vector<CardValue> hand; // the human's cards in the order they arrived
    std::vector<CardValue> pile; // the discard pile, its top last
    bool stockOffered = false, faceUpOffered = false, passOffered = false; // the draw controls shown
    int knockLimit = 10;
    // The bot's open play this round.
    std::vector<CardValue> botTook;   // taken from the pile, in order
    std::vector<CardValue> botPassed; // upcards it let lie and cards it threw, in order
    std::vector<CardValue> botHolds;  // taken openly and not thrown since
    int botStockDraws = 0;            // cards it drew face down

    bool operator==(const VisibleState& other) const;
};

struct Hint {
    Draw draw = Draw::None;           // before the draw
    std::optional<CardValue> discard; // after it; none for big gin
    int leaves = 0;                   // deadwood after the discard, the rest arranged at best
    Enums::GameState declare = Enums::GameState::None; // Knock, Gin or BigGin when possible
    int undercutPercent = 0;                           // for a knock only

    bool operator==(const Hint& other) const;
};

Hint Advise(const VisibleState& state);

// How much the bot seems to collect around `card`: positive for ranks and suit neighbours it
// took, negative for ones it let go. Only the open history counts.
int BotInterest(const CardValue& card, const VisibleState& state);

// The chance, 0 to 1, that the bot ends at or below `deadwood` after laying off on `melds`
// (the human's melds once knocked with the ten cards kept). See the model in Hints.cpp.
double UndercutRisk(const std::vector<CardValue>& kept, int deadwood, const VisibleState& state,
                    int samples = 400);

// "7♥", "10♠", "K♦": how the notes name a card.
std::string CardName(const CardValue& card);

} // namespace hints
