// Table arithmetic that needs no scene: coin labels, seat rotation, quick-play stakes.
#include <gtest/gtest.h>

#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MathUtil.h"
#include "game/ui/QuickPlay.h"

namespace {

// Checks where the unit changes and how the number is rounded. K starts above 1000, so 1000 stays
// plain, but L and Cr start exactly at 100000 and 10000000. The unit is chosen before rounding:
// 99999 is 99.999 K and reads 100 K, not 1 L. 1.125 and 1.135 both round down.
TEST(CoinLabel, UsesIndianUnitsWithTwoDecimalsAtMost) {
    struct Case {
        int64_t coins;
        const char* label;
    };
    for (Case c : {Case{500, "$ 500"},
                   {-20, "$ -20"},
                   {1000, "$ 1000"},
                   {1001, "$ 1 K"},
                   {2500, "$ 2.5 K"},
                   {99999, "$ 100 K"},
                   {100000, "$ 1 L"},
                   {250000, "$ 2.5 L"},
                   {10000000, "$ 1 Cr"},
                   {123456789, "$ 12.35 Cr"},
                   {1125, "$ 1.12 K"},
                   {1135, "$ 1.13 K"}})
        EXPECT_EQ(BoardManager::GetStringFromCoin(c.coins), c.label) << c.coins;
}

TEST(SeatRotation, AlternatesBetweenTheSeats) {
    Dealer::noOfPlayer = 2;
    EXPECT_EQ(MathUtil::getNextPlayerId(1), 2);
    EXPECT_EQ(MathUtil::getNextPlayerId(2), 1);
    Dealer::noOfPlayer = 4;
    EXPECT_EQ(MathUtil::getNextPlayerId(3), 4);
    EXPECT_EQ(MathUtil::getNextPlayerId(4), 1);
    // The count is static and no fixture resets it here, so it is put back to two players for the
    // tests that follow.
    Dealer::noOfPlayer = 2;
}

// Takes each band at its edges. 500000 gives a tenth, one coin more only a twentieth. 5000001 / 30
// = 166666, cut to whole hundreds, is 166600. Low balances get 100, even 0.
TEST(QuickPlay, StakeFollowsTheBalanceBands) {
    struct Case {
        int coins, stake;
    };
    for (Case c : {Case{0, 100},
                   {100, 100},
                   {101, 100},
                   {1000, 100},
                   {1001, 100},
                   {2000, 200},
                   {500000, 50000},
                   {500001, 25000},
                   {5000000, 250000},
                   {5000001, 166600},
                   {100000000, 2000000},
                   {100000001, 1500000}})
        EXPECT_EQ(QuickPlay::ChooseBootValue(c.coins), c.stake) << c.coins;
}

} // namespace

namespace {

// Unrated players are asked at multiples of 7 when online. Rated ones are asked at 100 and 700 but
// not at 7, and being asked sets the flag back to 0.
TEST(RateUs, AsksEverySeventhGameOnlineAndAgainAtTheHundredthAfterRating) {
    struct Case {
        int played, rateUs;
        bool online, show;
        int after;
    };
    for (Case c : {Case{7, 0, true, true, 0},
                   {14, 0, true, true, 0},
                   {21, 0, true, true, 0},
                   {7, 0, false, false, 0},
                   {8, 0, true, false, 0},
                   {100, 1, true, true, 0},
                   {7, 1, true, false, 1},
                   {700, 1, true, true, 0}}) {
        auto r = BoardManager::RateUsRule(c.played, c.rateUs, c.online);
        EXPECT_EQ(r.show, c.show) << c.played << " games, rate " << c.rateUs;
        EXPECT_EQ(r.rateUs, c.after) << c.played;
    }
}

} // namespace
