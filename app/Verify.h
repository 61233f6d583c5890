#pragma once
// `velmora verify SEED`: the seed's fingerprint and the deal it gives, so a player can check
// that the cards they saw came from the seed the table committed to before the deal.
#include <optional>
#include <string>
#include <vector>

namespace velmora_app {

// The report for the seed's text, or none when it is no seed (32 hex digits).
std::optional<std::string> VerifyReport(const std::string& seedText);
// The command after the word "verify": prints the report, or the reason on stderr; the exit
// status (2 for a bad seed or a missing one).
int RunVerify(const std::vector<std::string>& args);

} // namespace velmora_app
