// Whole tables played by the autoplay in the real scenes: every card kept at every frame, the
// report in its fixed shape, and every round scored as the table of outcomes says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/Globals.h"
#include "engine/core/Random.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/autoplay/Autoplay.h"
#include "game/profile/Constants.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rules/Rules.h"
#include "game/scenes/Scenes.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "tests/support/GameFixture.h"
#include "tools/ReportCheck.h"

namespace {

using engine::OrderedJson;
using Mode = Enums::GameMode;
namespace fs = std::filesystem;

std::vector<std::string> keys(const OrderedJson& j) {
    std::vector<std::string> out;
    for (auto& [k, v] : j.items())
        out.push_back(k);
    return out;
}

class AutoplayTest : public testing_support::GameTest {
protected:
    // Plays `tables` tables from a first launch, the deals from `seed`; `cycleTurns` lowers the
    // turn limit of a round, and the notes it gives are kept in `cycleNotes` (any other note fails).
    OrderedJson Play(Mode mode, uint64_t seed, int tables, std::optional<int> cycleTurns = std::nullopt,
                     std::optional<uint64_t> runSeed = std::nullopt) {
        engine::Random::InitState(seed);
        UserProfileManager::WriteFirstLaunchValues();
        Autoplay::Options options;
        options.tables = tables;
        options.seed = runSeed.value_or(seed);
        options.mode = mode;
        options.roundFrameLimit = 60 * 60 * 10;
        if (cycleTurns) options.cycleTurnLimit = *cycleTurns;
        Autoplay play(options);
        PlayToTheEnd(play);
        EXPECT_FALSE(play.stuck());
        EXPECT_EQ(play.violations(), 0);
        cycleNotes.clear();
        for (auto& line : play.notes())
            if (cycleTurns && line.starts_with("cycle: "))
                cycleNotes.push_back(line);
            else
                ADD_FAILURE() << line;
        OrderedJson report = play.Report();
        report.erase("wallSeconds");
        return report;
    }
    std::vector<std::string> cycleNotes;
};

// A table in the report's fixed shape, every round scored by the table of outcomes and its
// hands and groups as the settlement found them (the reading of velmora-report-check), and the
// table won by the side that reached the target first, with the balance moved by `stake`.
// `broken`: whether every round must say it broke a cycle.
void ExpectScoredByTheTable(const OrderedJson& table, Mode mode, const std::string& run, int stake,
                            bool broken = false) {
    ASSERT_EQ(keys(table), (std::vector<std::string>{"rounds", "winner", "coinsBefore", "coinsAfter"}));
    EXPECT_NE(table["winner"], nullptr) << run;
    for (auto& r : table["rounds"]) {
        std::vector<std::string> roundKeys = {
            "declarer",    "declaration", "userHand",  "userGroups", "botHand", "botGroups", "userDeadwood",
            "botDeadwood", "laidOff",     "userScore", "botScore",   "bonus",   "undercut"};
        // Said only of a round that broke a cycle, so other rounds keep their shape.
        if (broken) roundKeys.push_back("cycleBroken");
        // Last, the deal: the round's seed and what each seat was dealt.
        roundKeys.insert(roundKeys.end(), {"dealSeed", "dealt"});
        ASSERT_EQ(keys(r), roundKeys) << run;
        for (auto& g : r["userGroups"])
            EXPECT_EQ(keys(g), (std::vector<std::string>{"cards", "meld"}));
        for (auto& g : r["botGroups"])
            EXPECT_EQ(keys(g), (std::vector<std::string>{"cards", "meld", "missingCards"}));
        EXPECT_EQ(keys(r["dealt"]), (std::vector<std::string>{"first", "user", "bot", "upcard"}));
    }
    report_check::Tally tally;
    report_check::Rules rules{BoardManager::betPoints, stake, Constants::INIT_CHIPS};
    report_check::CheckTable(table, rules::ModeName(mode), rules, run, tally);
    for (auto& fault : tally.faults)
        ADD_FAILURE() << fault;
    EXPECT_EQ(tally.cycleBroken, broken ? int(table["rounds"].size()) : 0) << run;
}

TEST_F(AutoplayTest, TablesOfEveryModeKeepTheirCardsAndScoreByTheTable) {
    for (auto [mode, seed] : {std::pair{Mode::Classic, 1}, {Mode::Straight, 2}, {Mode::Oklahoma, 3}}) {
        OrderedJson report = Play(mode, uint64_t(seed), 2);
        std::string run = std::string(rules::ModeName(mode)) + " seed " + std::to_string(seed);
        ASSERT_EQ(keys(report),
                  (std::vector<std::string>{"seed", "mode", "tables", "frames", "invariantViolations"}));
        EXPECT_EQ(report["mode"], rules::ModeName(mode));
        EXPECT_GT(report["frames"].get<uint64_t>(), 0u);
        ASSERT_EQ(report["tables"].size(), 2u) << run;
        for (auto& table : report["tables"])
            ExpectScoredByTheTable(table, mode, run, BoardManager::betCoins);
    }
    EXPECT_EQ(CountLogged("Exception"), 0);
}

// An interstitial after a round holds the table still until it is closed: the plain player
// closes it after the frame it shows in, and it is gone at the end of the next.
TEST_F(AutoplayTest, EveryInterstitialIsClosedTheFrameItShows) {
    engine::Random::InitState(4);
    UserProfileManager::WriteFirstLaunchValues();
    Autoplay::Options options;
    options.seed = 4;
    options.roundFrameLimit = 60 * 60 * 10;
    Autoplay play(options);
    play.Begin();
    int shown = 0, framesUp = 0, longest = 0;
    do {
        Frames(1);
        if (engine::GameObject::Find("Interstitial")) {
            if (framesUp++ == 0) ++shown;
            longest = std::max(longest, framesUp);
        } else {
            framesUp = 0;
        }
    } while (play.AfterFrame());
    EXPECT_FALSE(play.stuck());
    EXPECT_EQ(shown, play.rounds()) << "one after every round";
    EXPECT_EQ(longest, 1) << "seen after the frame it shows in, closed then and gone at the end of the next";
}

// Past its turn limit a round is played on with loose cards thrown at random, past twice the
// limit any card; the round says so in the report and is scored as any other. The choice
// comes from the run's seed: the same run repeats, another run's seed plays otherwise.
TEST_F(AutoplayTest, ARoundPastItsTurnLimitBreaksItsCycleAndSaysSo) {
    const int limit = 2; // every round of a table plays more turns than twice that
    OrderedJson report = Play(Mode::Classic, 5, 2, limit);
    ASSERT_EQ(report["tables"].size(), 2u);
    int rounds = 0;
    for (auto& table : report["tables"]) {
        ExpectScoredByTheTable(table, Mode::Classic, "classic seed 5, turn limit 2", BoardManager::betCoins,
                               true);
        rounds += int(table["rounds"].size());
    }
    // Each round says when it passed the limit and when twice the limit.
    ASSERT_EQ(cycleNotes.size(), size_t(2 * rounds));
    for (size_t i = 0; i < cycleNotes.size(); ++i)
        EXPECT_TRUE(cycleNotes[i].ends_with(
            i % 2 == 0 ? ": past 2 turns, the plain player throws a loose card at random"
                       : ": past 4 turns, the plain player throws any card at random"))
            << cycleNotes[i];

    Relaunch();
    EXPECT_EQ(Play(Mode::Classic, 5, 2, limit), report) << "the same run must repeat";
    Relaunch();
    OrderedJson other = Play(Mode::Classic, 5, 2, limit, 6);
    other["seed"] = 5;
    EXPECT_NE(other, report) << "the same deals with another run's seed throw other cards";
}

// Coins given again come with a stake chosen for them: the old balance's stake of 20,000
// would never be covered by 10,000, and the next table would wait on its warning for ever.
TEST_F(AutoplayTest, CoinsGivenAgainComeWithAStakeTheyCover) {
    engine::Random::InitState(4);
    UserProfileManager::WriteFirstLaunchValues();
    UserPrefs::Coins(200000);
    Autoplay::Options options;
    options.tables = 2;
    options.seed = 4;
    options.roundFrameLimit = 60 * 60 * 10;
    Autoplay play(options);
    play.Begin();
    EXPECT_EQ(BoardManager::betCoins, 20000); // a tenth of a balance up to 500,000, in hundreds
    bool lowered = false;
    do {
        Frames(1);
        // The first table is over: its balance falls short of the stake before the next one.
        auto* board = ScoreBoard::instance.get();
        if (!lowered && board && board->nextRound && board->nextRound->activeInHierarchy() &&
            BoardManager::round == 0) {
            UserPrefs::Coins(50);
            lowered = true;
        }
    } while (play.AfterFrame());
    EXPECT_FALSE(play.stuck());
    EXPECT_EQ(play.violations(), 0);
    EXPECT_EQ(play.notes(),
              (std::vector<std::string>{"coins: table 2 needs a boot of 20000 and the balance is 50; the "
                                        "first-launch coins are given again, at a boot of 1000"}));
    OrderedJson report = play.Report();
    ASSERT_EQ(report["tables"].size(), 2u);
    EXPECT_EQ(report["tables"][0]["coinsBefore"], 200000);
    EXPECT_EQ(report["tables"][0]["coinsAfter"], 50);
    EXPECT_EQ(report["tables"][1]["coinsBefore"], 10000);
    ExpectScoredByTheTable(report["tables"][1], Mode::Classic, "the table after the coins given again", 1000);
}

// The report written table by table as the run goes holds what Report() holds at the end; a
// run that keeps no tables still writes and counts every one.
TEST_F(AutoplayTest, TheReportWrittenAsTheTablesEndIsTheWholeReport) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "every table kept" : "no table kept");
        const fs::path path = data.path() / (keep ? "kept.json" : "streamed.json");
        engine::Random::InitState(6);
        UserProfileManager::WriteFirstLaunchValues();
        Autoplay::Options options;
        options.tables = 3;
        options.seed = 6;
        options.roundFrameLimit = 60 * 60 * 10;
        options.reportFile = path.string();
        options.keepTables = keep;
        Autoplay play(options);
        PlayToTheEnd(play);
        ASSERT_TRUE(play.FinishReport());
        auto text = engine::FileSystem::ReadFile(path);
        ASSERT_TRUE(text);
        auto written = engine::ParseOrderedJson(*text);
        ASSERT_TRUE(written);
        ASSERT_EQ((*written)["tables"].size(), 3u);
        EXPECT_EQ(play.tablesPlayed(), 3);
        int rounds = 0;
        for (auto& t : (*written)["tables"])
            rounds += int(t["rounds"].size());
        EXPECT_EQ(play.rounds(), rounds);
        if (keep)
            EXPECT_EQ(*text, engine::ToJson(play.Report(), true) + "\n");
        else
            EXPECT_LE(play.Report()["tables"].size(), 1u) << "only the table in play is kept";
    }
}

} // namespace
