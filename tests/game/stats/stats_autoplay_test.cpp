// Fifty whole tables played by the autoplay in every mode, then the statistics panel opened
// from the menu: its figures and charts against what the autoplay's report says, counted here
// by the rules of the table, and the CSV as Python's csv module reads it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "game/autoplay/Autoplay.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/stats/RoundHistory.h"
#include "game/stats/StatisticsPanel.h"
#include "game/stats/StatsCsv.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::OrderedJson;
using Mode = Enums::GameMode;

// A card's points from its name as the report writes it ("AC", "10H", "KD").
int points(const std::string& card) {
    // The suit is the last character, so what stands before it is the rank, including the two
    // digits of "10H".
    std::string rank = card.substr(0, card.size() - 1);
    if (rank == "A") return 1;
    if (rank == "J" || rank == "Q" || rank == "K") return 10;
    // The ranks left are plain numbers: "10H" gives 10 and "7C" gives 7. Text that is no number
    // would throw and fail the test.
    return std::stoi(rank);
}

// The tally made from the reports alone, without the history or Statistics, so that the panel and
// the CSV are checked against a second count.
struct Expected {
    // The figures are rounds played, rounds won, tables played and tables won, in the order of the
    // panel's own grid. A mode's enum value is its column, and column 3 adds up all modes.
    std::array<std::array<int, 4>, 4> results{}; // [figure][classic, straight, oklahoma, all]
    int gins = 0, bigGins = 0, knocks = 0, undercutsSuffered = 0, undercutsGiven = 0;
    int knockDeadwood = 0;
    // These totals are compared with the sums that the Python script takes from the CSV.
    int rounds = 0, userPoints = 0, botPoints = 0;
};

class StatsAutoplayTest : public testing_support::GameTest {
protected:
    // Plays the given number of tables in one mode and returns the report. The seed goes both to
    // the engine's random numbers and to the autoplay. Playing also appends the rounds to the
    // history, which CompareRows reads afterwards.
    OrderedJson Play(Mode mode, uint64_t seed, int tables) {
        engine::Random::InitState(seed);
        Autoplay::Options options;
        options.tables = tables;
        options.seed = seed;
        options.mode = mode;
        options.roundFrameLimit = 60 * 60 * 10;
        Autoplay play(options);
        PlayToTheEnd(play);
        // These do not stop the run: the ASSERT macros of GoogleTest return without a value and
        // cannot be used in a function that returns one.
        EXPECT_FALSE(play.stuck());
        EXPECT_EQ(play.tablesPlayed(), tables);
        return play.Report();
    }

    // The figures as the rules of the table give them from the report: a round goes to the side
    // with points; a knock undercut leaves the declarer nothing and the defender 25 or more.
    static void Count(const OrderedJson& report, size_t column, Expected& e) {
        for (const auto& table : report["tables"]) {
            // A failure here leaves Count but not the test that called it. The table is then
            // missing from the tally, and the check for 50 tables stops the test.
            ASSERT_FALSE(table["winner"].is_null()) << "every table is played to its end";
            // Everything is added twice, to the mode's column and to the column for all modes.
            for (size_t c : {column, size_t(3)}) {
                e.results[2][c] += 1;
                e.results[3][c] += table["winner"] == "user";
            }
            for (const auto& r : table["rounds"]) {
                // The report keeps an undercut as a flag beside the declaration, while the history
                // writes "Undercut" in place of it.
                bool user = r["declarer"] == "user", undercut = r["undercut"];
                int userScore = r["userScore"], botScore = r["botScore"];
                for (size_t c : {column, size_t(3)}) {
                    e.results[0][c] += 1;
                    // A round is won when it gave the human points, whoever declared.
                    e.results[1][c] += userScore > 0;
                }
                if (user && r["declaration"] == "Gin") e.gins += 1;
                if (user && r["declaration"] == "BigGin") e.bigGins += 1;
                // The undercut flag is not asked here, so an undercut knock counts as a knock and
                // its deadwood goes into the average.
                if (user && r["declaration"] == "Knock") {
                    e.knocks += 1;
                    e.knockDeadwood += int(r["userDeadwood"]);
                }
                // The side that declared is the one undercut: on the human's declaration it was
                // suffered, on the bot's it was given.
                if (undercut) (user ? e.undercutsSuffered : e.undercutsGiven) += 1;
                e.rounds += 1;
                e.userPoints += userScore;
                e.botPoints += botScore;
            }
        }
    }

    // The history's rows one by one against the report's rounds, in order.
    static void CompareRows(const std::vector<OrderedJson>& reports, const std::vector<Mode>& modes,
                            const std::vector<RoundRecord>& history) {
        // One index runs through the history across all reports, tables and rounds. The reports
        // and modes must therefore be in the order they were played, and the history must have
        // held nothing before.
        size_t at = 0;
        int lastTable = 0;
        for (size_t k = 0; k < reports.size(); ++k)
            for (const auto& table : reports[k]["tables"]) {
                const auto& rounds = table["rounds"];
                for (size_t i = 0; i < rounds.size(); ++i, ++at) {
                    // Stops before reading past the end when the history has fewer rows than the
                    // reports have rounds.
                    ASSERT_LT(at, history.size());
                    const auto& r = rounds[i];
                    const RoundRecord& h = history[at];
                    SCOPED_TRACE("round " + std::to_string(at));
                    EXPECT_EQ(h.mode, modes[k]);
                    EXPECT_EQ(h.round, int(i + 1));
                    // Table numbers go up by one at each first round and carry on from one mode to
                    // the next. Starting from 0, the first table is 1.
                    EXPECT_EQ(h.table, i == 0 ? lastTable + 1 : lastTable);
                    // Taken from the row itself, so one wrong number is reported where it occurs
                    // and does not make all later tables fail.
                    lastTable = h.table;
                    EXPECT_EQ(h.userDeclared, r["declarer"] == "user");
                    std::string declaration = r["undercut"] ? "Undercut" : std::string(r["declaration"]);
                    EXPECT_EQ(h.declaration, declaration);
                    EXPECT_EQ(h.userDeadwood, int(r["userDeadwood"]));
                    EXPECT_EQ(h.botDeadwood, int(r["botDeadwood"]));
                    // The points are added up again from the card names: a lay-off of "4H" and
                    // "8H" has to be stored as 2 cards and 12 points.
                    int laid = 0;
                    for (const auto& card : r["laidOff"])
                        laid += points(card);
                    EXPECT_EQ(h.layOffCards, int(r["laidOff"].size()));
                    EXPECT_EQ(h.layOffPoints, laid);
                    EXPECT_EQ(h.userScore, int(r["userScore"]));
                    EXPECT_EQ(h.botScore, int(r["botScore"]));
                    EXPECT_EQ(h.seed, std::string(r["dealSeed"])) << "the round's deal, kept in the history";
                    // A SHA-256 written in hex has 64 digits.
                    EXPECT_EQ(h.fingerprint().size(), 64u);
                    bool last = i + 1 == rounds.size();
                    EXPECT_EQ(h.tableEnded, last);
                    // The winner is known only in the table's last row. Earlier rows must say
                    // false even when the human goes on to win.
                    EXPECT_EQ(h.userWonTable, last && table["winner"] == "user");
                    // Nothing moves the balance while a table goes on; its end leaves what the report says.
                    if (last) {
                        EXPECT_EQ(h.balance, int64_t(table["coinsAfter"]));
                    } else if (i > 0) {
                        // The first round of a table is not compared, since the row before it
                        // belongs to another table or does not exist.
                        EXPECT_EQ(h.balance, history[at - 1].balance) << "mid-table";
                    }
                }
            }
        // The loops only show that each round has its row. This shows that no rows are left over.
        EXPECT_EQ(at, history.size()) << "one row per round, no more";
    }
};

TEST_F(StatsAutoplayTest, ThePanelShowsWhatTheReportsCount) {
    UserProfileManager::WriteFirstLaunchValues();
    const std::vector<Mode> modes = {Mode::Classic, Mode::Straight, Mode::Oklahoma};
    // The counts go with the modes above by position: 20 in Classic and 15 in each of the others,
    // 50 in all.
    const int tables[] = {20, 15, 15};
    std::vector<OrderedJson> reports;
    Expected e;
    for (size_t k = 0; k < modes.size(); ++k) {
        // The modes play one after another into the same history, with seeds 40, 41 and 42.
        reports.push_back(Play(modes[k], 40 + k, tables[k]));
        Count(reports.back(), size_t(modes[k]), e);
    }
    // Column 3 of the tables played. It also catches a Count that broke off early.
    ASSERT_EQ(e.results[2][3], 50);
    CompareRows(reports, modes, RoundHistory::Read());

    UserPrefs::Language("English"); // chosen, so the menu opens without the language panel
    engine::SceneManager::LoadScene(SceneController::MAINMENU);
    Frames(5);
    auto* open = engine::GameObject::Find("StatisticsButton");
    ASSERT_TRUE(open);
    engine::Vec3 corners[4];
    open->rectTransform().GetWorldCorners(corners);
    // Clicks the middle of the button, halfway between two opposite corners, so the button has to
    // be reachable on the screen and not merely exist.
    app->Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Frames(2);
    auto* root = engine::GameObject::Find("StatisticsPanel");
    // Finding the object is not enough, as the panel has to be active along with its parents. The
    // check stops the test before the pointer is used below.
    ASSERT_TRUE(root && root->activeInHierarchy()) << "the menu's button opens the panel";
    auto& panel = *root->GetComponent<StatisticsPanel>();
    // The panel's grid and the tally share the same two indexes, so the cells are compared one to
    // one as text.
    for (size_t f = 0; f < 4; ++f)
        for (size_t c = 0; c < 4; ++c)
            EXPECT_EQ(panel.results[f][c]->text, std::to_string(e.results[f][c]))
                << "figure " << f << " column " << c;
    EXPECT_EQ(panel.gins->text, std::to_string(e.gins));
    EXPECT_EQ(panel.bigGins->text, std::to_string(e.bigGins));
    EXPECT_EQ(panel.knocks->text, std::to_string(e.knocks));
    EXPECT_EQ(panel.undercutsSuffered->text, std::to_string(e.undercutsSuffered));
    EXPECT_EQ(panel.undercutsGiven->text, std::to_string(e.undercutsGiven));
    // Guards the division below.
    ASSERT_GT(e.knocks, 0);
    char average[32];
    // The panel shows one decimal: 13 points over 2 knocks would read "6.5".
    std::snprintf(average, sizeof average, "%.1f", double(e.knockDeadwood) / e.knocks);
    EXPECT_EQ(panel.averageDeadwood->text, average);
    EXPECT_FALSE(panel.emptyNote->gameObject().activeSelf());

    // The line joins the balances after the rounds (the last hundred at most); the bars are won and lost per
    // mode.
    ASSERT_GT(e.rounds, 50);
    // The children are the pieces between neighbouring balances, one fewer than the points: 100
    // balances make 99 pieces.
    EXPECT_EQ(panel.balancePlot->childCount(), std::min(e.rounds, 100) - 1);
    int bars = 0;
    // Only children whose names start with "Bar" are counted, so anything else on the plot does
    // not change the number. Three modes with a won and a lost bar make 6.
    for (int i = 0; i < panel.barsPlot->childCount(); ++i)
        bars += panel.barsPlot->GetChild(i)->gameObject().name().starts_with("Bar");
    EXPECT_EQ(bars, 6);

    // The CSV as another program reads it.
    auto csv = data.path() / "export.csv";
    ASSERT_TRUE(StatsCsv::Save(csv));
    auto script = data.path() / "read.py";
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // written before Python opens it. In the script, newline="" hands the line ends to the csv
    // module untouched, and strict=True makes malformed quoting an error. The assertion requires
    // every row to be as wide as the header.
    std::ofstream(script) << R"(import csv, sys
with open(sys.argv[1], newline="") as f:
    rows = list(csv.reader(f, strict=True))
header = rows[0]
assert all(len(r) == len(header) for r in rows), "ragged rows"
rounds = [dict(zip(header, r)) for r in rows[1:] if r[0] == "round"]
s, v = header.index("statistic"), header.index("value")
stats = {(r[2], r[s]): r[v] for r in rows[1:] if r[0] == "statistic"}
print(len(rounds), sum(int(r["user_score"]) for r in rounds), sum(int(r["bot_score"]) for r in rounds),
      stats[("all", "tables_won")], stats[("oklahoma", "rounds_played")])
)";
    // The quotes keep a path with spaces in one piece, and 2>&1 brings Python's error text into
    // the output, where the check of the exit status can print it.
    std::string command = "python3 '" + script.string() + "' '" + csv.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[256] = "";
    std::string out;
    // Each call reads at most 255 characters, so longer lines arrive in pieces and are joined
    // here.
    while (std::fgets(line, sizeof line, pipe))
        out += line;
    // Closing the pipe waits for Python and gives its exit status, which is not 0 when the
    // script's assertion or the parsing failed.
    EXPECT_EQ(pclose(pipe), 0) << out;
    // The order is that of the script's print: rounds, the human's points, the bot's points,
    // tables won over all modes, and rounds played in Oklahoma, with single spaces and a line end.
    EXPECT_EQ(out, std::to_string(e.rounds) + " " + std::to_string(e.userPoints) + " " +
                       std::to_string(e.botPoints) + " " + std::to_string(e.results[3][3]) + " " +
                       std::to_string(e.results[0][2]) + "\n");
}

} // namespace
