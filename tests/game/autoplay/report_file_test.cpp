// The report written entry by entry: the same bytes as the whole document indented, and nothing
// under the report's name until it is complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "game/autoplay/ReportFile.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::OrderedJson;
namespace fs = std::filesystem;

// Directory order is unspecified and the names are not sorted, so compare the result only with an
// empty list or a single name.
std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

// The parse result is dereferenced unchecked, so the text must be valid JSON.
OrderedJson parsed(const char* text) {
    return *engine::ParseOrderedJson(text);
}

TEST(ReportFile, WritesTheBytesOfTheWholeDocumentIndented) {
    const OrderedJson head = parsed(R"({"seed": 7, "mode": "classic"})");
    const OrderedJson tail = parsed(R"({"frames": 1234, "invariantViolations": 0, "wallSeconds": 0.125})");
    const OrderedJson round = parsed(R"({"declarer": "user", "userHand": ["AC", "10H"], "laidOff": [],
        "groups": [{"cards": ["2S"], "meld": "None", "missingCards": []}], "bonus": 25, "undercut": false})");
    struct Case {
        const char* name;
        std::vector<OrderedJson> entries;
    } cases[] = {
        {"no entry", {}},
        {"one entry", {parsed(R"({"rounds": [], "winner": null, "coinsBefore": 500, "coinsAfter": 500})")}},
        {"entries with nested lists, empty ones and escapes",
         {parsed(R"({"rounds": [], "winner": "bot"})"),
          OrderedJson{{"rounds", {round, round}}, {"winner", "user"}, {"note", "a \"quoted\"\nline"}},
          parsed(R"({"rounds": [{}], "winner": null})")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the listing at the end sees only what this case's report
        // left.
        testing_support::TempDir dir;
        const fs::path path = dir.path() / "r.json";
        // Built in the order the file is written: head, then the entries under "tables", then
        // tail. Key order counts, because the comparison is byte for byte.
        OrderedJson whole = head;
        whole["tables"] = OrderedJson::array();
        {
            // The inner scope destroys the report before the folder is listed, so its destructor
            // must leave the finished file in place.
            ReportFile file(path, "tables", head);
            for (const OrderedJson& e : c.entries) {
                file.Add(e);
                whole["tables"].push_back(e);
                EXPECT_FALSE(fs::exists(path)) << "nothing under the name before the end";
            }
            ASSERT_TRUE(file.Finish(tail));
        }
        // None of tail's keys is in the document yet, so they all land after "tables".
        whole.update(tail);
        EXPECT_EQ(engine::FileSystem::ReadFile(path), engine::ToJson(whole, true) + "\n");
        EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"r.json"}) << "no temporary left";
    }
}

TEST(ReportFile, AReportNotFinishedOrNotWritableLeavesNothing) {
    testing_support::TempDir dir;
    const OrderedJson head = parsed(R"({"seed": 1})");
    {
        // Finish is never called, so leaving the scope has to remove whatever was written so far.
        ReportFile file(dir.path() / "r.json", "tables", head);
        file.Add(parsed(R"({"rounds": []})"));
    } // the run stopped before the end
    EXPECT_TRUE(folderEntries(dir.path()).empty());

    // The parent folder does not exist. Construction and Add must get through that without
    // throwing, Finish reports it by returning false, and the last check shows that the folder was
    // not created either.
    ReportFile nowhere(dir.path() / "no such folder" / "r.json", "tables", head);
    nowhere.Add(parsed(R"({"rounds": []})"));
    EXPECT_FALSE(nowhere.Finish(parsed(R"({"frames": 1})")));
    EXPECT_TRUE(folderEntries(dir.path()).empty());
}

} // namespace
