#pragma once
// A JSON report written while it is made, one entry of its list at a time, so a long run keeps
// no more than the entry in hand. The file ends up with the same bytes as the whole document
// indented by two spaces, plus a line break; it is written beside its name and moved there
// once complete, so the name never holds half a report.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"

class ReportFile {
public:
    // `head`: the members before the list, an object.
    ReportFile(std::filesystem::path path, std::string listName, const engine::OrderedJson& head);
    ~ReportFile(); // a file not finished is removed
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    void Add(const engine::OrderedJson& entry);
    // `tail`: the members after the list, an object. False when any write failed (said on the log).
    bool Finish(const engine::OrderedJson& tail);

private:
    void member(std::string_view key, const std::string& value);
    void write(std::string_view text);

    std::filesystem::path path_, temp_;
    std::string listName_;
    std::FILE* file_ = nullptr;
    bool ok_ = true, firstMember_ = true, listOpen_ = false;
};
