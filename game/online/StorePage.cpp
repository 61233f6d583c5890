/*
 * Builds and opens store links for promoted apps. Open reports a missing prefix on its own, lets
 * Url check prefix and package together, and passes on only a non-empty result.
 */
#include "game/online/StorePage.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace StorePage {
namespace {
// Empty by default, which makes Open fall through to the browser.
Opener g_opener;
} // namespace

void SetOpener(Opener opener) {
    g_opener = std::move(opener);
}

bool IsPackageId(std::string_view package) {
    if (package.empty() || package.size() > 255) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // Reading front() relies on the empty test above.
    if (!letter(package.front())) return false;
    for (char c : package)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '.') return false;
    return true;
}

std::string Url(std::string_view prefix, std::string_view package) {
    if (!prefix.starts_with("https://") || prefix.size() == 8 || !IsPackageId(package)) return {};
    return std::string(prefix) + std::string(package);
}

bool Open(std::string_view prefix, std::string_view package) {
    if (prefix.empty()) {
        engine::Debug::Log("store page: no store address is set");
        return false;
    }
    std::string url = Url(prefix, package);
    if (url.empty()) {
        engine::Debug::LogWarning("store page: refusing a package that is not a plain identifier, or a "
                                  "store address that is not https");
        return false;
    }
    return g_opener ? g_opener(url) : engine::Application::OpenURL(url);
}

} // namespace StorePage
