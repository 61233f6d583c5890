#pragma once
// The daily quests: three drawn from the pool each calendar day, shown as achievement rows.
// The day last seen is stored as the whole local date (20261224), so a start on the same day
// of a later month is a new day; an old value holding only a day of the month (1 to 31) never
// equals a date and reads as another day.
#include <string>
#include <vector>

#include "game/rewards/AchievementInterface.h"

class DailyQuest : public AchievementInterface {
public:
    static engine::Ref<DailyQuest> instance() { return _instance; }
    static void ResetStatics();

    static constexpr const char* QuestList = "QuestList";               // the day's draw: "4,0,7"
    static constexpr const char* LastDayQuest = "LastDayQuest";         // the date last seen
    static constexpr const char* LastTimerCollect = "lastTimerCollect"; // the chest's stage

    std::vector<AchievementSystem::Achievement> TodayQuest; // in draw order
    bool isNewDay = false;

    // The day's rule: a new day draws, resets the pool's counts and the chest; another start
    // of the same day reads the stored draw. Then the rows.
    void StartDay();
    void CheckDate();
    void FetchQuest();
    void ResetDailyQuest();
    void GetQuestList();
    void SetUpQuest();
    void UpdateQuest() { SetUpQuest(); }

protected:
    void Awake() override;
    void OnEnable() override; // each opening runs the day's rule, so a day that turns is seen

private:
    static inline engine::Ref<DailyQuest> _instance;
};
