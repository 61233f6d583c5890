/*
 * Reads catalogue and switch-list records from JSON into plain structs and writes app records
 * back. The two helpers check a member's presence and type first, so odd remote data gives nothing
 * rather than an exception, and each FromJson decides which members it can do without.
 */
#include "game/online/MoreAppsGameData.h"

#include <limits>

namespace {
// The pointer refers into the record itself and is valid only while that record lives unchanged.
const std::string* stringMember(const engine::Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::optional<int32_t> intMember(const engine::Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    // Unsigned values are tested on their own because one above the int64 range would wrap in the
    // signed read: 18446744073709551615 would pass as -1. Here it gives nothing, as does
    // 2147483648.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return int32_t(v);
    }
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(v);
}
} // namespace

std::optional<MoreAppsGameData> MoreAppsGameData::FromJson(const engine::Json& record) {
    if (!record.is_object()) return std::nullopt;
    const std::string* name = stringMember(record, "App Name");
    const std::string* package = stringMember(record, "Package Name");
    const std::string* image = stringMember(record, "Image");
    if (!name || !package || !image) return std::nullopt;
    return MoreAppsGameData{*name, *package, *image};
}

engine::Json MoreAppsGameData::ToJson() const {
    // The keys match those FromJson reads, so a written record can be read back.
    return engine::Json{{"App Name", App_Name}, {"Package Name", Package_Name}, {"Image", Image}};
}

std::optional<Record> Record::FromJson(const engine::Json& record) {
    if (!record.is_object()) return std::nullopt;
    auto ads = intMember(record, "Ads");
    if (!ads) return std::nullopt;
    Record out;
    out.Ads = *ads;
    if (auto* s = stringMember(record, "App Name")) out.AppName = *s;
    if (auto* s = stringMember(record, "Package Name")) out.PackageName = *s;
    if (auto* s = stringMember(record, "Image")) out.Image = *s;
    out.Virsion = intMember(record, "Virsion").value_or(0);
    out.adp = intMember(record, "adp").value_or(0);
    out.aid = intMember(record, "aid").value_or(0);
    return out;
}
