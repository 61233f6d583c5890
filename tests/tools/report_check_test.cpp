// The independent reading of autoplay reports: sound rounds and tables pass, and each kind of
// fault is named.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tools/ReportCheck.h"

namespace {

using report_check::Json;

// Splits on spaces. The loop runs one step past the end so that the last card is pushed too, and
// empty pieces are dropped, so an empty text gives an empty array.
Json cards(const char* text) {
    Json out = Json::array();
    std::string s = text, card;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == ' ') {
            if (!card.empty()) out.push_back(card);
            card.clear();
        } else {
            card += s[i];
        }
    return out;
}

Json group(const char* text, const char* meld) {
    return Json{{"cards", cards(text)}, {"meld", meld}};
}

// The user knocks with 2 (2S loose); the bot shows 20 (4C 9C loose, 3S 4S an unmelded pair)
// and lays 4C off onto AC 2C 3C: 16 against 2, so the user scores 14 and reaches the target of 10.
Json knockRound() {
    // The loose cards of the bot count 4 + 9 + 3 + 4 = 20. Its deadwood is recorded after the
    // lay-off, as 16, while its hand still lists 4C. Cases that change one of these figures must
    // keep the others in step, or a second fault appears.
    return Json{
        {"declarer", "user"},
        {"declaration", "Knock"},
        {"userHand", cards("AC 2C 3C 4D 5D 6D 7H 8H 9H 2S")},
        {"userGroups", Json{group("AC 2C 3C", "Run"), group("4D 5D 6D", "Run"), group("7H 8H 9H", "Run")}},
        {"botHand", cards("JS QS KS 10C 10D 10H 4C 3S 4S 9C")},
        {"botGroups",
         Json{group("JS QS KS", "Run"), group("10C 10D 10H", "Set"), group("3S 4S", "DeadWood")}},
        {"userDeadwood", 2},
        {"botDeadwood", 16},
        {"laidOff", cards("4C")},
        {"userScore", 14},
        {"botScore", 0},
        {"bonus", 0},
        {"undercut", false}};
}

// The same knock against a bot with only AS loose: 1 against 2 is an undercut, 1 + 25 to the bot.
Json undercutRound() {
    // Starts from the knock and replaces what differs; the user's hand and deadwood of 2 stay.
    // Here 4C belongs to a run of the bot's own, so nothing is laid off.
    Json r = knockRound();
    r["botHand"] = cards("JS QS KS 10C 10D 10H 4C 5C 6C AS");
    r["botGroups"] = Json{group("JS QS KS", "Run"), group("10C 10D 10H", "Set"), group("4C 5C 6C", "Run")};
    r["botDeadwood"] = 1;
    r["laidOff"] = Json::array();
    r["userScore"] = 0;
    r["botScore"] = 26;
    r["bonus"] = 25;
    r["undercut"] = true;
    return r;
}

// A table of one round, which is enough because both sample rounds pass the target of 10. The
// balances must differ by the stake of 1000, up for the user's win and down for a loss.
Json table(Json round, const char* winner, int before, int after) {
    return Json{{"rounds", Json{std::move(round)}},
                {"winner", winner},
                {"coinsBefore", before},
                {"coinsAfter", after}};
}

Json report(Json tables, const char* mode = "classic") {
    return Json{{"seed", 1u},
                {"mode", mode},
                {"tables", std::move(tables)},
                {"frames", 900u},
                {"invariantViolations", 0},
                {"wallSeconds", 0.5}};
}

// The sound report that most cases start from, built afresh on each call so that a change in one
// case does not reach another.
Json won() {
    return report(Json{table(knockRound(), "user", 10000, 11000)});
}

// Each case makes a report and names part of the message it should cause. The faulty ones alter a
// sound report in one respect and adjust dependent figures, so that a single check is at work.
TEST(ReportCheck, NamesEveryKindOfFault) {
    struct Case {
        const char* name;
        std::function<Json()> make;
        const char* fault; // a part of the one fault expected; empty: none
    } cases[] = {
        {"a knock won", won, ""},
        {"an undercut lost", [] { return report(Json{table(undercutRound(), "bot", 1500, 500)}); }, ""},
        {"the balance given again after it fell below the stake",
         [] {
             // The first table leaves 500, less than the stake, so starting the next with 10000 is
             // accepted.
             return report(
                 Json{table(undercutRound(), "bot", 1500, 500), table(knockRound(), "user", 10000, 11000)});
         },
         ""},
        {"a round that broke a cycle",
         [] {
             // A broken cycle is a fact about the round and is no fault.
             Json r = won();
             r["tables"][0]["rounds"][0]["cycleBroken"] = true;
             return r;
         },
         ""},
        {"a table cut short at the end",
         [] {
             // The stake has been paid, 11000 down to 10000, with no winner and no payout. That is
             // accepted because no table follows.
             Json r = won();
             r["tables"].push_back(Json{{"rounds", Json::array()},
                                        {"winner", nullptr},
                                        {"coinsBefore", 11000},
                                        {"coinsAfter", 10000}});
             return r;
         },
         ""},
        {"a score off the table",
         [] {
             // 16 against 2 makes 14, so 15 is one too many.
             Json r = won();
             r["tables"][0]["rounds"][0]["userScore"] = 15;
             return r;
         },
         "the table says user 14 bot 0 bonus 0"},
        {"an undercut that was none",
         [] {
             // The bot's 16 is not below the user's 2, so the flag contradicts the hands although
             // the scores are right.
             Json r = won();
             r["tables"][0]["rounds"][0]["undercut"] = true;
             return r;
         },
         ": user 14 bot 0 bonus 0 undercut, the table says user 14 bot 0 bonus 0"},
        {"a knock in Straight",
         [] {
             // The round itself is unchanged and passes in classic mode; the mode alone makes it a
             // fault.
             Json r = won();
             r["mode"] = "straight";
             return r;
         },
         "a knock in Straight"},
        {"a lay-off the defender never held",
         [] {
             Json r = won();
             r["tables"][0]["rounds"][0]["laidOff"] = cards("5H");
             r["tables"][0]["rounds"][0]["botDeadwood"] = 15; // 20 shown less 5
             // 15 - 2 = 13, so the score agrees with the altered deadwood and the lay-off remains
             // the one fault.
             r["tables"][0]["rounds"][0]["userScore"] = 13;
             return r;
         },
         "laid off 5H, which the defender did not hold"},
        {"deadwood the groups do not show",
         [] {
             Json r = won();
             // The groups leave 20 - 4 = 16. The score below follows the wrong 17, as 17 - 2 = 15,
             // so it raises no fault of its own.
             r["tables"][0]["rounds"][0]["botDeadwood"] = 17;
             r["tables"][0]["rounds"][0]["userScore"] = 15;
             return r;
         },
         "bot deadwood 17, the groups show 20 and 4 laid off"},
        {"a card in both hands",
         [] {
             Json r = won();
             // The user's third run already holds 9H.
             r["tables"][0]["rounds"][0]["botHand"][9] = "9H"; // for 9C, of the same points
             return r;
         },
         "a card in both hands"},
        {"a grouped card not held",
         [] {
             Json r = won();
             // The longer run is a proper one, so what is wrong is that 10H is missing from the
             // user's hand.
             r["tables"][0]["rounds"][0]["userGroups"][2] = group("7H 8H 9H 10H", "Run");
             return r;
         },
         "the user's hand groups 10H, not held"},
        {"the winner of the lower total",
         [] {
             Json r = won();
             // The round gave the user 14 and the bot 0.
             r["tables"][0]["winner"] = "bot";
             return r;
         },
         "the winner is \"bot\", the totals say user"},
        {"a payout off the stake",
         [] {
             Json r = won();
             // A win at this stake should have left 11000.
             r["tables"][0]["coinsAfter"] = 10500;
             return r;
         },
         "the balance went from 10000 to 10500 at a stake of 1000"},
        {"a balance that jumps between tables",
         [] {
             Json r = won();
             // The second table is sound in itself, 12000 to 13000; the fault lies in the gap
             // between the two. Tables are numbered from 1 in the messages.
             r["tables"].push_back(table(knockRound(), "user", 12000, 13000));
             return r;
         },
         "table 2: began with 12000, the table before left 11000"},
        {"a table cut short with more after it",
         [] {
             Json r = won();
             // The cut table ends on 12000 and the next begins there, so the balances join up and
             // only its place before another table is wrong.
             Json cut = table(knockRound(), "user", 11000, 12000);
             cut["winner"] = nullptr;
             cut["rounds"] = Json::array();
             r["tables"] = Json{cut, table(knockRound(), "user", 12000, 13000)};
             return r;
         },
         "table 1: cut short, yet the run went on"},
        {"a round after the target was reached",
         [] {
             Json r = won();
             // The first round already gave the user 14 against a target of 10.
             r["tables"][0]["rounds"].push_back(knockRound());
             return r;
         },
         "round 2: played after the table reached its target"},
        {"no score",
         [] {
             Json r = won();
             // With the score gone the round cannot be read, so the table's totals lack it and
             // more faults may follow. The loop below allows for that.
             r["tables"][0]["rounds"][0].erase("userScore");
             return r;
         },
         "round 1: no \"userScore\""},
        {"a card that does not exist",
         [] {
             Json r = won();
             // Index 9 is the loose 2S, so the user's groups are untouched.
             r["tables"][0]["rounds"][0]["userHand"][9] = "1S";
             return r;
         },
         "no such card 1S"},
    };
    for (const Case& c : cases) {
        // Separate tallies, because checking adds to the one it is given; the two readings can
        // then be compared.
        report_check::Tally tally, streamed;
        report_check::CheckReport(c.make(), {}, "r.json", tally);
        // Read from its text one table at a time, the report shows the very same faults.
        std::istringstream text(c.make().dump(2));
        EXPECT_TRUE(report_check::CheckReport(text, {}, "r.json", streamed)) << c.name;
        EXPECT_EQ(streamed.faults, tally.faults) << c.name;
        EXPECT_EQ(streamed.tables, tally.tables) << c.name;
        EXPECT_EQ(streamed.rounds, tally.rounds) << c.name;
        // An empty expected text marks a sound report. The call to front() is evaluated only when
        // the assertion fails, that is, when there is a fault to show.
        if (!*c.fault) {
            EXPECT_TRUE(tally.faults.empty()) << c.name << ": " << tally.faults.front();
            continue;
        }
        // The fault itself first; a round that cannot be read also leaves its table's totals short.
        ASSERT_FALSE(tally.faults.empty()) << c.name;
        // Matched by the case's name, so renaming that case means changing this line as well.
        if (std::string(c.name) != "no score") {
            EXPECT_EQ(tally.faults.size(), 1u) << c.name << ": " << tally.faults.back();
        }
        // The expected fault must be the first one listed, even where others may follow.
        EXPECT_NE(tally.faults[0].find(c.fault), std::string::npos) << c.name << ": " << tally.faults[0];
        EXPECT_TRUE(tally.faults[0].starts_with("r.json table ")) << tally.faults[0];
    }
}

TEST(ReportCheck, TextThatIsNoReportIsAFault) {
    // In turn: no text, text that breaks off, an array where an object is needed, and an object
    // without tables. Each must give one fault and no counted table.
    for (const char* text : {"", "{\"seed\": 1, \"tables\": [", "[1, 2]", "{\"seed\": 1}"}) {
        report_check::Tally tally;
        std::istringstream in(text);
        report_check::CheckReport(in, {}, "r.json", tally);
        EXPECT_EQ(tally.faults.size(), 1u) << text;
        EXPECT_EQ(tally.tables, 0) << text;
    }
}

// One tally takes two reports, so the counts must add up across them. The tables are 2 + 1 = 3,
// and the rounds are 2 because the table cut short has none.
TEST(ReportCheck, CountsWhatTheReportsHold) {
    report_check::Tally tally;
    Json cut = won();
    cut["tables"][0]["rounds"][0]["cycleBroken"] = true;
    cut["tables"].push_back(
        Json{{"rounds", Json::array()}, {"winner", nullptr}, {"coinsBefore", 11000}, {"coinsAfter", 10000}});
    // Violations are added to their own count and do not appear among the faults.
    cut["invariantViolations"] = 2;
    report_check::CheckReport(cut, {}, "a.json", tally);
    report_check::CheckReport(report(Json{table(undercutRound(), "bot", 1500, 500)}), {}, "b.json", tally);
    EXPECT_TRUE(tally.faults.empty());
    EXPECT_EQ(tally.tables, 3);
    EXPECT_EQ(tally.cutShort, 1);
    EXPECT_EQ(tally.rounds, 2);
    EXPECT_EQ(tally.cycleBroken, 1);
    EXPECT_EQ(tally.invariantViolations, 2);
}

} // namespace
