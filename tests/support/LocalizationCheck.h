#pragma once
// Whether what a scene shows speaks the stored language: every text of the game's own words
// carries a localization component, and no keyed text reads the table's missing-key text.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testing_support {

// The paths of the texts under `root` (active or not) that show letters without a
// LocalizedText or LocalizedTextEdited, or that read "No string Found". A text may go without
// a component when it holds no word: numbers, the coin sign, card ranks and single letters
// such as the K of "$ 10 K", or exactly one of `names` (a player's or a bot's name).
std::vector<std::string> UnlocalizedTexts(const engine::GameObject& root,
                                          const std::vector<std::string>& names = {});

// The same over every root object of the active scene.
std::vector<std::string> UnlocalizedTextsOfScene(const std::vector<std::string>& names = {});

// Every "name"_key written in the sources under the repository's game/ and app/ folders.
std::vector<std::string> KeysInSources();

} // namespace testing_support
