/*
 * Finds the next seat in turn, wrapping after the last.
 */
#include "game/table/MathUtil.h"

#include "game/table/Dealer.h"

int MathUtil::getNextPlayerId(int current) {
    int n = Dealer::noOfPlayer;
    // A remainder of 0 means seat n: with two seats, 1 gives 2 and 2 gives 1.
    int r = (current + 1) % n;
    return r == 0 ? n : r;
}
