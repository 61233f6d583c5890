#pragma once
// Seats the computer players under their spawn points and asks the dealer to deal.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

class RandomPlayerManager;

class SetupScene : public engine::Behaviour {
public:
    engine::Transform* spawnPoints[3] = {nullptr, nullptr, nullptr};
    engine::Template BotTemplate;
    RandomPlayerManager* opponents = nullptr; // who sits in the bots' seats

    void Setup();
    void spawnBots(int players);

protected:
    void Start() override { Setup(); }
};
