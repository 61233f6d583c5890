// velmora --autoplay: its options, its exit status and the report it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(AutoplayCommandLine, TakesItsOptionsOnlyWithAutoplay) {
    std::string error;
    auto ok = velmora_app::ParseCommandLine({"--headless", "--autoplay", "--tables", "3", "--seed", "5",
                                             "--mode", "oklahoma", "--report", "r.json"},
                                            error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->autoplay);
    EXPECT_EQ(ok->tables, 3u);
    EXPECT_EQ(ok->mode, Enums::GameMode::Oklahoma);
    EXPECT_EQ(ok->report, "r.json");
    EXPECT_FALSE(ok->frameStats);
    auto timed = velmora_app::ParseCommandLine({"--headless", "--autoplay", "--frame-stats"}, error);
    ASSERT_TRUE(timed) << error;
    EXPECT_TRUE(timed->frameStats);
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--autoplay", "--title"},                       // not a table
             {"--headless", "--tables", "2"},                 // no autoplay
             {"--headless", "--report", "r.json"},            // no autoplay
             {"--headless", "--autoplay", "--tables", "0"},   // nothing to play
             {"--headless", "--autoplay", "--mode", "rummy"}, // no such mode
             {"--headless", "--autoplay", "--frames", "60"},  // it decides when it ends
             {"--headless", "--frame-stats"}}) {              // no autoplay to time
        EXPECT_FALSE(velmora_app::ParseCommandLine(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(AutoplayProgram, PlaysATableAndWritesTheReport) {
    testing_support::TempDir dir;
    auto report = dir.path() / "r.json";
    std::string cmd = "'" VELMORA_BINARY "' --headless --autoplay --tables 1 --seed 4 --data-dir '" +
                      (dir.path() / "data").string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto text = engine::FileSystem::ReadFile(report);
    ASSERT_TRUE(text);
    auto json = engine::ParseOrderedJson(*text);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["seed"], 4);
    EXPECT_EQ((*json)["mode"], "classic");
    EXPECT_EQ((*json)["tables"].size(), 1u);
    EXPECT_NE((*json)["tables"][0]["winner"], nullptr);
    EXPECT_EQ((*json)["invariantViolations"], 0);
}

// The line of totals names the longest frame only when asked to time the frames.
TEST(AutoplayProgram, TheLongestFrameIsReportedOnlyWithFrameStats) {
    for (bool timed : {false, true}) {
        testing_support::TempDir dir;
        std::string cmd = "'" VELMORA_BINARY "' --headless --autoplay --tables 1 --seed 4 --data-dir '" +
                          dir.path().string() + "'" + (timed ? " --frame-stats" : "") + " 2>/dev/null";
        std::FILE* out = ::popen(cmd.c_str(), "r");
        ASSERT_TRUE(out);
        std::string text;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, out))
            text.append(buffer, n);
        int status = ::pclose(out);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(text.starts_with("autoplay: 1 tables, ")) << text;
        EXPECT_TRUE(text.find(" rounds a second") != std::string::npos) << text;
        EXPECT_EQ(text.find(", longest frame ") != std::string::npos, timed) << text;
        EXPECT_EQ(text.find(" ms of processor time\n") != std::string::npos, timed) << text;
    }
}

} // namespace
