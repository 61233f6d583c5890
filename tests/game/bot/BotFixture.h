#pragma once
// A bot seated at the real table without a deal, ready for hands written as text
// ("3H 4H 5H 9H 7C 7D KS 2S JD QD"); its analysis is read through BotView.
#include <string>
#include <vector>

#include "game/lab/BotLab.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotView.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

std::vector<CardValue> Hand(const std::string& text);
std::string Text(const std::vector<CardValue>& cards);
// Every group in display order: "[3H 4H 5H] Run seq wants 2H 6H / [9H] DeadWood throws 9H".
std::string Describe(const BotView& view);

class BotTest : public GameTest {
protected:
    BotTest();
    Bot& bot() { return *lab.bot(); }
    // Deals `hand` to a fresh bot in that order and analyses it as after the deal.
    void Deal(const std::string& hand);
    // A fresh bot holding `cards` loose and unanalysed, for building groups by hand.
    void Hold(const std::string& cards);
    // A group of the named cards, made after the others.
    BotCardGroup& Group(const std::string& cards);
    // A drawn card joining the hand, placed as after its flight.
    void Draw(const std::string& card);
    Card& CardOf(const std::string& name);
    BotView View() { return BotView::Of(bot()); }
    std::string Layout() { return View().Layout(); }
    // The bot's turn with a card drawn, as the declare tests and the discard need it.
    void HoldDrawnCard();

    BotLab lab;
};

} // namespace testing_support
