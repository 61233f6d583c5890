#pragma once
// The table scene without its deal: the human's seat, the piles and the managers, ready
// for a hand written as text ("3H 4H 5H 9H").
#include <string>
#include <vector>

#include "game/players/human/CardGroup.h"
#include "game/players/human/User.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

std::vector<CardValue> Cards(const std::string& text);
std::string Names(const std::vector<engine::Ref<Card>>& cards);

class HandTest : public GameTest {
protected:
    HandTest();
    User& user() { return *User::instance; }
    // Deals `hand` to the human face down, in order; `reveal` groups it by suit at once.
    void Deal(const std::string& hand, bool reveal = true);
    Card& CardOf(const std::string& name);
    // Makes a group of the named cards, as the Group control does.
    CardGroup& Group(const std::string& names);
    // Throws the hand away, for the next case of a table.
    void NewHand();
    // Makes it the human's turn, with a card drawn, so declare tests and discards apply.
    void HoldDrawnCard();
    bool Shown(engine::GameObject* control) const { return control && control->activeInHierarchy(); }
    // The groups in the hand's display order, as text: "[3H 4H 5H] [9H]".
    std::string Layout();
};

} // namespace testing_support
