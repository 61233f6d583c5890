// The magic chest's stage file, assets/chest.json: any text either gives a ladder of sensible
// stages or none, and never a throw.
#include <fstream>

#include "engine/core/Debug.h"
#include "game/data/Assets.h"
#include "game/rewards/MagicChest.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class ChestStagesTarget : public fuzz::Target {
public:
    ChestStagesTarget() {
        engine::Debug::setLogEnabled(false);
        // LoadStages takes no path and reads from the folder set here, so this has to come before
        // the first Run.
        Assets::SetFolder(dir_.path());
    }
    // This body runs before dir_ is destroyed, so Assets lets go of the folder before it is
    // removed.
    ~ChestStagesTarget() override { Assets::SetFolder({}); }

    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        {
            // The inner block closes the stream, which flushes it, before LoadStages reads the
            // file; trunc keeps a longer earlier input from leaving its tail.
            std::ofstream out(dir_.path() / "chest.json", std::ios::binary | std::ios::trunc);
            out.write(text.data(), std::streamsize(text.size()));
        }
        auto stages = MagicChest::LoadStages();
        if (!stages) return;
        fuzz::Check(!stages->empty(), "a ladder read has a stage");
        for (const MagicChest::Stage& s : *stages) {
            // 1 and 1440 minutes pass; 0 and 1441 fail.
            fuzz::Check(s.minutes >= 1 && s.minutes <= 24 * 60, "every wait is a minute to a day");
            fuzz::Check(s.coins >= 0, "no stage takes coins");
        }
    }

private:
    fuzz::ScratchDir dir_;
};

} // namespace

VELMORA_FUZZ_TARGET("chest-stages", ChestStagesTarget);
