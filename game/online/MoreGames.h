#pragma once
// The exit popup: the maker's other apps, and the button that quits. The list is filled from
// the cached catalogue once it has been downloaded.
#include "engine/core/Behaviour.h"

class MoreGames : public engine::Behaviour {
public:
    // The popup was opened with a catalogue to show, and should (re)build its list.
    static inline bool isLoaded = false;
    static inline bool startLoading = false;
    static void ResetStatics(); // back to the values at launch

    void Exit(); // quits the app
};
