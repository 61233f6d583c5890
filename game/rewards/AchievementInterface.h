#pragma once
// Progress of achievements and daily quests, counted by text id. The progress record of
// an id lives in the preference store as {"progress":"N","isClaimed":"True|False"}.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

class AchievementInterface : public engine::Behaviour {
public:
    static engine::Ref<AchievementInterface> instance() { return _instance; }
    static void ResetStatics(); // back to the values at launch

    // One event for the id; an id whose record was never set up is not counted.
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

protected:
    void Awake() override; // registers as instance() by the make-singleton rule

private:
    static void change(const std::string& id, bool up);
    static inline engine::Ref<AchievementInterface> _instance;
};
