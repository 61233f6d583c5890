// velmora --autoplay: its options, its exit status and the report it writes.
#include <gtest/gtest.h>

#include <cstdlib>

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
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--autoplay", "--title"},                         // not a table
             {"--headless", "--tables", "2"},                   // no autoplay
             {"--headless", "--report", "r.json"},              // no autoplay
             {"--headless", "--autoplay", "--tables", "0"},     // nothing to play
             {"--headless", "--autoplay", "--mode", "rummy"},   // no such mode
             {"--headless", "--autoplay", "--frames", "60"}}) { // it decides when it ends
        EXPECT_FALSE(velmora_app::ParseCommandLine(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(AutoplayProgram, PlaysATableAndWritesTheReport) {
    testing_support::TempDir dir;
    auto report = dir.path() / "r.json";
    std::string cmd = "'" VELMORA_BINARY "' --headless --autoplay --tables 1 --seed 4 --data-dir '" +
                      dir.path().string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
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

} // namespace
