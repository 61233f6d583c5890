#pragma once
// The game's sound effects, synthesised at start-up so that no recording ships with the game.
#include <vector>

#include "engine/audio/Audio.h"
#include "game/Enums.h"

class SoundArt {
public:
    // One clip per Enums::Sound value, in that order, 44.1 kHz mono.
    static std::vector<engine::AudioClipPtr> MakeAll();
    // Null for a value outside the enumeration.
    static engine::AudioClipPtr Make(Enums::Sound sound);
    static const char* Name(Enums::Sound sound); // "CardDeal", ...; "Unknown" outside the enumeration
};
