#include "tests/game/bot/BotFixture.h"

#include <sstream>

#include "game/table/BoardManager.h"
#include "tests/game/human/HandFixture.h"

namespace testing_support {

std::vector<CardValue> Hand(const std::string& text) {
    return Cards(text);
}

std::string Text(const std::vector<CardValue>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}

std::string Describe(const BotView& view) {
    std::string s;
    for (auto& g : view.groups) {
        s += (s.empty() ? "[" : " / [") + Text(g.cards) + "] " + BotView::MeldName(g.meld);
        if (g.canBeSeq) s += " seq";
        if (g.canBeSet) s += " set";
        if (!g.missingCards.empty()) s += " wants " + Text(g.missingCards);
        if (!g.discardCard.empty()) s += " throws " + Text(g.discardCard);
    }
    return s;
}

BotTest::BotTest()
    : lab([this] { Frames(1); },
          [this](engine::LogLevel level, std::string_view text) {
              log.push_back({level, std::string(text)});
          }) {}

void BotTest::Deal(const std::string& hand) {
    lab.Deal(Hand(hand));
}

void BotTest::Hold(const std::string& cards) {
    lab.Seat();
    for (auto& c : Hand(cards))
        bot().addCard(c);
}

Card& BotTest::CardOf(const std::string& name) {
    for (auto& c : bot().cardsObj)
        if (c && c->CV.ToString() == name) return *c;
    ADD_FAILURE() << name << " is not in the bot's hand";
    return *bot().cardsObj.front();
}

BotCardGroup& BotTest::Group(const std::string& cards) {
    std::vector<engine::Ref<Card>> chosen;
    for (auto& c : Hand(cards))
        chosen.emplace_back(CardOf(c.ToString()));
    return *bot().createGroup(chosen);
}

void BotTest::Draw(const std::string& card) {
    BotLab::PlaceDrawnCard(bot(), Hand(card).at(0));
}

void BotTest::HoldDrawnCard() {
    BoardManager::currentTurn = bot().playerID;
    bot().canDiscardCard = true;
    bot().CalculatePoints();
}

} // namespace testing_support
