// velmora stats --csv FILE: its options, where it may write, and the CSV of a data folder whose
// rounds the autoplay played, as Python's csv module reads it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::TempDir;

// Checks the stats command at two levels: argument lists go straight to the parser, then the built
// binary runs through the shell. The second test plays tables first, since the export reads the
// data folder they leave, and takes its expected counts from the JSON report of that same run. One
// helper yields a command's exit code, or -1 if it did not exit normally; the other yields its
// standard output.
int status(const std::string& cmd) {
    int s = std::system(cmd.c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

// The exit code is dropped and a pipe that cannot open gives an empty string, so callers must
// judge by the text. Lines over 511 characters arrive in pieces and are joined again.
std::string output(const std::string& cmd) {
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    return out;
}

TEST(StatsCommandLine, TakesACsvFileAndLittleElse) {
    std::string error;
    auto ok = velmora_app::ParseCommandLine({"stats", "--csv", "out.csv", "--data-dir", "d"}, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->stats);
    EXPECT_EQ(ok->statsCsv, "out.csv");
    EXPECT_EQ(ok->dataDir, "d");
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"stats"},                                      // nowhere to write
             {"--csv", "out.csv"},                           // not the stats command
             {"stats", "--csv", ""},                         // an empty path
             {"stats", "--csv", "out.csv", "--autoplay"},    // one thing at a time
             {"stats", "--csv", "out.csv", "--title"},       // no scene
             {"stats", "--csv", "out.csv", "--frames", "3"}, // no frames
             {"--headless", "stats", "--csv", "out.csv"}}) { // the command comes first
        EXPECT_FALSE(velmora_app::ParseCommandLine(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(std::string(velmora_app::Usage()).find("velmora stats --csv FILE"), std::string::npos);
}

TEST(StatsProgram, WritesOneRowPerRoundPlayed) {
    TempDir dir;
    auto data = dir.path() / "data", report = dir.path() / "r.json", csv = dir.path() / "stats.csv";
    const std::string program = "'" VELMORA_BINARY "'";
    // An assertion, because without a finished run there is neither data to export nor a report to
    // compare.
    ASSERT_EQ(status(program + " --headless --autoplay --tables 4 --seed 9 --mode straight --data-dir '" +
                     data.string() + "' --report '" + report.string() + "' >/dev/null 2>&1"),
              0);
    EXPECT_EQ(status(program + " stats --csv '" + (data / "stats.csv").string() + "' --data-dir '" +
                     data.string() + "' >/dev/null 2>&1"),
              2)
        << "never into the data folder";
    // Status 2 alone would not show that the refusal came before anything was written.
    EXPECT_FALSE(engine::FileSystem::Exists(data / "stats.csv"));
    std::string said =
        output(program + " stats --csv '" + csv.string() + "' --data-dir '" + data.string() + "'");

    auto text = engine::FileSystem::ReadFile(report);
    ASSERT_TRUE(text);
    auto json = engine::ParseOrderedJson(*text);
    ASSERT_TRUE(json);
    size_t rounds = 0;
    int won = 0;
    // The comparison adds 1 or 0: tables of 3 and 5 rounds, one won by the user, give 8 rounds and
    // 1 win.
    for (const auto& table : (*json)["tables"]) {
        rounds += table["rounds"].size();
        won += table["winner"] == "user";
    }
    EXPECT_EQ(said, "stats: " + std::to_string(rounds) + " rounds and the statistics written to " +
                        csv.string() + "\n");
    auto script = dir.path() / "read.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python opens it.
    std::ofstream(script) << R"(import csv, sys
with open(sys.argv[1], newline="") as f:
    rows = list(csv.reader(f, strict=True))
assert rows[0][0] == "kind" and all(len(r) == len(rows[0]) for r in rows)
rounds = [r for r in rows if r[0] == "round"]
assert all(r[2] == "straight" for r in rounds)
s, v = rows[0].index("statistic"), rows[0].index("value")
figures = {(r[2], r[s]): r[v] for r in rows if r[0] == "statistic"}
print(len(rounds), figures[("straight", "rounds_played")], figures[("all", "tables_won")])
)";
    // Standard error is merged in so a failed Python assertion shows up in the mismatch. The round
    // count is expected twice, from the counted rows and from the rounds_played figure: 8 rounds
    // and 1 win read "8 8 1".
    EXPECT_EQ(output("python3 '" + script.string() + "' '" + csv.string() + "' 2>&1"),
              std::to_string(rounds) + " " + std::to_string(rounds) + " " + std::to_string(won) + "\n");
}

} // namespace
