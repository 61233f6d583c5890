// Scripted input (--script): wait, click, drag, shot and expect lines, run on a fresh quick-play
// table. Any text is run or refused at its first bad line; nothing crashes. The headless app
// draws nothing, so a "shot" line is refused before it could write a file.
#include <cstdlib>
#include <fstream>

#include "app/Script.h"
#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/Scenes.h"
#include "game/ui/QuickPlay.h"
#include "game/ui/SceneController.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Frames are what a script costs; this is enough for the deal to land and a turn to be played,
// and past it an input only waits longer on the same table.
constexpr long kMaxFrames = 480;

// The frames a script asks for, as its runner counts them.
long framesOf(std::string_view text) {
    long frames = 0;
    for (const std::string& line : fuzz::Split(text, '\n')) {
        std::string_view l = line;
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
            l.remove_prefix(1);
        if (l.starts_with("wait")) {
            long n = std::atol(std::string(l.substr(4)).c_str());
            if (n > kMaxFrames) return n;
            frames += n > 0 ? n : 0;
        } else if (l.starts_with("click")) {
            frames += 2;
        } else if (l.starts_with("drag")) {
            frames += 12;
        }
        if (frames > kMaxFrames) return frames;
    }
    return frames;
}

class ScriptTarget : public fuzz::Target {
public:
    ScriptTarget() {
        ApplyGameIdentity();
        engine::Debug::setLogEnabled(false);
        engine::AppOptions options;
        options.seed = 3;
        options.dataDir = dir_.path() / "data";
        app_ = std::make_unique<engine::App>(options);
        ResetGameStatics();
        scenes::RegisterAll();
        UserProfileManager::WriteFirstLaunchValues();
    }
    ~ScriptTarget() override {
        app_.reset();
        ResetGameStatics();
    }

    void Run(std::span<const uint8_t> input) override {
        std::string_view text = fuzz::Text(input);
        if (framesOf(text) > kMaxFrames) return;
        std::filesystem::path script = dir_.path() / "script.txt";
        std::ofstream(script, std::ios::binary | std::ios::trunc)
            .write(text.data(), std::streamsize(text.size()));
        engine::Random::InitState(3);
        QuickPlay::SetupTable(Enums::GameMode::Classic);
        engine::SceneManager::LoadScene(SceneController::GAME);
        app_->Step();
        (void)velmora_app::RunScript(*app_, script.string());
    }

private:
    fuzz::ScratchDir dir_;
    std::unique_ptr<engine::App> app_;
};

} // namespace

VELMORA_FUZZ_TARGET("script", ScriptTarget);
