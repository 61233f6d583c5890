#pragma once
// Quick play: a table's settings from the mode, the remembered target points and a stake
// chosen from the balance.
#include "game/Enums.h"

class QuickPlay {
public:
    // The stake for a balance: always a multiple of 100, dropping at each band's upper edge.
    static int ChooseBootValue(int coins);
    // The remembered target points of a mode; 10 when never set.
    static int RememberedPoints(Enums::GameMode mode);
    // Writes the table's statics for a quick-play table of `mode`.
    static void SetupTable(Enums::GameMode mode);
};
