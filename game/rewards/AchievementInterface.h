#pragma once
// Progress of achievements and daily quests, counted by text id. The progress record of
// an id lives in the preference store as {"progress":"N","isClaimed":"True|False"}. The
// component is the achievements panel: one row per entry of `achivement`.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/rewards/Achievement.h"

class AchievementInterface : public engine::Behaviour {
public:
    static engine::Ref<AchievementInterface> instance() { return _instance; }
    static void ResetStatics(); // back to the values at launch

    // One event for the id; an id whose record was never set up is not counted. Open panels
    // are rebuilt so their rows show the new count.
    static void Increment(const std::string& id);
    // Ten off the count (never below 0) and the claim cleared; the daily reset uses it.
    static void Decrement(const std::string& id);

    // The record format.
    struct Record {
        int progress = 0;
        bool isClaimed = false;
    };
    // None when absent; throws when broken. A progress below 0 reads as 0.
    static std::optional<Record> ReadRecord(const std::string& id);
    static void WriteRecord(const std::string& id, Record record);

    std::vector<AchievementSystem::Achievement> achivement; // in display order
    engine::GameObject* AchievementBoard = nullptr;         // the panel shown and hidden
    engine::Template rowTemplate;                           // a row with an AchievemetItem
    engine::Transform* Content = nullptr;                   // the rows' container

    void SetUpAchivement(); // rebuilds every row
    void OnClose();         // hides the panel when shown, shows it when hidden

protected:
    void Awake() override; // registers as instance() by the make-singleton rule
    void OnEnable() override;
    // Replaces the rows under Content by one per entry, each set up from its record.
    void buildRows(std::vector<AchievementSystem::Achievement>& entries);
    // The count changed by an event or the reset; `rebuild` refreshes the open panels.
    static void change(const std::string& id, bool up, bool rebuild);

private:
    static inline engine::Ref<AchievementInterface> _instance;
};
