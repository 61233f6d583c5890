#pragma once
// The main menu's store link, which the table's rate control also uses.
#include <string>

class MenuBehavior {
public:
    // The store's app-details page prefix; the app's package identifier is appended.
    static inline std::string url = "https://play.google.com/store/apps/details?id=";
    static void ResetStatics(); // back to the values at launch
};
