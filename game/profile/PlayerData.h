#pragma once
// The backend's player record, built afresh from the preference store for every request.
#include <string>

class PlayerData {
public:
    std::string GAME, NAME, FBID, EMAIL;
    PlayerData();
};
