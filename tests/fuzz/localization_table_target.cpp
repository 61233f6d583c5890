// The localization table, assets/localization.json: any text gives rows that each have a key
// and three texts (a missing translation reads the English), or none, and never a throw; a
// lookup answers a row's text or the missing-key text.
#include <fstream>

#include "engine/core/Debug.h"
#include "game/data/Assets.h"
#include "game/localization/LocalizationManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class LocalizationTableTarget : public fuzz::Target {
public:
    LocalizationTableTarget() {
        engine::Debug::setLogEnabled(false);
        Assets::SetFolder(dir_.path());
    }
    ~LocalizationTableTarget() override {
        Assets::SetFolder({});
        LocalizationManager::ResetStatics();
    }

    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        {
            std::ofstream out(dir_.path() / "localization.json", std::ios::binary | std::ios::trunc);
            out.write(text.data(), std::streamsize(text.size()));
        }
        LocalizationManager::ResetStatics();
        const auto table = LocalizationManager::Table();
        for (const LocalizationData& row : *table) {
            fuzz::Check(!row.Key.empty(), "every row read has a key");
            const std::string shown = LocalizationManager::GetStringFromKey(row.Key);
            bool first = false;
            for (const LocalizationData& r : *table)
                if (r.Key == row.Key) {
                    first = &r == &row;
                    break;
                }
            if (first) fuzz::Check(shown == row.ValueE, "no language stored reads the first row's English");
        }
        if (table->empty())
            fuzz::Check(LocalizationManager::GetStringFromKey("play") == LocalizationManager::kMissing,
                        "an empty table reads the missing-key text");
    }

private:
    fuzz::ScratchDir dir_;
};

} // namespace

VELMORA_FUZZ_TARGET("localization-table", LocalizationTableTarget);
