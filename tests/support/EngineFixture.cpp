/*
 * Builds and tears down a headless app around each test. The constructor resets the globals, runs
 * the caller's hook, redirects the log into `log`, and only then starts the app and opens the
 * preferences in the temporary folder. Scene loads and frames then advance only when a test steps
 * the app.
 */
#include "tests/support/EngineFixture.h"

#include <random>

#include "engine/app/Globals.h"
#include "engine/platform/PlayerPrefs.h"

namespace testing_support {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& under) {
    std::random_device rd;
    path_ = under / ("velmora-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest(const std::function<void()>& beforeApp) {
    engine::ResetGlobals();
    if (beforeApp) beforeApp();
    engine::Debug::setLogEnabled(false);
    engine::Debug::setSink([this](engine::LogLevel level, std::string_view text) {
        log.push_back({level, std::string(text)});
    });
    engine::AppOptions options;
    options.seed = 12345;
    options.dataDir = data.path();
    app = std::make_unique<engine::App>(options);
    engine::PlayerPrefs::Open(data.path());
}

EngineTest::~EngineTest() {
    // The app goes first, while the globals, the log and the data folder it may use still exist.
    app.reset();
    engine::ResetGlobals();
}

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        app->Step();
}

void EngineTest::LoadScene(std::function<void()> build, const std::string& name) {
    engine::SceneManager::RegisterScene(name, std::move(build));
    engine::SceneManager::LoadScene(name);
    Frames(1);
}

bool EngineTest::Logged(std::string_view fragment) const {
    return CountLogged(fragment) > 0;
}

int EngineTest::CountLogged(std::string_view fragment) const {
    int n = 0;
    // Adds 0 or 1 per line, so a fragment repeated within one line counts once.
    for (auto& l : log)
        n += l.text.find(fragment) != std::string::npos;
    return n;
}

} // namespace testing_support
