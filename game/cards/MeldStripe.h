#pragma once
// The colour of the stripe under a group of cards: green for a run, softer green for a set,
// white for deadwood.
#include "engine/core/Math.h"
#include "game/Enums.h"

inline engine::Color MeldStripeColour(Enums::Meld meld) {
    switch (meld) {
    case Enums::Meld::Run:
        return {0, 1, 0, 1};
    case Enums::Meld::Set:
        return engine::Color::Rgba8(0, 255, 0, 180);
    default:
        return engine::Color::White();
    }
}
