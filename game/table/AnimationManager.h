#pragma once
// A click-sound hook for controls and animations of the scenes.
#include "engine/core/Behaviour.h"

class AnimationManager : public engine::Behaviour {
public:
    void OnButtonClickEvent();
};
