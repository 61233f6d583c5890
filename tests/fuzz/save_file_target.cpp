// JSON save files ("<name>.bin" in the data folder): StorageHandler::LoadData gives exactly the
// texts that parse as a JSON array, and what it gives is saved and loaded back unchanged.
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "game/profile/StorageHandler.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using StorageUtilities::StorageHandler;

class SaveFileTarget : public fuzz::Target {
public:
    SaveFileTarget() {
        engine::Debug::setLogEnabled(false);
        engine::Application::setDataPath(dir_.path());
    }
    ~SaveFileTarget() override { engine::Application::setDataPath({}); }

    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        std::ofstream(dir_.path() / "App_Data.bin", std::ios::binary | std::ios::trunc)
            .write(text.data(), std::streamsize(text.size()));
        auto loaded = StorageHandler::LoadData("App_Data");
        auto parsed = engine::ParseJson(text);
        fuzz::Check(loaded.has_value() == (parsed && parsed->is_array()),
                    "a save file loads when it holds a JSON array, and only then");
        if (!loaded) return;
        StorageHandler::SaveData(*loaded, "Again");
        auto again = StorageHandler::LoadData("Again");
        fuzz::Check(again && *again == *loaded, "a loaded save file saves and loads back the same");
    }

private:
    fuzz::ScratchDir dir_;
};

} // namespace

VELMORA_FUZZ_TARGET("save-file", SaveFileTarget);
