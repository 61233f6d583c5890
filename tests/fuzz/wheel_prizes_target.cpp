// The wheel's prizes file, assets/wheel.json: it reads as exactly twelve prizes of 0 or more
// coins, or as none with an error line.
#include <fstream>

#include "engine/core/Debug.h"
#include "game/data/Assets.h"
#include "game/rewards/FortuneWheelManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class WheelPrizesTarget : public fuzz::Target {
public:
    WheelPrizesTarget() {
        engine::Debug::setLogEnabled(false);
        Assets::SetFolder(dir_.path());
    }
    ~WheelPrizesTarget() override { Assets::SetFolder({}); }

    void Run(std::span<const uint8_t> input) override {
        {
            std::ofstream out(dir_.path() / "wheel.json", std::ios::binary | std::ios::trunc);
            out << fuzz::Text(input);
        }
        auto prizes = FortuneWheelManager::LoadPrizes();
        if (!prizes) return;
        fuzz::Check(prizes->size() == size_t(FortuneWheelManager::kSectors), "twelve prizes or none");
        for (int p : *prizes)
            fuzz::Check(p >= 0, "no prize below 0");
    }

private:
    fuzz::ScratchDir dir_;
};

} // namespace

VELMORA_FUZZ_TARGET("wheel-prizes", WheelPrizesTarget);
