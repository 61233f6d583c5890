#pragma once
// A fresh headless app per test: the engine's globals as at launch, fixed 60 fps clock,
// seeded generator, a temporary data folder and every log line captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class TempDir {
public:
    TempDir();
    explicit TempDir(const std::filesystem::path& under); // a folder made inside `under`
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    // `beforeApp` runs once the globals are reset, before the App starts (the game's
    // fixture configures its identity there).
    explicit EngineTest(const std::function<void()>& beforeApp = {});
    ~EngineTest() override;

    // Runs frames on the fixed clock.
    void Frames(int n);
    // Loads a scene made of `build` and runs the frame that loads it.
    void LoadScene(std::function<void()> build, const std::string& name = "Test");
    bool Logged(std::string_view fragment) const;
    int CountLogged(std::string_view fragment) const;

    TempDir data;
    std::vector<LogLine> log;
    std::unique_ptr<engine::App> app;
};

} // namespace testing_support
