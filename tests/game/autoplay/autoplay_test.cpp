// Whole tables played by the autoplay in the real scenes: every card kept at every frame, the
// report in its fixed shape, and every round scored as the table of outcomes says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/platform/FileSystem.h"
#include "game/autoplay/Autoplay.h"
#include "game/profile/UserProfileManager.h"
#include "game/rules/Rules.h"
#include "game/table/BoardManager.h"
#include "tests/support/GameFixture.h"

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

int points(const OrderedJson& card) {
    auto c = CardValue::Parse(card.get<std::string>());
    EXPECT_TRUE(c) << card;
    return c ? c->GetPoints() : 0;
}

bool holds(const OrderedJson& cards, const OrderedJson& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Deadwood as the groups show it: groups that are no run or set, and cards in no group.
int deadwood(const OrderedJson& hand, const OrderedJson& groups) {
    int sum = 0;
    OrderedJson grouped = OrderedJson::array();
    for (auto& g : groups)
        for (auto& c : g["cards"]) {
            grouped.push_back(c);
            if (g["meld"] != "Run" && g["meld"] != "Set") sum += points(c);
        }
    for (auto& c : hand)
        if (!holds(grouped, c)) sum += points(c);
    return sum;
}

struct Outcome {
    int user, bot, bonus;
    bool undercut;
};
bool operator==(const Outcome& a, const Outcome& b) {
    return a.user == b.user && a.bot == b.bot && a.bonus == b.bonus && a.undercut == b.undercut;
}
std::ostream& operator<<(std::ostream& o, const Outcome& x) {
    return o << "user " << x.user << " bot " << x.bot << " bonus " << x.bonus
             << (x.undercut ? " undercut" : "");
}

// The table of outcomes: a knock needs less deadwood than the defender (a tie goes to the
// defender, with 25 for the undercut); gin adds 25 and big gin 50.
Outcome scored(bool byUser, const std::string& declaration, int U, int B) {
    bool knock = declaration == "Knock";
    int bonus = declaration == "BigGin" ? 50 : declaration == "Gin" ? 25 : 0;
    if (byUser)
        return B > U || !knock ? Outcome{B - U + bonus, 0, bonus, false} : Outcome{0, U - B + 25, 25, true};
    return U > B || !knock ? Outcome{0, U - B + bonus, bonus, false} : Outcome{B - U + 25, 0, 25, true};
}

class AutoplayTest : public testing_support::GameTest {
protected:
    OrderedJson Play(Mode mode, uint64_t seed, int tables) {
        engine::Random::InitState(seed);
        UserProfileManager::WriteFirstLaunchValues();
        Autoplay::Options options;
        options.tables = tables;
        options.seed = seed;
        options.mode = mode;
        options.roundFrameLimit = 60 * 60 * 10;
        Autoplay play(options);
        play.Begin();
        do
            Frames(1);
        while (play.AfterFrame());
        EXPECT_FALSE(play.stuck());
        EXPECT_EQ(play.violations(), 0);
        for (auto& line : play.notes())
            ADD_FAILURE() << line;
        return play.Report();
    }
};

TEST_F(AutoplayTest, TablesOfEveryModeKeepTheirCardsAndScoreByTheTable) {
    for (auto [mode, seed] : {std::pair{Mode::Classic, 1}, {Mode::Straight, 2}, {Mode::Oklahoma, 3}}) {
        OrderedJson report = Play(mode, uint64_t(seed), 2);
        std::string run = std::string(rules::ModeName(mode)) + " seed " + std::to_string(seed);
        ASSERT_EQ(keys(report), (std::vector<std::string>{"seed", "mode", "tables", "frames",
                                                          "invariantViolations", "wallSeconds"}));
        EXPECT_EQ(report["mode"], rules::ModeName(mode));
        EXPECT_GT(report["frames"].get<uint64_t>(), 0u);
        ASSERT_EQ(report["tables"].size(), 2u) << run;
        for (auto& table : report["tables"]) {
            ASSERT_EQ(keys(table),
                      (std::vector<std::string>{"rounds", "winner", "coinsBefore", "coinsAfter"}));
            int userTotal = 0, botTotal = 0;
            for (auto& r : table["rounds"]) {
                ASSERT_EQ(keys(r), (std::vector<std::string>{"declarer", "declaration", "userHand",
                                                             "userGroups", "botHand", "botGroups",
                                                             "userDeadwood", "botDeadwood", "laidOff",
                                                             "userScore", "botScore", "bonus", "undercut"}));
                // The table did not end before this round.
                EXPECT_LT(userTotal, BoardManager::betPoints) << run;
                EXPECT_LT(botTotal, BoardManager::betPoints) << run;
                bool byUser = r["declarer"] == "user";
                std::string declaration = r["declaration"];
                std::string round = run + ", " + r["declarer"].get<std::string>() + " " + declaration;
                int U = r["userDeadwood"], B = r["botDeadwood"];
                EXPECT_EQ((Outcome{r["userScore"], r["botScore"], r["bonus"], r["undercut"]}),
                          scored(byUser, declaration, U, B))
                    << round << " " << U << " against " << B;

                // The hands as the settlement found them, and what was laid off from the defender.
                // Big gin keeps the eleventh card, but the bot may go big gin beside loose cards
                // and throws one of them.
                size_t declarerCards = declaration == "BigGin" ? 11 : 10;
                EXPECT_EQ(r["userHand"].size(), byUser ? declarerCards : 10u) << round;
                if (byUser || declaration != "BigGin") {
                    EXPECT_EQ(r["botHand"].size(), byUser ? 10u : declarerCards) << round;
                }
                for (auto& g : r["userGroups"])
                    EXPECT_EQ(keys(g), (std::vector<std::string>{"cards", "meld"}));
                for (auto& g : r["botGroups"])
                    EXPECT_EQ(keys(g), (std::vector<std::string>{"cards", "meld", "missingCards"}));
                const OrderedJson& defender = byUser ? r["botHand"] : r["userHand"];
                int laid = 0;
                for (auto& c : r["laidOff"]) {
                    EXPECT_TRUE(holds(defender, c)) << round << ": " << c;
                    laid += points(c);
                }
                if (declaration != "Knock") {
                    EXPECT_TRUE(r["laidOff"].empty()) << round;
                }
                int userShown = deadwood(r["userHand"], r["userGroups"]);
                int botShown = deadwood(r["botHand"], r["botGroups"]);
                EXPECT_EQ(U, byUser ? userShown : userShown - laid) << round;
                EXPECT_EQ(B, byUser ? botShown - laid : botShown) << round;
                userTotal += r["userScore"].get<int>();
                botTotal += r["botScore"].get<int>();
            }
            // The user's total is tested first.
            bool userWins = userTotal >= BoardManager::betPoints;
            EXPECT_TRUE(userWins || botTotal >= BoardManager::betPoints) << run;
            EXPECT_EQ(table["winner"], userWins ? "user" : "bot") << run;
            EXPECT_EQ(table["coinsAfter"].get<int>() - table["coinsBefore"].get<int>(),
                      userWins ? BoardManager::betCoins : -BoardManager::betCoins)
                << run;
        }
    }
    EXPECT_EQ(CountLogged("Exception"), 0);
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
        play.Begin();
        do
            Frames(1);
        while (play.AfterFrame());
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
