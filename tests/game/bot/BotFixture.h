#pragma once
// A bot seated at the real table without a deal, ready for hands written as text
// ("3H 4H 5H 9H 7C 7D KS 2S JD QD"); its analysis is read through BotView.
#include <functional>
#include <string>
#include <vector>

#include "game/lab/BotLab.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotView.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"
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

// The real table on the fixed 60 fps clock with the deck stacked, the bot in seat 1 and the
// human in seat 2.
class BotTableTest : public GameTest {
protected:
    BotTableTest();

    Bot& bot() { return *BoardManager::instance->BotAt(0); }
    User& user() { return *User::instance; }
    BoardManager& board() { return *BoardManager::instance; }
    std::vector<CardValue>& stock();
    std::vector<CardValue>& pile();
    bool Shown(engine::GameObject* control) const { return control && control->activeInHierarchy(); }

    // Loads the table with `opener` moving first and the deck stacked: each seat's ten cards,
    // the upcard, then the stock from its top; runs until the deal is complete.
    void Deal(int opener, const std::string& botHand, const std::string& userHand, const std::string& upcard,
              const std::string& stockTop = "");
    // Runs frames until `done` holds; the game seconds it took, or -1 past `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit = 10);
    // The human's turn, with its hand revealed and grouped.
    bool MyTurn();
    void HumanTakesUpcard();
    void HumanPasses();
    // Live declaration labels over the bot's seat with this text.
    int Labels(const std::string& text);

    engine::Subscription dealt;
    int deals = 0;
};

} // namespace testing_support
