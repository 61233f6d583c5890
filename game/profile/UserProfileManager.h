#pragma once
// The player's profile. On the very first start it writes the first-launch values.
class UserProfileManager {
public:
    // Writes them, all in one transaction, while "isFirstGameLaunch" still reads 0: a first
    // launch cut short leaves none of them, and the next start does it again. A value already
    // stored is never replaced: a store with a balance but no flag is taken as launched, and
    // a launched store that lacks some of the values (an older build cut short) gets them.
    // A disk that refuses them leaves this run with them all the same.
    static void WriteFirstLaunchValues();
};
