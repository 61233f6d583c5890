// The achievements and quests content files: any text either reads as a list whose every entry
// is usable, or reads as nothing with one error line.
#include <set>

#include "engine/core/Debug.h"
#include "game/rewards/Achievement.h"
#include "game/rewards/ContentText.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Parses the input as JSON once, then reads that one document as a quest list twice, asking for at
// least one entry and then for at least three. Input that is not JSON ends the run, while a
// refusal at one minimum only moves on to the next. A list that is given back is checked entry by
// entry.
class RewardListTarget : public fuzz::Target {
public:
    RewardListTarget() { engine::Debug::setLogEnabled(false); }

    void Run(std::span<const uint8_t> input) override {
        engine::Json document = engine::Json::parse(fuzz::Text(input), nullptr, false);
        if (document.is_discarded()) return;
        for (size_t fewest : {size_t(1), size_t(3)}) {
            auto list = AchievementSystem::ReadList(document, "quests", "quests", fewest);
            if (!list) continue;
            fuzz::Check(list->size() >= fewest, "a list that reads holds enough entries");
            std::set<std::string> ids;
            for (size_t i = 0; i < list->size(); ++i) {
                const auto& a = (*list)[i];
                fuzz::Check(a.id == int32_t(i), "an entry's id is its position");
                fuzz::Check(a.reward >= 0 && a.condition >= 1, "rewards and conditions are in range");
                fuzz::Check(
                    !a.nameId.empty() && ContentText::IsKey(a.name) && ContentText::IsKey(a.description),
                    "every entry has its id, and keys of the text table for its title and description");
                // The second part of insert's result is false when the id was already in the set.
                // The set starts empty for each minimum.
                fuzz::Check(ids.insert(a.nameId).second, "no text id twice");
            }
        }
    }
};

} // namespace

VELMORA_FUZZ_TARGET("reward-list", RewardListTarget);
