/*
 * Turns text into nlohmann documents and back, with one template for each direction serving both
 * the sorted and the ordered type.
 */
#include "engine/platform/Json.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {

template <typename Document>
std::optional<Document> parse(std::string_view text) {
    try {
        return Document::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Report::Warning(std::string("json does not parse: ") + e.what());
        return std::nullopt;
    }
}

template <typename Document>
std::string dump(const Document& value, bool indented) {
    // An indent of -1 is the library's compact form. The replace handler matters because the
    // default one throws on invalid UTF-8.
    return value.dump(indented ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::optional<Json> ParseJson(std::string_view text) {
    return parse<Json>(text);
}
std::optional<OrderedJson> ParseOrderedJson(std::string_view text) {
    return parse<OrderedJson>(text);
}
std::string ToJson(const Json& value, bool indented) {
    return dump(value, indented);
}
std::string ToJson(const OrderedJson& value, bool indented) {
    return dump(value, indented);
}

} // namespace engine
