#pragma once
// Seat arithmetic of the table.
class MathUtil {
public:
    // The seat after `current`, counting seats 1 to Dealer::noOfPlayer round.
    static int getNextPlayerId(int current);
};
