#include "game/hints/HintHistory.h"

#include <algorithm>

namespace hints {

namespace {
bool in(const std::vector<CardValue>& cards, const CardValue& card) {
    return std::any_of(cards.begin(), cards.end(), [&](const CardValue& c) { return c.equals(card); });
}
void erase(std::vector<CardValue>& cards, const CardValue& card) {
    std::erase_if(cards, [&](const CardValue& c) { return c.equals(card); });
}
} // namespace

void HintHistory::pass(const CardValue& card) {
    if (!in(passed_, card)) passed_.push_back(card);
}

bool HintHistory::humanHad(const CardValue& card) const {
    return in(human_, card);
}

void HintHistory::Observe(const TableView& now) {
    for (const CardValue& c : now.hand)
        if (!in(human_, c)) human_.push_back(c);
    if (!started_) {
        started_ = true;
        last_ = now;
        return;
    }
    const TableView& was = last_;
    size_t common = 0;
    while (common < was.pile.size() && common < now.pile.size() && was.pile[common].equals(now.pile[common]))
        ++common;
    const bool refilled = now.stock > was.stock; // the pile went back under the stock, unshuffled
    const bool dealt = now.stock < was.stock;    // a card left the stock this frame
    if (refilled) human_ = now.hand;             // its old throws may come back from the stock

    // The bot let the upcard lie: a pass, or a draw from the stock while a card was on top.
    if (now.botPassed && !was.botPassed && !was.pile.empty()) pass(was.pile.back());
    if (dealt && was.botsTurn && now.botsTurn && !was.pile.empty() && common == was.pile.size() &&
        now.pile.size() == was.pile.size()) {
        pass(was.pile.back());
        stockDraws_ += was.stock - now.stock;
    }

    // Cards gone from the pile: taken by whoever's turn it is, unless the stock was refilled.
    if (!refilled)
        for (size_t i = common; i < was.pile.size(); ++i) {
            const CardValue& gone = was.pile[i];
            if (!was.botsTurn) continue; // the human's draw shows in the hand
            took_.push_back(gone);
            erase(passed_, gone); // taking it back says more than having let it go
            if (!in(holds_, gone)) holds_.push_back(gone);
            erase(human_, gone);
        }

    // Cards new on the pile: the human's throws are cards the human held; a card that left the
    // stock in the same frame is the dealer's upcard; any other came from the bot.
    for (size_t i = common; i < now.pile.size(); ++i) {
        const CardValue& added = now.pile[i];
        if (humanHad(added)) continue;
        if (dealt) continue;
        pass(added);
        erase(holds_, added);
    }
    last_ = now;
}

} // namespace hints
