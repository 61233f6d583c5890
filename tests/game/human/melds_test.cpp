// Meld rules, sorting, points and lay-offs of the human's groups.
#include <gtest/gtest.h>

#include "game/rules/Rules.h"
#include "tests/game/human/HandFixture.h"

using testing_support::Cards;
using Meld = Enums::Meld;

namespace {

// The first test judges bare card lists with rules::MeldOf. The others deal a hand, form groups
// with Group and read the cards, meld, points and stripe back from the CardGroup. Each of these
// deals first, since the groups are made from the dealt cards.
TEST(MeldRules, RunsAndSets) {
    struct Case {
        const char* cards;
        Meld meld;
    };
    // The ace is low only: A-2-3 is a run, while Q-K-A and K-A-2 are not, and the full suit from
    // ace to king still is one. Two fives of diamonds spoil a set, as its suits must differ.
    // Naming Case in the first element lets the type of the list be deduced, so the rest can be
    // bare braces.
    for (Case c : {Case{"3C 4C 5C", Meld::Run},
                   {"AH 2H 3H", Meld::Run},
                   {"QS KS AS", Meld::DeadWood},
                   {"KS AS 2S", Meld::DeadWood},
                   {"2C 3C", Meld::DeadWood},
                   {"4H 5H 7H", Meld::DeadWood},
                   {"5D 5H 5S", Meld::Set},
                   {"9C 9D 9H 9S", Meld::Set},
                   {"5D 5D 5H", Meld::DeadWood},
                   {"AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS", Meld::Run},
                   {"7C 7D", Meld::DeadWood},
                   {"6H 7H 8D", Meld::DeadWood}}) {
        auto cards = Cards(c.cards);
        EXPECT_EQ(rules::MeldOf(cards), c.meld) << c.cards;
    }
}

class GroupTest : public testing_support::HandTest {};

TEST_F(GroupTest, SortsJudgesColoursAndCounts) {
    Deal("KS QS JS 3C 4C 5C 5D 5H 5S 9H", false);
    CardGroup& run = Group("KS JS QS");
    EXPECT_EQ(testing_support::Names(run.group), "JS QS KS");
    EXPECT_EQ(run.meld, Meld::Run);
    // Jack, queen and king count ten each. A group keeps its own points even when it is a meld.
    EXPECT_EQ(run.points, 30);
    EXPECT_EQ(run.stripe->color, (engine::Color{0, 1, 0, 1}));
    CardGroup& set = Group("5D 5H 5S");
    EXPECT_EQ(set.meld, Meld::Set);
    EXPECT_EQ(set.points, 15);
    EXPECT_EQ(set.stripe->color, engine::Color::Rgba8(0, 255, 0, 180));
    CardGroup& clubs = Group("3C 4C 5C");
    EXPECT_EQ(clubs.points, 12);
    CardGroup& loose = Group("9H");
    EXPECT_EQ(loose.meld, Meld::DeadWood);
    EXPECT_EQ(loose.stripe->color, engine::Color::White());
    // The groups' 30, 15 and 12 points are left out, so only the loose nine counts.
    EXPECT_EQ(user().points, 9) << "melds add nothing to the deadwood";
}

TEST_F(GroupTest, LayOffExtendsARunAtEitherEndOrCompletesASet) {
    Deal("3C 4C 5C 5D 5H 5S 2C 6C 6D 7C", false);
    CardGroup& run = Group("3C 4C 5C");
    CardGroup& set = Group("5D 5H 5S");
    Group("2C 6C 6D 7C");
    struct Case {
        CardGroup* group;
        const char* card;
        bool fits;
    };
    // The run 3-4-5 takes the neighbour at either end. 7C would leave a gap at six, 6D has the
    // wrong suit for the run and the wrong rank for the set.
    for (Case c : {Case{&run, "2C", true},
                   {&run, "6C", true},
                   {&run, "6D", false},
                   {&run, "7C", false},
                   {&set, "6D", false}})
        EXPECT_EQ(c.group->isRequired(CardOf(c.card)), c.fits) << c.card;
    // The fourth five completes the set.
    user().addCard(*CardValue::Parse("5C"));
    EXPECT_TRUE(set.isRequired(CardOf("5C")));
}

TEST_F(GroupTest, EmptiedGroupRemovesItselfAndItsLastCardSurvives) {
    Deal("7H 8H 9H QS", false);
    CardGroup& hearts = Group("7H 8H 9H");
    Group("QS");
    // A Ref turns false once its object is destroyed, so it can be tested after the group is gone,
    // where a plain reference would dangle.
    engine::Ref<CardGroup> lone(user().groupedCards.back());
    Card& queen = CardOf("QS");
    hearts.addCard(queen);
    // The emptied group is gone only after a frame, not as soon as addCard returns.
    Frames(1);
    EXPECT_FALSE(lone);
    EXPECT_EQ(user().groupedCards.size(), 1u);
    EXPECT_TRUE(queen.alive());
    EXPECT_EQ(testing_support::Names(hearts.group), "7H 8H 9H QS");
    hearts.addCard(queen); // into the group that holds it already: nothing moves, nothing is lost
    Frames(1);
    EXPECT_EQ(hearts.GetCardsCount(), 4);
}

} // namespace
