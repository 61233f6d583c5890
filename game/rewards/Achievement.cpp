/*
 * Turns a parsed content document into a list of achievements, or into nothing and an error line.
 * LoadList fetches the document and hands it to ReadList, which passes each entry to readEntry and
 * gives up at the first one that is unusable, so callers never get a partial list. The position in
 * the array becomes the id, while nameId has to be unique within the list.
 */
#include "game/rewards/Achievement.h"

#include <limits>
#include <set>

#include "engine/core/Debug.h"
#include "game/data/Assets.h"
#include "game/rewards/ContentText.h"

namespace AchievementSystem {
namespace {

// The reason an entry is unusable, or empty when it reads.
std::string readEntry(const engine::Json& entry, Achievement& out) {
    // Checks come first and copying last, so out is untouched whenever a reason is returned.
    if (!entry.is_object()) return "is not an object";
    // nameId must only be a non-empty text, as it is a record key; the other two must also have
    // the form of a localization key.
    for (const char* text : {"nameId", "name", "description"}) {
        auto it = entry.find(text);
        if (it == entry.end()) return std::string("has no \"") + text + "\"";
        if (!it->is_string() || it->get<std::string>().empty())
            return std::string("has a \"") + text + "\" that is not a text";
        // The row shows the title and the description through the localization table.
        if (std::string_view(text) != "nameId" && !ContentText::IsKey(it->get_ref<const std::string&>()))
            return std::string("has a \"") + text + "\" that is not a text key";
    }
    for (const char* number : {"reward", "condition"}) {
        auto it = entry.find(number);
        if (it == entry.end()) return std::string("has no \"") + number + "\"";
        if (!it->is_number_integer())
            return std::string("has a \"") + number + "\" that is not a whole number";
        int64_t v = it->get<int64_t>();
        // A condition of 0 would be met before any event and leave the row nothing to divide by; a
        // reward of 0 is allowed.
        int64_t lowest = std::string_view(number) == "condition" ? 1 : 0;
        // Compared in 64 bits before the value is narrowed: 2147483648 is refused here, where a
        // cast to int32_t would change it.
        if (v < lowest || v > std::numeric_limits<int32_t>::max())
            return std::string("has the ") + number + " " + std::to_string(v);
    }
    // Reading by key from a constant object needs the key to exist, which the loops above have
    // established for all five.
    out.nameId = entry["nameId"].get<std::string>();
    out.name = entry["name"].get<std::string>();
    out.description = entry["description"].get<std::string>();
    out.reward = int32_t(entry["reward"].get<int64_t>());
    out.condition = int32_t(entry["condition"].get<int64_t>());
    return {};
}

} // namespace

std::optional<std::vector<Achievement>> ReadList(const engine::Json& document, std::string_view file,
                                                 std::string_view member, size_t fewest) {
    // Logs the reason and gives back nullopt, so a single return statement both reports and
    // leaves.
    auto fail = [&](const std::string& why) {
        engine::Debug::LogError("the content file " + Assets::PathOf(file).string() + " " + why);
        return std::nullopt;
    };
    if (!document.is_object()) return fail("is not an object");
    auto list = document.find(member);
    if (list == document.end() || !list->is_array())
        return fail("has no list \"" + std::string(member) + "\"");
    std::vector<Achievement> out;
    // Two entries with one nameId would share a single progress record, and with it the count and
    // the claim.
    std::set<std::string> seen;
    for (const engine::Json& entry : *list) {
        Achievement a;
        // Accepted entries are already in out, so its size is the zero-based position of the one
        // being read: after two good entries the message says "entry 2".
        if (std::string why = readEntry(entry, a); !why.empty())
            return fail("entry " + std::to_string(out.size()) + " " + why);
        if (!seen.insert(a.nameId).second) return fail("names \"" + a.nameId + "\" twice");
        a.id = int32_t(out.size());
        out.push_back(std::move(a));
    }
    // Checked after the loop, so a faulty entry is reported ahead of a short list. A fewest of 0
    // accepts an empty one.
    if (out.size() < fewest)
        return fail("holds " + std::to_string(out.size()) + " entries, fewer than " + std::to_string(fewest));
    return out;
}

std::optional<std::vector<Achievement>> LoadList(std::string_view file, std::string_view member,
                                                 size_t fewest) {
    auto document = Assets::Load(file);
    if (!document) return std::nullopt;
    return ReadList(*document, file, member, fewest);
}

} // namespace AchievementSystem
