// The opponents' names, assets/players.json: any text either gives a name for every picture of
// the avatar list or none, and never a throw.
#include <fstream>

#include "engine/core/Debug.h"
#include "game/data/Assets.h"
#include "game/profile/UserDP.h"
#include "game/table/RandomPlayerManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class PlayerNamesTarget : public fuzz::Target {
public:
    PlayerNamesTarget() {
        engine::Debug::setLogEnabled(false);
        Assets::SetFolder(dir_.path());
    }
    ~PlayerNamesTarget() override { Assets::SetFolder({}); }

    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        {
            std::ofstream out(dir_.path() / "players.json", std::ios::binary | std::ios::trunc);
            out.write(text.data(), std::streamsize(text.size()));
        }
        auto names = RandomPlayerManager::LoadNames();
        if (!names) return;
        fuzz::Check(names->size() == size_t(UserDP::Count()), "a name for every picture");
        for (const std::string& name : *names)
            fuzz::Check(!name.empty(), "no name is empty");
    }

private:
    fuzz::ScratchDir dir_;
};

} // namespace

VELMORA_FUZZ_TARGET("player-names", PlayerNamesTarget);
