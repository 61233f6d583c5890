// velmora: the game in a window, or headless on a fixed clock.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/CommandLine.h"
#include "app/Outputs.h"
#include "app/Script.h"
#include "app/StopSignals.h"
#include "app/TitleScene.h"
#include "app/Verify.h"
#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileChooser.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Http.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameIdentity.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Watch.h"
#include "game/online/OnlineSettings.h"
#include "game/profile/UserProfileManager.h"
#include "game/rules/Rules.h"
#include "game/scenes/Scenes.h"
#include "game/stats/RoundHistory.h"
#include "game/stats/StatsCsv.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"

using namespace velmora_app;

namespace {

// A data folder of its own for an autoplay run, so it starts from a first launch and leaves
// the player's coins alone; removed when the run ends.
struct ScratchDataDir {
    std::filesystem::path path;
    ScratchDataDir() {
        std::string pattern = (engine::FileSystem::TemporaryFolder() / "velmora-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

int runAutoplay(engine::App& app, const CommandLine& cmd, uint64_t seed) {
    UserProfileManager::WriteFirstLaunchValues();
    Autoplay::Options options;
    options.tables = int(cmd.tables);
    options.seed = seed;
    options.mode = cmd.mode;
    options.speed = cmd.speed.value_or(GameSpeed::Speed::Normal);
    options.scoreBoardShot = cmd.screenshot;
    options.frameStats = cmd.frameStats;
    options.reportFile = cmd.report; // written as the tables end, so memory stays flat
    options.keepTables = false;
    options.stop = [] { return StopSignal() != 0; };
    Autoplay play(options);
    play.Run(app);
    for (auto& line : play.notes())
        std::fprintf(stderr, "velmora: autoplay %s\n", line.c_str());
    bool written = cmd.report.empty() || play.FinishReport();
    if (!written) std::fprintf(stderr, "velmora: could not write the report %s\n", cmd.report.c_str());
    double seconds = play.wallSeconds();
    std::printf(
        "autoplay: %d tables, %d rounds, %llu frames, %d invariant violations, %.2f s, %.0f frames and "
        "%.1f rounds a second",
        play.tablesPlayed(), play.rounds(), static_cast<unsigned long long>(play.frames()), play.violations(),
        seconds, seconds > 0 ? double(play.frames()) / seconds : 0.0,
        seconds > 0 ? play.rounds() / seconds : 0.0);
    if (cmd.frameStats) std::printf(", longest frame %.1f ms of processor time", play.maxFrameCpuMs());
    std::printf("\n");
    if (int signal = StopSignal()) {
        std::fprintf(stderr, "velmora: autoplay stopped by %s after %d of %llu tables\n",
                     StopSignalName(signal), play.tablesPlayed(),
                     static_cast<unsigned long long>(cmd.tables));
        return StopStatus(signal);
    }
    return written && !play.stuck() && play.violations() == 0 ? 0 : 1;
}

// The plain player against the bot, table after table, until the window closes or Escape;
// with --frames, so many frames, then the screenshot if one is asked for.
int runWatch(engine::App& app, const CommandLine& cmd, uint64_t seed) {
    UserProfileManager::WriteFirstLaunchValues();
    Watch::Options options;
    options.mode = cmd.mode;
    options.speed = cmd.speed.value_or(GameSpeed::Speed::Normal);
    options.seed = seed;
    Watch watch(options);
    watch.Run(app, cmd.frames);
    int status = 0;
    if (!cmd.screenshot.empty()) {
        auto frame = app.Screenshot();
        if (!frame || !engine::ImageCodec::SavePNG(*frame, cmd.screenshot)) {
            std::fprintf(stderr, "velmora: could not write the screenshot %s\n", cmd.screenshot.c_str());
            status = 1;
        }
    }
    for (auto& line : watch.autoplay().notes())
        std::fprintf(stderr, "velmora: watch %s\n", line.c_str());
    return status;
}

// A run to repeat needs its seed: an autoplay without one takes the clock's and reports it.
std::optional<uint64_t> runSeed(const CommandLine& cmd) {
    if ((cmd.autoplay || cmd.watch) && !cmd.seed)
        return uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000000;
    return cmd.seed;
}

engine::AppOptions appOptions(const CommandLine& cmd, std::optional<uint64_t> seed) {
    engine::AppOptions options;
    options.display = !cmd.headless                                    ? engine::AppOptions::Display::Window
                      : !cmd.screenshot.empty() || !cmd.script.empty() ? engine::AppOptions::Display::Software
                                                                       : engine::AppOptions::Display::None;
    options.seed = seed;
    options.dataDir = cmd.dataDir;
    options.width = cmd.width;
    options.height = cmd.height;
    options.audio = !cmd.headless;
    return options;
}

// The ads provider and every scene, before the first scene loads.
// The ads provider itself comes with the game's identity, before the app starts.
void startServices() {
    engine::AdsService::instance().Initialize();
    RegisterTitleScene();
    scenes::RegisterAll();
}

void loadFirstScene(const CommandLine& cmd) {
    if (cmd.title) {
        engine::SceneManager::LoadScene(kTitleScene);
        return;
    }
    // A quick-play table goes through the menu, so the balance is tested as the menu's buttons do.
    if (cmd.play) {
        MenuBehavior::playOnStart = cmd.play;
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        return;
    }
    engine::SceneManager::LoadScene(scenes::kLoadingScene);
}

// The game itself: the first scene, then the script or the frames, then the screenshot.
int runGame(engine::App& app, const CommandLine& cmd) {
    loadFirstScene(cmd);
    if (!cmd.script.empty()) {
        if (!RunScript(app, cmd.script)) return 1;
        if (cmd.frames) app.Run(cmd.frames);
    } else {
        app.Run(cmd.frames);
    }

    if (!cmd.screenshot.empty()) {
        auto frame = app.Screenshot();
        if (!frame || !engine::ImageCodec::SavePNG(*frame, cmd.screenshot)) {
            std::fprintf(stderr, "velmora: could not write the screenshot %s\n", cmd.screenshot.c_str());
            return 1;
        }
    }
    engine::PlayerPrefs::Close();
    return 0;
}

// Before anything runs: outputs stay out of the data folders, and the script can be read.
// The exit status of a refusal, or 0.
int refusedBeforeStart(const CommandLine& cmd) {
    if (std::string why = RefusedOutputs(cmd); !why.empty()) {
        std::fprintf(stderr, "velmora: %s\n", why.c_str());
        return 2;
    }
    if (std::string why = UnreadableScript(cmd.script); !why.empty()) {
        std::fprintf(stderr, "velmora: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

// False when another copy of the game holds the folder; a folder that cannot be locked at all
// is only warned about.
bool lockTaken(const engine::FolderLock& lock, const std::filesystem::path& folder) {
    if (lock.state() == engine::FolderLock::State::InUse) {
        std::fprintf(stderr, "velmora: the data folder %s is in use by another copy of the game\n",
                     folder.c_str());
        return false;
    }
    if (lock.state() == engine::FolderLock::State::Unavailable)
        std::fprintf(stderr, "velmora: warning: %s; another copy of the game could use the same folder\n",
                     lock.reason().c_str());
    return true;
}

// `velmora stats --csv FILE`: the store read, the table written, no window and no scene.
int runStats(const CommandLine& cmd, const std::filesystem::path& dataFolder) {
    engine::PlayerPrefs::Open(dataFolder);
    size_t rounds = RoundHistory::Read().size();
    bool written = StatsCsv::Save(cmd.statsCsv);
    engine::PlayerPrefs::Close();
    if (!written) {
        std::fprintf(stderr, "velmora: could not write %s\n", cmd.statsCsv.c_str());
        return 1;
    }
    std::printf("stats: %zu rounds and the statistics written to %s\n", rounds, cmd.statsCsv.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "verify")
        return RunVerify(std::vector<std::string>(argv + 2, argv + argc));
    std::string error;
    auto cmd = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cmd) {
        std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (cmd->help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    ApplyGameIdentity(cmd->adsReady);
    engine::Debug::setLogEnabled(cmd->debugLog);
    SceneController::keepDebugLog = cmd->debugLog;
    if (int status = refusedBeforeStart(*cmd)) return status;

    if (cmd->autoplay) CatchStopSignals();
    std::optional<uint64_t> seed = runSeed(*cmd);
    std::optional<ScratchDataDir> scratch; // outlives the app, which keeps its store open
    if ((cmd->autoplay || cmd->watch) && cmd->dataDir.empty()) {
        scratch.emplace();
        if (scratch->path.empty()) {
            std::fprintf(stderr,
                         "velmora: cannot make a data folder for the autoplay; give one with --data-dir\n");
            return 1;
        }
        cmd->dataDir = scratch->path.string();
    }
    // One game per data folder: taken before the store opens, held until the process ends.
    std::filesystem::path dataFolder =
        cmd->dataDir.empty() ? engine::Application::DefaultDataPath() : std::filesystem::path(cmd->dataDir);
    engine::FolderLock lock(dataFolder);
    if (!lockTaken(lock, dataFolder)) return 1;
    if (cmd->stats) return runStats(*cmd, dataFolder);

    engine::App app(appOptions(*cmd, seed));
    if (!app.ok()) {
        std::fprintf(stderr, "velmora: cannot open a window; use --headless to run without a display\n");
        return 1;
    }
    // After the app has started, as its start puts the connectivity check back as at launch.
    engine::Http::setEnabled(UsesNetwork(*cmd));
    // Only a player at a window is asked through the desktop's dialogs; other runs get the game's list.
    engine::FileChooser::setEnabled(!cmd->headless && !cmd->autoplay && !cmd->watch && !cmd->frames &&
                                    cmd->script.empty());
    OnlineSettings settings = OnlineSettings::FromFile();
    settings.ApplyEnvironment();
    OnlineSettings::SetCurrent(ApplyOnlineOptions(std::move(settings), *cmd));
    engine::Network::setProbeUrl(OnlineSettings::current().check); // none set: no check is sent
    if (!OnlineSettings::current().store.empty()) MenuBehavior::url = OnlineSettings::current().store;
    // The scratch folder is removed at exit, so its store need not wait on the disk.
    if (scratch) engine::PlayerPrefs::Open(scratch->path, engine::PrefsStore::Durability::Scratch);
    startServices();
    GameSpeed::chosen = cmd->speed;
    if (cmd->watch) {
        int status = runWatch(app, *cmd, *seed);
        engine::PlayerPrefs::Close();
        return status;
    }
    if (cmd->autoplay) {
        int status = runAutoplay(app, *cmd, *seed);
        engine::PlayerPrefs::Close();
        return status;
    }
    return runGame(app, *cmd);
}
