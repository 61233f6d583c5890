#include "game/rewards/AchievementInterface.h"

#include <charconv>
#include <climits>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Json.h"
#include "engine/platform/PlayerPrefs.h"

std::optional<AchievementInterface::Record> AchievementInterface::ReadRecord(const std::string& id) {
    std::string text = engine::PlayerPrefs::GetString(id);
    if (text.empty()) return std::nullopt;
    engine::Json j = engine::Json::parse(text);
    std::string progress = j.at("progress").get<std::string>();
    Record r;
    auto [end, ec] = std::from_chars(progress.data(), progress.data() + progress.size(), r.progress);
    if (ec != std::errc{} || end != progress.data() + progress.size())
        throw std::invalid_argument("progress is not a whole number: " + progress);
    r.isClaimed = j.at("isClaimed").get<std::string>() != "False";
    if (r.progress < 0) {
        engine::Report::Warning("achievement " + id + " holds the progress " + progress + "; read as 0");
        r.progress = 0;
    }
    return r;
}

void AchievementInterface::WriteRecord(const std::string& id, Record record) {
    engine::OrderedJson j;
    j["progress"] = std::to_string(record.progress);
    j["isClaimed"] = record.isClaimed ? "True" : "False";
    engine::PlayerPrefs::SetString(id, j.dump());
}

void AchievementInterface::change(const std::string& id, bool up) {
    try {
        auto record = ReadRecord(id);
        if (!record) return;
        // A stored count may be any int: it stops at the largest, and the reset never wraps.
        if (up) {
            if (record->progress < INT_MAX) record->progress += 1;
        } else {
            record->progress = record->progress > 10 ? record->progress - 10 : 0;
            record->isClaimed = false;
        }
        WriteRecord(id, *record);
    } catch (const std::exception& e) {
        engine::Debug::Log("Achievement " + id + " : " + e.what());
    }
}

void AchievementInterface::Increment(const std::string& id) {
    change(id, true);
}
void AchievementInterface::Decrement(const std::string& id) {
    change(id, false);
}

void AchievementInterface::Awake() {
    engine::MakeSingleton(*this, _instance);
}

void AchievementInterface::ResetStatics() {
    _instance = nullptr;
}
