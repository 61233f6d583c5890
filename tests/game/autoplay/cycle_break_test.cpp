// Breaking a round that would repeat for ever: the throws the plain player picks from, and
// the generator it picks with.
#include <gtest/gtest.h>

#include <set>

#include "game/autoplay/CycleBreak.h"
#include "tests/game/human/HandFixture.h"

using testing_support::Cards;

namespace {

// "card:points kept" for every throw, in order; "-:0" for a hand kept whole.
std::string text(const std::vector<Arrangement>& throws) {
    std::string s;
    for (auto& a : throws)
        s += (s.empty() ? "" : " ") + (a.thrown ? a.thrown->ToString() : std::string("-")) + ":" +
             std::to_string(a.kept.points);
    return s;
}

TEST(CycleBreak, ThrowsOpenToTheHand) {
    struct Case {
        const char* hand; // eleven cards, the drawn one last
        const char* loose;
        const char* any;
    };
    for (Case c : {
             // A Straight cycle: two sets of four wait for a third ace the bot keeps, and the
             // least-deadwood throw is always the card just drawn.
             Case{"8C 8S AC 4H 4C 8H AD 4S 4D 8D KH", "AC:11 AD:11 KH:2",
                  "8C:12 8S:12 AC:11 4H:12 4C:12 8H:12 AD:11 4S:12 4D:12 8D:12 KH:2"},
             // A run of four and a set of three: only the four loose cards break no meld; the run's
             // ends keep a run, its inner cards and the set's cards do not.
             {"3H 4H 5H 6H 9C 9D 9S KS QD 2C 7D", "KS:19 QD:19 2C:27 7D:22",
              "3H:29 4H:43 5H:42 6H:29 9C:47 9D:47 9S:47 KS:19 QD:19 2C:27 7D:22"},
             // Everything melds: big gin, nothing to throw.
             {"AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH", "-:0", "-:0"},
         }) {
        EXPECT_EQ(text(LooseThrows(Cards(c.hand))), c.loose) << c.hand;
        EXPECT_EQ(text(AnyThrows(Cards(c.hand))), c.any) << c.hand;
    }
}

std::vector<size_t> picks(CycleChoice choice, size_t count, int n) {
    std::vector<size_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(choice.Pick(count));
    return out;
}

TEST(CycleBreak, ChoicesRepeatForTheSameRunAndRoundOnly) {
    const auto first = picks(CycleChoice(9001, 7), 1000, 20);
    EXPECT_EQ(picks(CycleChoice(9001, 7), 1000, 20), first) << "a run must repeat";
    EXPECT_NE(picks(CycleChoice(9001, 8), 1000, 20), first) << "the next round";
    EXPECT_NE(picks(CycleChoice(9002, 7), 1000, 20), first) << "another run";

    CycleChoice choice(1, 1);
    std::set<size_t> seen;
    for (size_t p : picks(choice, 3, 300)) {
        EXPECT_LT(p, 3u);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 3u) << "every throw can come up";
    EXPECT_EQ(choice.Pick(1), 0u);
    EXPECT_EQ(choice.Pick(0), 0u);
}

} // namespace
