/*
 * Works out the quick-play settings and writes them to the statics of Dealer and BoardManager, so
 * SetupTable has to run before the game scene starts.
 */
#include "game/ui/QuickPlay.h"

#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"

int QuickPlay::ChooseBootValue(int c) {
    if (c <= 1000) return 100;
    // Dividing first drops the remainder and keeps the stake a multiple of 100: 1999 gives 1 * 100
    // = 100. At 500000 the stake is 50000; one coin more falls in the next band and gives 250 *
    // 100 = 25000.
    if (c <= 500000) return c / 1000 * 100;
    if (c <= 5000000) return c / 2000 * 100;
    if (c <= 10000000) return c / 3000 * 100;
    if (c <= 50000000) return c / 4000 * 100;
    if (c <= 100000000) return c / 5000 * 100;
    return 1500000;
}

int QuickPlay::RememberedPoints(Enums::GameMode mode) {
    int p = mode == Enums::GameMode::Classic    ? UserPrefs::ClassicPoints()
            : mode == Enums::GameMode::Straight ? UserPrefs::StraightPoints()
                                                : UserPrefs::OklahomaPoints();
    return p == 0 ? 10 : p;
}

void QuickPlay::SetupTable(Enums::GameMode mode) {
    Dealer::noOfPlayer = 2;
    BoardManager::mode = mode;
    BoardManager::betPoints = RememberedPoints(mode);
    BoardManager::knockPoint = mode == Enums::GameMode::Classic ? 10 : 0;
    BoardManager::betCoins = ChooseBootValue(UserPrefs::Coins());
}
