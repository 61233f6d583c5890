#pragma once
// The catalogue's icons kept in the data folder, one PNG per app. The file name comes from
// remote text, so it is made safe: letters and digits of the app's name only, cut short, and
// a hash of the whole name so that names differing elsewhere never share a file.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/HttpRequest.h"
#include "engine/render/Texture.h"

namespace IconCache {

// Largest icon accepted, as downloaded or as read back.
inline constexpr size_t kMaxIconBytes = size_t(512) << 10;
inline constexpr size_t kMaxNameLetters = 40;

// "app-<letters>-<16 hex digits>.png": no separator, no dot but the ending's, bounded length.
std::string FileName(std::string_view appName);
// The cache file of that app, or nothing when it would not lie inside the data folder.
std::optional<std::filesystem::path> PathOf(std::string_view appName);

// The cached icon as a sprite; nothing when absent or unreadable (logged).
engine::SpritePtr Load(std::string_view appName);
// Writes the PNG bytes when no file is cached yet; false (logged) on a failure.
bool StoreIfAbsent(std::string_view appName, std::string_view png);

// An icon's download, with the icon's size limit and `timeout`.
std::shared_ptr<engine::HttpRequest> Download(const std::string& url, std::chrono::milliseconds timeout);
// The finished download as a sprite, and in the cache when no file is there yet (a PNG as it
// came, any other picture written again as one); none, logged, when it failed or does not decode.
engine::SpritePtr FromDownload(std::string_view appName, const engine::HttpRequest& request);

} // namespace IconCache
