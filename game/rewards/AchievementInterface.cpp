/*
 * Keeps one count and claim mark per text id in the preference store and builds the rows that show
 * them. Increment and Decrement both go through change, which reads the record, alters it, writes
 * it back and then rebuilds the achievements and quests panels that exist. Rows read their records
 * themselves, so the store is the link between events and display. A record is created by a row's
 * set-up, not by an event.
 */
#include "game/rewards/AchievementInterface.h"

#include <charconv>
#include <climits>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/rewards/AchievemetItem.h"
#include "game/rewards/DailyQuest.h"

// An absent record gives nullopt, a broken one an exception, and callers treat them differently: a
// row creates the first but leaves the second as stored.
std::optional<AchievementInterface::Record> AchievementInterface::ReadRecord(const std::string& id) {
    std::string text = engine::PlayerPrefs::GetString(id);
    if (text.empty()) return std::nullopt;
    engine::Json j = engine::Json::parse(text);
    std::string progress = j.at("progress").get<std::string>();
    Record r;
    // The whole text must be a number that fits an int. "12x" stops at the x and throws, as do an
    // empty text and a number too large.
    auto [end, ec] = std::from_chars(progress.data(), progress.data() + progress.size(), r.progress);
    if (ec != std::errc{} || end != progress.data() + progress.size())
        throw std::invalid_argument("progress is not a whole number: " + progress);
    // Any text but "False" reads as claimed, so an unexpected value cannot make a reward payable
    // again.
    r.isClaimed = j.at("isClaimed").get<std::string>() != "False";
    if (r.progress < 0) {
        engine::Report::Warning("achievement " + id + " holds the progress " + progress + "; read as 0");
        r.progress = 0;
    }
    return r;
}

// Both values are stored as texts because ReadRecord asks for strings; a bare number or boolean
// would make it throw.
void AchievementInterface::WriteRecord(const std::string& id, Record record) {
    engine::OrderedJson j;
    j["progress"] = std::to_string(record.progress);
    j["isClaimed"] = record.isClaimed ? "True" : "False";
    engine::PlayerPrefs::SetString(id, j.dump());
}

void AchievementInterface::change(const std::string& id, bool up, bool rebuild) {
    try {
        auto record = ReadRecord(id);
        if (!record) return;
        // A stored count may be any int: it stops at the largest, and the reset never wraps.
        if (up) {
            if (record->progress < INT_MAX) record->progress += 1;
        } else {
            // A count of 25 becomes 15, and one of 7 becomes 0 instead of going negative.
            record->progress = record->progress > 10 ? record->progress - 10 : 0;
            record->isClaimed = false;
        }
        WriteRecord(id, *record);
    } catch (const std::exception& e) {
        // The write was not reached if reading failed, so the broken record stays as it was, and
        // the panels are not rebuilt.
        engine::Debug::Log("Achievement " + id + " : " + e.what());
        return;
    }
    if (!rebuild) return;
    if (auto* panel = _instance.get()) panel->SetUpAchivement();
    if (auto* quests = DailyQuest::instance().get()) quests->SetUpQuest();
}

void AchievementInterface::Increment(const std::string& id) {
    change(id, true, true);
}
void AchievementInterface::Decrement(const std::string& id) {
    change(id, false, true);
}

void AchievementInterface::SetUpAchivement() {
    buildRows(achivement);
}

// Rows point into entries, so the vector must not be resized or moved while they are in use.
void AchievementInterface::buildRows(std::vector<AchievementSystem::Achievement>& entries) {
    if (!Content) return;
    // A destroyed row stays a child until the frame ends: hidden now, it takes no room in the
    // list and no taps.
    for (int i = Content->childCount() - 1; i >= 0; --i) {
        engine::GameObject& row = Content->GetChild(i)->gameObject();
        row.SetActive(false);
        engine::Destroy(row);
    }
    for (AchievementSystem::Achievement& entry : entries) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, Content);
        auto* item = row ? row->GetComponent<AchievemetItem>() : nullptr;
        if (!item) continue;
        // The entry must be set before the set-up, which otherwise stops after greying the button.
        item->achivemet = &entry;
        item->setUpAchivement();
    }
}

void AchievementInterface::OnClose() {
    if (AchievementBoard) AchievementBoard->SetActive(!AchievementBoard->activeSelf());
}

void AchievementInterface::Awake() {
    engine::MakeSingleton(*this, _instance);
}

void AchievementInterface::OnEnable() {
    // Rebuilding at each opening brings in counts changed while the panel was hidden.
    SetUpAchivement();
}

void AchievementInterface::ResetStatics() {
    _instance = nullptr;
}
