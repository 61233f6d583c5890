/*
 * Keeps app icons as PNG files in the data folder and turns pictures into sprites. A caller tries
 * Load first; on a miss it starts Download, waits for the request itself and passes it to
 * FromDownload, which decodes, stores and returns the icon. Reading and writing both get their
 * path from PathOf, so one app name leads to the same file each time.
 */
#include "game/online/IconCache.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Http.h"
#include "engine/platform/ImageCodec.h"

using engine::Debug;

namespace IconCache {
namespace {
uint64_t fnv1a(std::string_view text) {
    // 64-bit FNV-1a; the bytes are read as unsigned so that those above 127 are not sign-extended
    // before the XOR.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}
bool plainLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
} // namespace

std::string FileName(std::string_view appName) {
    std::string letters;
    for (char c : appName) {
        if (letters.size() == kMaxNameLetters) break;
        if (plainLetter(c)) letters += c;
    }
    // Sixteen hex digits and the closing null. "My App!" gives "app-MyApp-", the hash of the full
    // name with its space and mark, then ".png"; a name without plain letters still gets a file of
    // its own through the hash.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(appName)));
    return "app-" + letters + "-" + hash + ".png";
}

std::optional<std::filesystem::path> PathOf(std::string_view appName) {
    const auto& folder = engine::Application::dataPath();
    std::filesystem::path path = folder / FileName(appName);
    // The name cannot lead elsewhere, but a link placed in the folder could.
    if (!engine::FileSystem::IsInside(path, folder)) {
        Debug::LogWarning("icon cache: refusing a path outside the data folder");
        return std::nullopt;
    }
    return path;
}

engine::SpritePtr Load(std::string_view appName) {
    auto path = PathOf(appName);
    if (!path || !engine::FileSystem::Exists(*path)) return nullptr;
    auto loaded = engine::ImageCodec::LoadPicture(*path, kMaxIconBytes);
    if (!loaded) {
        Debug::Log("Exceprion: " + loaded.error);
        return nullptr;
    }
    return engine::Sprite::FromPixels(std::move(*loaded.picture), "icon");
}

bool StoreIfAbsent(std::string_view appName, std::string_view png) {
    auto path = PathOf(appName);
    if (!path) return false;
    // An existing file counts as success and is left untouched, so the icon stored first under a
    // name stays.
    if (engine::FileSystem::Exists(*path)) return true;
    if (!engine::FileSystem::WriteFileAtomic(*path, png)) {
        Debug::Log("Exception: could not write the icon cache " + path->filename().string());
        return false;
    }
    return true;
}

std::shared_ptr<engine::HttpRequest> Download(const std::string& url, std::chrono::milliseconds timeout) {
    engine::HttpOptions options = engine::Http::defaults();
    options.timeout = timeout;
    options.maxResponseBytes = kMaxIconBytes;
    return engine::Http::Get(url, {}, options);
}

engine::SpritePtr FromDownload(std::string_view appName, const engine::HttpRequest& request) {
    if (!request.succeeded()) {
        Debug::Log("Error: " + request.error());
        return nullptr;
    }
    // Decoding comes before storing, so bytes that are no picture never reach the cache.
    auto loaded = engine::ImageCodec::DecodePicture(request.body());
    if (!loaded) {
        Debug::Log("Error: the icon of " + std::string(appName) + " does not decode: " + loaded.error);
        return nullptr;
    }
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(request.body().data()), request.body().size());
    // EncodePNG reads the pixels, so it has to run before they are moved into the sprite. The
    // result of the store is ignored: a failed write still yields the icon.
    std::optional<std::string> png = engine::ImageCodec::Sniff(bytes) == engine::ImageCodec::Format::PNG
                                         ? std::optional<std::string>(request.body())
                                         : engine::ImageCodec::EncodePNG(*loaded.picture);
    if (png) StoreIfAbsent(appName, *png);
    return engine::Sprite::FromPixels(std::move(*loaded.picture), "icon");
}

} // namespace IconCache
