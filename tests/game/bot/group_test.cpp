// One group of the bot's hand: what it wants, what it throws, how it splits.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "tests/game/bot/BotFixture.h"

namespace {

using testing_support::Describe;
using Meld = Enums::Meld;

// Exercises a group of the bot's cards on its own: named cards are put in the bot's hand and
// gathered into a group, a step is called on it directly, and the outcome is read back as text
// through Describe or Layout. Adding a card re-examines the meld and points, but the wants and
// throws change only when FindMissingCards runs, so tests call it before reading them. An emptied
// group leaves the bot's list at once while its object lasts until a later frame, which is why
// tests advance frames before checking what survived.
class BotGroupTest : public testing_support::BotTest {
protected:
    // A bot holding just `cards`, all in one group.
    BotCardGroup& Only(const std::string& cards) {
        // Hold comes first, since the group is made from cards in the hand. It also replaces the
        // previous hand, which lets table-driven tests call this once per case.
        Hold(cards);
        return Group(cards);
    }
};

// A sequence wants its open ends or a single one-rank gap: 5H 7H wants 6H, while 5H 8H is too far
// apart and both cards become throws. The ace is low only, so AH 2H wants just 3H and QS KS just
// JS.
TEST_F(BotGroupTest, MissingCardsFlagsAndCandidatesFollowTheCards) {
    struct Case {
        const char *cards, *described;
        engine::Color stripe;
    };
    // The expected stripe follows the meld: white for DeadWood, translucent green for Set, opaque
    // green for Run. Set and Run differ only in alpha.
    const engine::Color green{0, 1, 0, 1}, translucent = engine::Color::Rgba8(0, 255, 0, 180),
                                           white = engine::Color::White();
    for (Case c : {
             Case{"5H 6H", "[5H 6H] DeadWood seq wants 4H 7H", white},
             {"AH 2H", "[AH 2H] DeadWood seq wants 3H", white},
             {"QS KS", "[QS KS] DeadWood seq wants JS", white},
             {"5H 7H", "[5H 7H] DeadWood seq wants 6H", white},
             {"5H 8H", "[5H 8H] DeadWood throws 5H 8H", white},
             {"3H 4H 6H 7H", "[3H 4H 6H 7H] DeadWood seq wants 5H", white},
             {"7C 7D", "[7C 7D] DeadWood set wants 7H 7S", white},
             {"7S 7C 7D", "[7C 7D 7S] Set set wants 7H", translucent},
             {"7C 7D 7H 7S", "[7C 7D 7H 7S] Set set", translucent},
             {"5H 3H 4H", "[3H 4H 5H] Run seq wants 2H 6H", green},
             {"9H 10H JH QH KH", "[9H 10H JH QH KH] Run seq wants 8H", green},
             {"5H 9S", "[5H 9S] DeadWood throws 5H 9S", white},
             {"5H", "[5H] DeadWood throws 5H", white},
         }) {
        BotCardGroup& g = Only(c.cards);
        EXPECT_NE(g.meld, Meld::None) << c.cards << ": examined as it is made";
        g.FindMissingCards();
        EXPECT_EQ(Describe(View()), c.described) << c.cards;
        // A fatal check, because the stripe is dereferenced next.
        ASSERT_TRUE(g.stripe);
        EXPECT_EQ(g.stripe->color.r, c.stripe.r) << c.cards;
        EXPECT_EQ(g.stripe->color.g, c.stripe.g) << c.cards;
        EXPECT_EQ(g.stripe->color.a, c.stripe.a) << c.cards;
    }
}

TEST_F(BotGroupTest, ReExaminingLeavesTheWantsAloneUntilTheNextLook) {
    Hold("5H 6H 8C");
    BotCardGroup& g = Group("5H 6H");
    g.FindMissingCards();
    // Joining re-examines the group at once: the points become 5 + 6 + 8 = 19, while the wants and
    // canBeSeq still describe 5H 6H.
    g.addCard(CardOf("8C"));
    EXPECT_EQ(g.meld, Meld::DeadWood);
    EXPECT_EQ(g.points, 19);
    EXPECT_EQ(testing_support::Text(g.missingCards), "4H 7H") << "only FindMissingCards changes the wants";
    EXPECT_TRUE(g.canBeSeq);
    g.FindMissingCards();
    EXPECT_EQ(Describe(View()), "[8C 5H 6H] DeadWood throws 8C 5H 6H");
}

// At least three melding cards must remain. 4H 5H 6H 7H can lose either end, but losing 5H leaves
// 4H 6H 7H, which is no run. A four-card set can spare a card; a three-card meld cannot.
TEST_F(BotGroupTest, SplitIsAllowedOnlyWhenTheRestStillMelds) {
    struct Case {
        const char *cards, *asked;
        bool allowed;
    };
    for (Case c : {Case{"3H 4H 5H", "3H", false},
                   {"4H 5H 6H 7H", "7H", true},
                   {"4H 5H 6H 7H", "4H", true},
                   {"4H 5H 6H 7H", "5H", false},
                   {"4H 5H 6H 7H", "6H", false},
                   {"7C 7D 7H 7S", "7D", true},
                   {"7C 7D 7S", "7C", false}}) {
        // A fresh group for each case, because canSplit reorders the cards it is asked about.
        BotCardGroup& g = Only(c.cards);
        EXPECT_EQ(g.canSplit(CardOf(c.asked)), c.allowed) << c.cards << " without " << c.asked;
    }
}

TEST_F(BotGroupTest, SplitQuestionLeavesTheCardLastUntilTheGroupIsReExamined) {
    BotCardGroup& g = Only("4H 5H 6H 7H");
    EXPECT_TRUE(g.canSplit(CardOf("4H")));
    EXPECT_EQ(Layout(), "[5H 6H 7H 4H]");
    EXPECT_FALSE(g.canSplit(CardOf("7H"))) << "reads 5H 6H 4H";
    // Sorts the cards again, so the same question about 7H now reads 4H 5H 6H and succeeds.
    g.UpdateGroup();
    EXPECT_EQ(Layout(), "[4H 5H 6H 7H]");
    EXPECT_TRUE(g.canSplit(CardOf("7H")));
}

TEST_F(BotGroupTest, SequencesAndPureRunsAreSplitOffIntoNewGroups) {
    struct Case {
        const char* cards;
        // A member pointer lets one table drive both splitting steps.
        void (BotCardGroup::*step)();
        const char* layout;
    };
    for (Case c : {
             // Near cards: one suit, one or two ranks apart.
             Case{"3H 4H 6H 9S 10S", &BotCardGroup::CreateSequences, "[6H] [3H 4H] [9S 10S]"},
             {"5H 6H 8H", &BotCardGroup::CreateSequences, "[5H 6H 8H]"},
             {"5H 7H 8H", &BotCardGroup::CreateSequences, "[5H 7H 8H]"},
             {"5H 6H 8H 9H", &BotCardGroup::CreateSequences, "[5H 6H] [8H 9H]"},
             {"3H 9S 10S", &BotCardGroup::CreateSequences, "[3H] [9S 10S]"},
             {"5H 5S 6S", &BotCardGroup::CreateSequences, "[5H] [5S 6S]"},
             {"3H 4H 5H", &BotCardGroup::CreateSequences, "[3H 4H 5H]"},
             {"2H 3H 4H 9H", &BotCardGroup::CreatePureSequence, "[9H] [2H 3H 4H]"},
             {"5H 6H 7H 9H", &BotCardGroup::CreatePureSequence, "[9H] [5H 6H 7H]"},
             {"5H 7H 8H", &BotCardGroup::CreatePureSequence, "[5H 7H 8H]"},
             {"AC 2C 3C 4D 5D 6D", &BotCardGroup::CreatePureSequence, "[AC 2C 3C] [4D 5D 6D]"},
             {"7C 7D 7S", &BotCardGroup::CreatePureSequence, "[7C 7D 7S]"},
         }) {
        BotCardGroup& g = Only(c.cards);
        engine::Ref<BotCardGroup> first(&g);
        // Forgets lines from earlier cases; otherwise an old "Creating Pure Seq" would fail a case
        // where nothing moves.
        log.clear();
        (g.*c.step)();
        EXPECT_EQ(Layout(), c.layout) << c.cards;
        // The pure-run cases list their cards in sorted order, so an unchanged layout means no run
        // was split off: 7C 7D 7S stays whole, 2H 3H 4H 9H does not.
        bool moved = std::string(c.layout) != "[" + std::string(c.cards) + "]";
        EXPECT_EQ(int(bot().groupedCards.size()), int(bot().GroupsInDisplayOrder().size())) << c.cards;
        if (c.step == &BotCardGroup::CreatePureSequence) {
            EXPECT_EQ(Logged("Creating Pure Seq"), moved) << c.cards;
        }
        // Emptied groups are destroyed by the next frame, and a card still attached to one would
        // go with it.
        Frames(1);
        for (auto& card : bot().cardsObj)
            EXPECT_TRUE(card) << c.cards << ": a card went with an emptied group";
    }
    // A group whose every card moves on is discarded.
    BotCardGroup& g = Only("5H 6H 8H");
    // The layout reads the same before and after, so only this reference, which turns false once
    // its object is destroyed, shows that the group was replaced. Don't use g after the frame.
    engine::Ref<BotCardGroup> old(&g);
    g.CreateSequences();
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(Layout(), "[5H 6H 8H]");
}

TEST_F(BotGroupTest, CardsMoveBetweenGroupsAndEmptyGroupsLeave) {
    Hold("3H 4H 5H 9C");
    BotCardGroup& run = Group("3H 4H");
    BotCardGroup& single = Group("5H");
    // Makes 5H a throw candidate first, so the move below has something to clear.
    single.FindMissingCards();
    ASSERT_EQ(single.discardCard.size(), 1u);
    engine::Ref<BotCardGroup> gone(&single);
    // Takes 5H out of its old group too. That group leaves groupedCards immediately but can still
    // be read until the next frame.
    run.addCard(CardOf("5H"));
    EXPECT_EQ(run.meld, Meld::Run);
    EXPECT_TRUE(single.discardCard.empty()) << "a card that leaves also leaves the candidates";
    EXPECT_EQ(bot().groupedCards.size(), 1u);
    EXPECT_EQ(bot().points, 9) << "the loose 9C";
    run.addCard(CardOf("5H")); // already here: nothing moves
    EXPECT_EQ(Layout(), "[3H 4H 5H] + 9C");
    run.removeCard(CardOf("9C")); // not in the group: still loose afterwards
    EXPECT_FALSE(CardOf("9C").groupParent);
    EXPECT_EQ(Layout(), "[3H 4H 5H] + 9C");
    Frames(1);
    EXPECT_FALSE(gone);

    // Adding the same want twice keeps one entry, and removing one that isn't there changes
    // nothing.
    run.addMissingCard(CardValue(3, 6));
    run.addMissingCard(CardValue(3, 6));
    run.removeMissingCard(CardValue(1, 1));
    EXPECT_EQ(testing_support::Text(run.missingCards), "6H");
}

TEST_F(BotGroupTest, ACardLaidOffFromALastGroupOutlivesTheGroup) {
    Hold("9D 3C 4C 5C");
    Group("9D");
    Group("3C 4C 5C");
    Card& nine = CardOf("9D");
    // Turns false if the card is destroyed along with its emptied group, which a plain reference
    // could not show.
    engine::Ref<Card> kept(&nine);
    bot().RemoveCard(nine);
    Frames(2);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->groupParent);
    EXPECT_EQ(bot().cardsObj.size(), 3u);
    EXPECT_EQ(Layout(), "[3C 4C 5C]");
}

TEST_F(BotGroupTest, HandIsLaidOutSideBySideAndStaysHidden) {
    Deal("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    Draw("8C"); // joins nothing: a group of its own or loose, laid out all the same
    Frames(1);
    // Starts far to the left so that the first group passes the overlap check.
    float right = -1e9f, first = 0, last = 0;
    auto shown = bot().GroupsInDisplayOrder();
    for (BotCardGroup* g : shown) {
        engine::RectTransform& rt = g->rectTransform();
        // The position is that of the pivot, so the left edge lies pivot times width before it: x
        // 0, width 200 and pivot 0.5 give -100.
        float left = rt.localPosition().x - rt.sizeDelta().x * rt.pivot().x;
        EXPECT_GT(left, right) << "groups do not overlap";
        if (g == shown.front()) first = left;
        right = left + rt.sizeDelta().x;
        last = right;
        for (size_t i = 1; i < g->group.size(); ++i)
            EXPECT_GT(g->group[i]->transform().localPosition().x,
                      g->group[i - 1]->transform().localPosition().x);
    }
    // Outer edges mirrored around zero, such as -300 and 300, add up to nothing; one unit of
    // rounding is allowed.
    EXPECT_NEAR(first + last, 0, 1) << "centred in the container";
    for (auto& c : bot().cardsObj)
        EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(c->gameObject()), 0) << c->CV.ToString();
}

TEST_F(BotGroupTest, DebugDumpNamesTheCards) {
    Hold("AH KS");
    // The dump writes the ace as 1 and the king by name.
    Group("AH KS").LogCards();
    EXPECT_TRUE(Logged("<color=green>Bot Group 0 Cards --------------</color>"));
    EXPECT_TRUE(Logged("1 of Heart"));
    EXPECT_TRUE(Logged("King of Spade"));
}

} // namespace
