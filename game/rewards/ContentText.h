#pragma once
// The texts the content files name (an item's name, an achievement's title): each is a key of
// the localization table, shown in the stored language.
#include <string_view>

#include "engine/ui/Text.h"

namespace ContentText {

// The shape of a key: lower-case letters, digits and underscores, starting with a letter.
bool IsKey(std::string_view text);

// Shows the text of `key` on `text` and keeps it in the language at every change; an empty key
// leaves the text empty.
void Show(engine::Text& text, std::string_view key);

} // namespace ContentText
