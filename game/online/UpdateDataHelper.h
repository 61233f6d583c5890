#pragma once
// Sends the player's current record to the backend.
#include "engine/core/Behaviour.h"

class UpdateDataHelper : public engine::Behaviour {
public:
    static inline engine::Ref<UpdateDataHelper> instance;
    static void ResetStatics();

    void Awake() override;
    void UpdatePlayer();
};
