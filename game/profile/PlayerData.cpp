/*
 * Fills one record from a fixed game name and three stored texts.
 */
#include "game/profile/PlayerData.h"

#include "engine/platform/PlayerPrefs.h"

PlayerData::PlayerData()
    : GAME("Velmora"), NAME(engine::PlayerPrefs::GetString("playerName")),
      FBID(engine::PlayerPrefs::GetString("fbID")), EMAIL(engine::PlayerPrefs::GetString("email")) {}
