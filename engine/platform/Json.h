#pragma once
// JSON documents. OrderedJson keeps members in the order written, for formats where that
// order is part of the file; Json sorts them.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Text that does not parse reads as nothing, with a warning carrying the parser's reason.
std::optional<Json> ParseJson(std::string_view text);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text);

// Compact, or indented by two spaces; invalid UTF-8 in strings becomes U+FFFD, never a throw.
std::string ToJson(const Json& value, bool indented = false);
std::string ToJson(const OrderedJson& value, bool indented = false);

} // namespace engine
