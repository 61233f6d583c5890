// The human's hand: reveal, selection, grouping, spacing and the deadwood count.
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "tests/game/human/HandFixture.h"

namespace {

class HandGroupingTest : public testing_support::HandTest {};

TEST_F(HandGroupingTest, RevealGroupsBySuitInSuitOrder) {
    Deal("9H 3D KS 4D 2S 5D 10H QS JS 8H");
    EXPECT_EQ(Layout(), "[3D 4D 5D] [8H 9H 10H] [2S JS QS KS]");
    // Deal adds to the hand already held, so the first club makes a fourth group beside the three
    // above.
    Deal("AC");
    EXPECT_EQ(user().groupedCards.size(), 4u);
}

TEST_F(HandGroupingTest, SelectionShowsGroupOrDiscardControls) {
    Deal("3C 4C 5C 9D");
    user().canDiscardCard = false;
    CardOf("3C").selectCard();
    EXPECT_FALSE(Shown(user().GroupCardButton));
    EXPECT_FALSE(Shown(user().discardCardButton)) << "not the discard step";
    CardOf("9D").selectCard();
    EXPECT_TRUE(Shown(user().GroupCardButton));
    EXPECT_FALSE(Shown(user().discardCardButton));
    user().canDiscardCard = true;
    // This leaves 3C alone selected: one card offers the discard, now that it is allowed, while
    // Group needs more than one.
    CardOf("9D").selectCard(); // tapped again: off
    EXPECT_FALSE(Shown(user().GroupCardButton));
    EXPECT_TRUE(Shown(user().discardCardButton));
    Frames(1);
    engine::Vec3 raised = CardOf("3C").cardImage->transform().localPosition();
    EXPECT_EQ(raised.y, 40);
    CardOf("3C").selectCard();
    EXPECT_EQ(CardOf("3C").cardImage->transform().localPosition().y, 0) << "tapped twice: at rest";
}

TEST_F(HandGroupingTest, AddHereIsOfferedOnEveryGroupHoldingNoneOfTheSelection) {
    Deal("3C 4C 9D 10D 5H");
    CardOf("3C").selectCard();
    Frames(1);
    for (auto& g : user().groupedCards) {
        bool holdsSelection = g->group.front()->CV.Suit == 1;
        EXPECT_EQ(Shown(g->addHereButton), !holdsSelection) << testing_support::Names(g->group);
    }
    // The hearts come last in suit order, so back() is [5H]. 3C leaves the clubs and lands before
    // 5H, although it was added later.
    user().groupedCards.back()->OnAddHereClick(); // onto the hearts
    Frames(1);
    EXPECT_EQ(Layout(), "[4C] [9D 10D] [3C 5H]");
    // The move also ends the selection; were 3C still selected, [4C] and [9D 10D] would offer Add
    // Here.
    for (auto& g : user().groupedCards)
        EXPECT_FALSE(Shown(g->addHereButton));
}

TEST_F(HandGroupingTest, GroupingEveryCardOfAGroupRemovesTheOldOne) {
    Deal("7S 8S 9S 2D");
    for (const char* c : {"7S", "8S", "9S"})
        CardOf(c).selectCard();
    // The three cards are the whole spade group from the deal. If the emptied group stayed, the
    // count would be 3 rather than 2.
    user().OnGroupCards();
    Frames(1);
    EXPECT_EQ(user().groupedCards.size(), 2u);
    EXPECT_EQ(Layout(), "[2D] [7S 8S 9S]");
}

TEST_F(HandGroupingTest, SpacingFollowsTheNumberOfGroups) {
    struct Case {
        int groups;
        float spacing;
    };
    // The cases sit on both sides of each step: 5 and 6, 7 and 8, 10 and 11, 14 and 15. The
    // spacing tightens up to 14 groups, then widens again from -45 to -25 at 15.
    for (Case c :
         {Case{1, 5}, {5, 5}, {6, -15}, {7, -15}, {8, -35}, {10, -35}, {11, -45}, {14, -45}, {15, -25}})
        EXPECT_EQ(User::SpacingFor(c.groups), c.spacing) << c.groups;
    // Dealt without the reveal, so the only groups are the ones made below, one card each: five,
    // with 9D still loose.
    Deal("AC 3D 5H 7S 9C 9D", false);
    for (const char* c : {"AC", "3D", "5H", "7S", "9C"})
        Group(c);
    auto* row = user().handCard->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_EQ(row->spacing(), 5);
    // The sixth group crosses the first step, and the row must take the new spacing without
    // another call.
    Group("9D");
    EXPECT_EQ(row->spacing(), -15);
}

TEST_F(HandGroupingTest, DeadwoodCountsOnlyCardsOutsideMelds) {
    Deal("3H 4H 5H 8C 8D 8S 7D KC 2S", false);
    Group("3H 4H 5H");
    Group("8C 8D 8S");
    Group("7D KC 2S");
    // Only the last group counts: 7 + 10 + 2 = 19. The run's 12 and the set's 24 are left out.
    EXPECT_EQ(user().points, 19);
    EXPECT_EQ(user().pointsText->text, "19");
}

} // namespace
