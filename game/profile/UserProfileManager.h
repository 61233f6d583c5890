#pragma once
// The player's profile. On the very first start it writes the first-launch values.
class UserProfileManager {
public:
    // Writes them once: when "isFirstGameLaunch" still reads 0.
    static void WriteFirstLaunchValues();
};
