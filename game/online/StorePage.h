#pragma once
// A promoted app's store page. The package comes from the network, so only a well-formed
// identifier is ever put in a link, and only behind an https store address.
#include <functional>
#include <string>
#include <string_view>

namespace StorePage {

// Letters, digits, underscores and dots, starting with a letter; at most 255 characters.
bool IsPackageId(std::string_view package);
// prefix + package, or empty when either is unfit.
std::string Url(std::string_view prefix, std::string_view package);
// Opens the page in the browser; false (logged) when refused.
bool Open(std::string_view prefix, std::string_view package);

// What opens a checked link: the desktop's browser unless a test replaces it.
using Opener = std::function<bool(std::string_view url)>;
void SetOpener(Opener opener); // empty: the browser again

} // namespace StorePage
