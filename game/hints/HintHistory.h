#pragma once
// What the bot did in the open during a round, told apart frame by frame from what the table
// shows: the discard pile, the stock's counter, whose turn it is, the bot's pass and the
// human's hand. Nothing hidden goes in, so nothing hidden comes out.
#include <vector>

#include "game/rules/CardValue.h"

namespace hints {

struct TableView {
    bool botsTurn = false;
    bool botPassed = false;      // the bot said "Passed" on the opening turns
    std::vector<CardValue> pile; // the discard pile, its top last
    int stock = 0;               // the stock's counter
    std::vector<CardValue> hand; // the human's cards
};

class HintHistory {
public:
    void Observe(const TableView& now);

    const std::vector<CardValue>& took() const { return took_; }
    const std::vector<CardValue>& passed() const { return passed_; }
    const std::vector<CardValue>& holds() const { return holds_; }
    int stockDraws() const { return stockDraws_; }

private:
    void pass(const CardValue& card);
    bool humanHad(const CardValue& card) const;

    bool started_ = false;
    TableView last_;
    std::vector<CardValue> took_, passed_, holds_;
    std::vector<CardValue> human_; // cards last seen with the human and not taken by the bot since
    int stockDraws_ = 0;
};

} // namespace hints
