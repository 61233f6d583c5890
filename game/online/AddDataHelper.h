#pragma once
// Registers the player on the backend with the record built from the preferences.
#include "engine/core/Behaviour.h"

class AddDataHelper : public engine::Behaviour {
public:
    static inline engine::Ref<AddDataHelper> instance;
    static void ResetStatics();

    void Awake() override;
    void AddNewPlayer();
};
