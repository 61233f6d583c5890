#pragma once
// One achievement or daily quest as the content files describe it, and the reader of those files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"

namespace AchievementSystem {

struct Achievement {
    int32_t id = 0;          // position in its list, copied to the row
    std::string nameId;      // the key of the progress record and the id events name
    std::string name;        // key of the title on the row, in the localization table
    std::string description; // and of the line under it
    int32_t reward = 0;      // coins paid on the claim
    int32_t condition = 1;   // count needed
    int32_t progress = 0;    // kept for the record's shape; the count lives in the store
    bool isDone = false;     // set by a row that finds the count at or above the condition
};

// The list under `member` of a content document: an array of objects with a non-empty "nameId",
// a "name" and a "description" that are text keys (lower case, digits and underscores), a
// "reward" of 0 or more and a "condition" of 1 or more, no text id twice and at least `fewest`
// entries. None, with one error line naming the file, for any other shape.
std::optional<std::vector<Achievement>> ReadList(const engine::Json& document, std::string_view file,
                                                 std::string_view member, size_t fewest);
// Assets::Load(file) read by ReadList.
std::optional<std::vector<Achievement>> LoadList(std::string_view file, std::string_view member,
                                                 size_t fewest);

} // namespace AchievementSystem
