// The rules as plain card arithmetic, without a scene.
#include <gtest/gtest.h>

#include "game/rules/Rules.h"
#include "tests/game/human/HandFixture.h"

using testing_support::Cards;
using Meld = Enums::Meld;
using State = Enums::GameState;

namespace {

// A run is checked twice, in the order given and after sorting, because the two readings can
// disagree; a set has one expected answer since order doesn't matter to it.
TEST(Rules, RunsReadAsListedOrSortedAndSetsInAnyOrder) {
    struct Case {
        const char* cards;
        bool runAsListed, run, set;
    };
    // The failing rows each break one rule: 2H follows AH but two cards are too few, and 9D 9S 9D
    // has one rank but repeats a suit.
    for (Case c : {Case{"5H 6H 7H", true, true, false},
                   {"7C 9C 10C 8C", false, true, false}, // the bot's reading after a split test
                   {"8C 7C 6C", false, true, false},
                   {"QS KS AS", false, false, false}, // the Ace is low only
                   {"AH 2H", false, false, false},
                   {"9D 9S 9C", false, false, true},
                   {"9D 9S 9D", false, false, false},
                   {"4S 4H 4D 4C", false, false, true}}) {
        auto cards = Cards(c.cards);
        EXPECT_EQ(rules::IsRunAsListed(cards), c.runAsListed) << c.cards;
        EXPECT_EQ(rules::IsRun(cards), c.run) << c.cards;
        EXPECT_EQ(rules::IsSet(cards), c.set) << c.cards;
        // The expected melds follow from the flags, so 7C 9C 10C 8C must be DeadWood to
        // MeldOfAsListed yet Run to MeldOf.
        Meld listed = c.runAsListed ? Meld::Run : c.set ? Meld::Set : Meld::DeadWood;
        Meld sorted = c.run ? Meld::Run : c.set ? Meld::Set : Meld::DeadWood;
        EXPECT_EQ(rules::MeldOfAsListed(cards), listed) << c.cards;
        EXPECT_EQ(rules::MeldOf(cards), sorted) << c.cards;
    }
}

TEST(Rules, LayOffFitsARunAtEitherEndOrTheSetsRank) {
    using rules::Fit;
    struct Case {
        Meld meld;
        const char* cards;
        const char* card;
        Fit fit;
    };
    // On 4H 5H 6H, 3H fits below the 4 and 7H above the 6, while 7S fails by suit and 8H leaves a
    // gap. Runs don't wrap, so neither AC after a King nor KC before an Ace fits. The last row
    // shows that the meld kind passed in decides: 6H would continue 4H 5H, but DeadWood takes
    // nothing.
    for (Case c : {Case{Meld::Run, "4H 5H 6H", "3H", Fit::LowEnd},
                   {Meld::Run, "4H 5H 6H", "7H", Fit::HighEnd},
                   {Meld::Run, "4H 5H 6H", "7S", Fit::None},
                   {Meld::Run, "4H 5H 6H", "8H", Fit::None},
                   {Meld::Run, "JC QC KC", "AC", Fit::None},
                   {Meld::Run, "AC 2C 3C", "KC", Fit::None},
                   {Meld::Set, "8C 8D 8H", "8S", Fit::Set},
                   {Meld::Set, "8C 8D 8H", "9S", Fit::None},
                   {Meld::DeadWood, "4H 5H", "6H", Fit::None}}) {
        EXPECT_EQ(rules::LayoffFit(c.meld, Cards(c.cards), Cards(c.card)[0]), c.fit)
            << c.cards << " + " << c.card;
    }
}

// The order matters because one hand can meet several tests. With 5 deadwood in 2C 3D, throwing
// the 3 would leave 2, a legal knock, yet with no card in an unmelded group it must be BigGin. A
// lone 9S leaves 9 - 9 = 0, which is also within the limit, yet must be Gin.
TEST(Rules, DeclarationsAreTestedBigGinThenGinThenKnock) {
    struct Case {
        int deadwood;
        const char* unmelded;
        int inUnmeldedGroups, knockLimit;
        State declaration;
    };
    // The None rows miss the limit after the highest card is thrown: 21 - 10 = 11 against 10, 13 -
    // 9 = 4 against 0, and 6 - 4 = 2 against 1.
    for (Case c : {Case{0, "", 0, 10, State::BigGin},
                   {5, "2C 3D", 0, 10, State::BigGin}, // loose cards within the limit
                   {12, "2C QD", 0, 10, State::Knock}, // loose, over the limit: 12 - 10 after the throw
                   {9, "9S", 1, 10, State::Gin},
                   {10, "KS", 1, 0, State::Gin},        // Straight: gin only
                   {13, "4C 9S", 2, 10, State::Knock},  // 13 - 9 = 4
                   {16, "7C 9S", 2, 10, State::Knock},  // 16 - 9 = 7
                   {20, "10C KS", 2, 10, State::Knock}, // 20 - 10 = 10, exactly the limit
                   {21, "AC 10C KS", 3, 10, State::None},
                   {13, "4C 9S", 2, 0, State::None},
                   {6, "2C 4D", 2, 3, State::Knock}, // Oklahoma with a 3 turned up: 6 - 4 = 2
                   {6, "2C 4D", 2, 1, State::None}}) {
        rules::HandCount hand{c.deadwood, Cards(c.unmelded), c.inUnmeldedGroups, c.knockLimit};
        EXPECT_EQ(rules::Declaration(hand), c.declaration) << c.deadwood << " " << c.unmelded;
    }
    // A Knock that comes with 0 is raised to Gin, while a BigGin with 0 must not be lowered to it.
    EXPECT_EQ(rules::Declared(State::Knock, 0), State::Gin);
    EXPECT_EQ(rules::Declared(State::Knock, 3), State::Knock);
    EXPECT_EQ(rules::Declared(State::BigGin, 0), State::BigGin);
}

// The result is an index into the hand, so QD at 1 wins over QS at 3.
TEST(Rules, TheHighestCardIsTheFirstOfEqualRanks) {
    EXPECT_EQ(rules::HighestCard(Cards("3C QD 9H QS")), 1u);
    EXPECT_EQ(rules::HighestCard(Cards("KS QD KH")), 0u);
    EXPECT_EQ(rules::HighestCard(Cards("AH")), 0u);
    // An empty hand has no card to point at, so the result must test false.
    EXPECT_FALSE(rules::HighestCard({}));
}

TEST(Rules, ModesByName) {
    for (auto mode : {Enums::GameMode::Classic, Enums::GameMode::Straight, Enums::GameMode::Oklahoma})
        EXPECT_EQ(rules::ParseMode(rules::ModeName(mode)), mode);
    // The round trip above would pass with any consistent spelling, so this pins the lower-case
    // form; the next check shows that parsing is case-sensitive.
    EXPECT_STREQ(rules::ModeName(Enums::GameMode::Oklahoma), "oklahoma");
    EXPECT_FALSE(rules::ParseMode("Classic"));
    EXPECT_FALSE(rules::ParseMode(""));
    EXPECT_EQ(rules::KnockLimit(Enums::GameMode::Classic), 10);
    // A limit of 0 leaves no room for a knock with deadwood, as in the Straight rows of the
    // declaration table.
    EXPECT_EQ(rules::KnockLimit(Enums::GameMode::Straight), 0);
}

} // namespace
