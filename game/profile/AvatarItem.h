#pragma once
// One entry of the profile's avatar list: a tap chooses the avatar it stands for.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class AvatarItem : public engine::Behaviour {
public:
    int id = 0; // 0 to 3 a built-in avatar, 4 the player's photo

    void onClick();

protected:
    void Awake() override; // answers its object's button

private:
    engine::Subscription clicked_;
};
