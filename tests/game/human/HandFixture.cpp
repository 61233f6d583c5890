/*
 * Turns text into the human's hand and the hand back into text, so a test can state both as short
 * strings. Deal and Group work through User's own methods and then run one frame, so a test reads
 * the hand after that frame. Layout reads the children of handCard rather than groupedCards, so it
 * checks the displayed order.
 */
#include "tests/game/human/HandFixture.h"

#include <sstream>

#include "engine/core/Scene.h"
#include "game/scenes/Scenes.h"
#include "game/table/BoardManager.h"
#include "game/table/SetupScene.h"

namespace testing_support {

std::vector<CardValue> Cards(const std::string& text) {
    std::vector<CardValue> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        auto c = CardValue::Parse(word);
        EXPECT_TRUE(c) << "not a card: " << word;
        // A bad word fails the test but is left out, so the remaining cards are still returned.
        if (c) out.push_back(*c);
    }
    return out;
}

std::string Names(const std::vector<engine::Ref<Card>>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + (c ? c->CV.ToString() : "gone");
    return s;
}

HandTest::HandTest() {
    LoadScene(scenes::BuildTableWithoutDeal); // the test hands out the cards itself
}

void HandTest::Deal(const std::string& hand, bool reveal) {
    for (auto& c : Cards(hand))
        user().addCard(c);
    if (reveal) user().View();
    Frames(1);
}

Card& HandTest::CardOf(const std::string& name) {
    for (auto& c : user().cardsObj)
        if (c && c->CV.ToString() == name) return *c;
    ADD_FAILURE() << name << " is not in the hand";
    // The failure doesn't stop the test, so the first card is returned in its place; the hand must
    // hold at least one.
    return *user().cardsObj.front();
}

CardGroup& HandTest::Group(const std::string& names) {
    // A card still selected, such as one just drawn, would otherwise join the named ones.
    user().removeAllSelectedCards();
    for (auto& c : Cards(names))
        user().addSelectedCards(CardOf(c.ToString()));
    CardGroup* g = user().createGroup();
    Frames(1);
    return *g;
}

void HandTest::NewHand() {
    // The objects are reached through these lists, so they are destroyed before the lists are
    // cleared.
    for (auto& c : user().cardsObj)
        if (c) engine::Destroy(c->gameObject());
    for (auto& g : user().groupedCards)
        if (g) engine::Destroy(g->gameObject());
    user().cardsObj.clear();
    user().groupedCards.clear();
    user().selectedCards.clear();
    user().knocked = user().isPlayed = false;
    Frames(1);
}

void HandTest::HoldDrawnCard() {
    // Only the turn's state is set and no card is added, so the caller deals the extra card
    // itself.
    BoardManager::currentTurn = user().playerID;
    user().canDiscardCard = true;
    user().CalculatePoints();
}

std::string HandTest::Layout() {
    std::string s;
    engine::Transform* hand = user().handCard;
    for (int i = 0; i < hand->childCount(); ++i) {
        auto* g = hand->GetChild(i)->gameObject().GetComponent<CardGroup>();
        // A group already marked for destruction can still be a child here, and would show up as a
        // stale entry.
        if (!g || g->gameObject().destroyRequested()) continue;
        s += (s.empty() ? "[" : " [") + Names(g->group) + "]";
    }
    return s;
}

} // namespace testing_support
