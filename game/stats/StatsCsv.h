#pragma once
// The statistics and the round history as one CSV table (RFC 4180: CRLF line ends, a field
// holding a comma, a quote or a line break quoted, quotes doubled). Each line is a round
// (kind "round") or one figure of one mode or of all (kind "statistic"), so a spreadsheet
// filters either out by the first column.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/stats/RoundHistory.h"
#include "game/stats/Statistics.h"

class StatsCsv {
public:
    static std::string Field(std::string_view text);
    static std::string Time(int64_t secondsSince1970); // "2026-12-24T19:42:42Z"
    static std::string Table(const std::vector<RoundRecord>& history);
    // The history kept in the store, written atomically to `file`; false (logged) when it cannot be.
    static bool Save(const std::filesystem::path& file);
    // Where the statistics panel exports: the data folder, named by the day.
    static std::filesystem::path ExportPath();
};
