// Achievement and quest progress records, JSON text in the preference store such as
// {"progress":"12","isClaimed":"False"}. A record that reads is counted up and down within
// its bounds; one that does not is left exactly as it was.
#include <climits>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/rewards/AchievementInterface.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using engine::PlayerPrefs;

std::optional<AchievementInterface::Record> read(const std::string& id) {
    try {
        return AchievementInterface::ReadRecord(id);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

class ProgressRecordTarget : public fuzz::Target {
public:
    // A folder that cannot be made keeps the store in memory, so no input waits on a disk.
    ProgressRecordTarget() {
        engine::Debug::setLogEnabled(false);
        PlayerPrefs::Open(dir_.path() / "missing" / "folder");
    }
    ~ProgressRecordTarget() override { PlayerPrefs::Close(); }

    void Run(std::span<const uint8_t> input) override {
        const std::string id = "won10";
        std::string text(fuzz::Text(input));
        PlayerPrefs::SetString(id, text);
        auto before = read(id);

        AchievementInterface::Increment(id);
        auto up = read(id);
        if (!before) {
            fuzz::Check(PlayerPrefs::GetString(id) == text, "a record that does not read is left as it was");
            AchievementInterface::Decrement(id);
            fuzz::Check(PlayerPrefs::GetString(id) == text, "a record that does not read is left as it was");
            return;
        }
        fuzz::Check(up.has_value(), "a counted record reads");
        fuzz::Check(up->progress == (before->progress == INT_MAX ? INT_MAX : before->progress + 1),
                    "an event counts one, up to the largest count");
        fuzz::Check(up->isClaimed == before->isClaimed, "counting keeps the claim");

        AchievementInterface::Decrement(id);
        auto down = read(id);
        fuzz::Check(down && down->progress == (up->progress > 10 ? up->progress - 10 : 0) && !down->isClaimed,
                    "the daily reset takes ten off, never below 0, and clears the claim");
    }

private:
    fuzz::ScratchDir dir_;
};

} // namespace

VELMORA_FUZZ_TARGET("progress-record", ProgressRecordTarget);
