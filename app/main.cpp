// velmora: the game in a window, or headless on a fixed clock.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "app/TitleScene.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/Scenes.h"
#include "game/ui/QuickPlay.h"
#include "game/ui/SceneController.h"

using namespace velmora_app;

int main(int argc, char** argv) {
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
    engine::Debug::setLogEnabled(cmd->debugLog);
    SceneController::keepDebugLog = cmd->debugLog;

    engine::AppOptions options;
    options.display = !cmd->headless             ? engine::AppOptions::Display::Window
                      : !cmd->screenshot.empty() || !cmd->script.empty() ? engine::AppOptions::Display::Software
                                                 : engine::AppOptions::Display::None;
    options.seed = cmd->seed;
    options.dataDir = cmd->dataDir;
    options.width = cmd->width;
    options.height = cmd->height;
    options.audio = !cmd->headless;
    engine::App app(options);
    if (!app.ok()) {
        std::fprintf(stderr, "velmora: cannot open a window; use --headless to run without a display\n");
        return 1;
    }
    engine::AdsService::setInstance(std::make_unique<engine::HouseAds>(cmd->adsReady));
    engine::AdsService::instance().Initialize();

    RegisterTitleScene();
    scenes::RegisterAll();
    if (cmd->title) {
        engine::SceneManager::LoadScene(kTitleScene);
    } else {
        UserProfileManager::WriteFirstLaunchValues();
        auto mode = cmd->play == "straight"   ? Enums::GameMode::Straight
                    : cmd->play == "oklahoma" ? Enums::GameMode::Oklahoma
                                              : Enums::GameMode::Classic;
        QuickPlay::SetupTable(mode);
        engine::SceneManager::LoadScene(SceneController::GAME);
    }
    if (!cmd->script.empty()) {
        if (!RunScript(app, cmd->script)) return 1;
        if (cmd->frames) app.Run(cmd->frames);
    } else {
        app.Run(cmd->frames);
    }

    if (!cmd->screenshot.empty()) {
        auto frame = app.Screenshot();
        if (!frame || !engine::ImageCodec::SavePNG(*frame, cmd->screenshot)) {
            std::fprintf(stderr, "velmora: could not write the screenshot %s\n", cmd->screenshot.c_str());
            return 1;
        }
    }
    engine::PlayerPrefs::Close();
    return 0;
}
