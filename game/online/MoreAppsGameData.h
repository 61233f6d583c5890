#pragma once
// The shapes of the cross-promotion catalogue's JSON: one app to promote, one row of the
// advertising switch list, and the two lists that hold them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

struct MoreAppsGameData {
    std::string App_Name;
    std::string Package_Name;
    std::string Image; // the icon's web address

    // From a catalogue record; nothing when a member is missing or not a string.
    static std::optional<MoreAppsGameData> FromJson(const engine::Json& record);
    engine::Json ToJson() const;
};

struct Record {
    std::string AppName, PackageName, Image;
    int32_t Ads = 0, Virsion = 0, adp = 0, aid = 0;

    // From a switch-list record; nothing without an integer "Ads". The other members are
    // optional: only "Ads" decides anything.
    static std::optional<Record> FromJson(const engine::Json& record);
};

struct GameRecord {
    std::vector<Record> records;
};

struct Sheet {
    std::vector<MoreAppsGameData> Sheet1;
};
