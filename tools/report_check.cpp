// velmora-report-check: autoplay reports read again by the table of outcomes (ReportCheck.h).
// Prints every fault found, then one line of totals; exits 1 when any report has a fault or
// cannot be read.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/ReportCheck.h"

namespace {
const char* kUsage =
    "usage: velmora-report-check [--target N] [--stake N] [--first-coins N] REPORT.json...\n"
    "  --target N       the tables' target points (default 10)\n"
    "  --stake N        every table's boot (default 1000)\n"
    "  --first-coins N  the balance given again when the boot is not covered (default 10000)\n";

// Accepts text only when strtol reads all of it as a value from 0 to 2,000,000,000; on refusal
// `out` is left as it was.
bool number(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // Empty text needs its own test, because strtol then leaves `end` on the terminator just as
    // after a good number; "12x" leaves it on the x. A value too big for long is clamped to
    // LONG_MAX, which exceeds the limit too.
    if (!*text || *end || v < 0 || v > 2000000000) return false;
    out = int(v);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    report_check::Rules rules;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Null means the argument is not one of the three numeric options; otherwise the parsed
        // value goes straight into `rules`.
        int* value = a == "--target"        ? &rules.target
                     : a == "--stake"       ? &rules.stake
                     : a == "--first-coins" ? &rules.firstLaunchCoins
                                            : nullptr;
        if (value) {
            if (i + 1 >= argc || !number(argv[++i], *value)) {
                std::fprintf(stderr, "velmora-report-check: %s needs a number\n%s", a.c_str(), kUsage);
                return 2;
            }
        } else if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a.starts_with("--")) {
            std::fprintf(stderr, "velmora-report-check: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else {
            // Reports are read after the loop, so an option holds for all of them wherever it
            // stands: "a.json --target 20" checks a.json with 20.
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    report_check::Tally tally;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open()) {
            // Counts as a fault, so the exit status becomes 1, but the remaining reports are still
            // read.
            tally.faults.push_back(file + ": cannot be read");
            continue;
        }
        report_check::CheckReport(in, rules, file, tally);
    }
    for (const std::string& line : tally.faults)
        std::printf("%s\n", line.c_str());
    std::printf(
        "report-check: %zu reports, %d tables (%d cut short), %d rounds (%d broke a cycle), %lld invariant "
        "violations, %zu faults\n",
        files.size(), tally.tables, tally.cutShort, tally.rounds, tally.cycleBroken,
        tally.invariantViolations, tally.faults.size());
    // Violations are counted apart from the fault lines, so a run that prints none can still exit
    // 1.
    return tally.faults.empty() && tally.invariantViolations == 0 ? 0 : 1;
}
