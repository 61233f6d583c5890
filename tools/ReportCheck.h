#pragma once
// An autoplay report read again apart from the game's code: every round scored anew by the
// table of outcomes from the deadwood its hands and groups show, the lay-offs taken from the
// defender, no card dealt twice, every table ended by the side that reached its target first
// and paid by its stake, and the balance carried from table to table. velmora-report-check
// runs it over the reports of a soak run, the autoplay tests over the tables they play.
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace report_check {

using Json = nlohmann::ordered_json;

struct Rules {
    int target = 10;              // a table's target points; a first launch remembers 10
    int stake = 1000;             // every table's boot: the stake of 10,000 coins
    int firstLaunchCoins = 10000; // given again when the balance no longer covers the boot
};

struct Tally {
    int tables = 0, rounds = 0;
    int cutShort = 0;                  // tables without a winner: a run stopped in the middle of one
    int cycleBroken = 0;               // rounds that say they broke a cycle
    long long invariantViolations = 0; // as the reports count them
    std::vector<std::string> faults;   // one line each, led by where it was found
};

// One table of a report of `mode` ("classic", "straight", "oklahoma").
void CheckTable(const Json& table, const std::string& mode, const Rules& rules, const std::string& where,
                Tally& tally);
// A whole report: its head and tail, every table, and the balance from one table to the next.
void CheckReport(const Json& report, const Rules& rules, const std::string& where, Tally& tally);
// The same read from a stream, one table at a time; false (and a fault) when it is no JSON.
bool CheckReport(std::istream& in, const Rules& rules, const std::string& where, Tally& tally);

} // namespace report_check
