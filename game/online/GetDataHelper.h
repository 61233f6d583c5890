#pragma once
// Fetches the backend's record of a player by id, and logs it.
#include <string>

#include "engine/core/Behaviour.h"

class GetDataHelper : public engine::Behaviour {
public:
    static inline engine::Ref<GetDataHelper> instance;
    static void ResetStatics();

    void Awake() override;
    void GetPlayerAllData(const std::string& fbId);
};
