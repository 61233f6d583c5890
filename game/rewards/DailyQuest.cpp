/*
 * Picks three quests a day from the pool in achivement and stores them as positions in it.
 * StartDay runs at each enable: CheckDate sets isNewDay, which leads either to a fresh draw with
 * resets or to GetQuestList, and the rows are then built from TodayQuest. Stored positions keep
 * their meaning only while the pool keeps its order.
 */
#include "game/rewards/DailyQuest.h"

#include <charconv>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

void DailyQuest::Awake() {
    engine::MakeSingleton(*this, _instance);
}

void DailyQuest::OnEnable() {
    StartDay();
}

void DailyQuest::StartDay() {
    CheckDate();
    TodayQuest.clear();
    if (isNewDay) {
        FetchQuest();
        ResetDailyQuest();
        PlayerPrefs::SetInt(LastTimerCollect, 0);
    } else {
        GetQuestList();
    }
    SetUpQuest();
}

void DailyQuest::CheckDate() {
    int stored = PlayerPrefs::GetInt(LastDayQuest, 0);
    int today = engine::WallClock::Today();
    engine::Debug::Log("Date: " + std::to_string(today));
    isNewDay = stored != today;
    if (isNewDay) engine::Debug::Log("Date.day: " + std::to_string(today) + " added");
    // The date is stored at once, so a second call on the same day clears isNewDay; the flag has
    // to be used before that.
    PlayerPrefs::SetInt(LastDayQuest, today);
}

void DailyQuest::FetchQuest() {
    TodayQuest.clear();
    if (achivement.size() < 3) {
        engine::Debug::LogError("the quest pool holds " + std::to_string(achivement.size()) +
                                " quests, fewer than three: no quests today");
        return;
    }
    // A generator of its own: the draw must not move the sequence the deals come from.
    std::mt19937_64 draw(engine::Random::NewStreamSeed() ^ uint64_t(engine::WallClock::Today()));
    // Positions not drawn yet. Each pick is erased, so the three differ: from 0 to 4, picking
    // index 1 twice gives positions 1 and 2.
    std::vector<int> left;
    for (size_t i = 0; i < achivement.size(); ++i)
        left.push_back(int(i));
    std::string stored;
    for (int n = 0; n < 3; ++n) {
        size_t pick = size_t(draw() % left.size());
        int position = left[pick];
        left.erase(left.begin() + std::ptrdiff_t(pick));
        TodayQuest.push_back(achivement[size_t(position)]);
        stored += (n ? "," : "") + std::to_string(position);
    }
    PlayerPrefs::SetString(QuestList, stored);
}

void DailyQuest::ResetDailyQuest() {
    // Covers the whole pool, not just the three drawn.
    for (const AchievementSystem::Achievement& quest : achivement)
        change(quest.nameId, false, false);
}

void DailyQuest::GetQuestList() {
    TodayQuest.clear();
    std::string text = PlayerPrefs::GetString(QuestList);
    engine::Debug::Log("Quest List :" + text);
    // Filled aside, so a bad piece leaves TodayQuest empty instead of partly filled.
    std::vector<AchievementSystem::Achievement> found;
    size_t at = 0;
    for (int n = 0; n < 3; ++n) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        int position = -1;
        auto [stop, ec] = std::from_chars(text.data() + at, text.data() + end, position);
        // The number must fill its piece: "4x" fails because parsing stops before the end.
        if (ec != std::errc{} || stop != text.data() + end || position < 0 ||
            size_t(position) >= achivement.size()) {
            engine::Debug::LogWarning("the stored quest list \"" + text +
                                      "\" does not name three quests of " +
                                      std::to_string(achivement.size()) + ": no quests until the next day");
            return;
        }
        found.push_back(achivement[size_t(position)]);
        at = end + 1;
    }
    TodayQuest = std::move(found);
}

void DailyQuest::SetUpQuest() {
    buildRows(TodayQuest);
}

void DailyQuest::ResetStatics() {
    _instance = nullptr;
}
