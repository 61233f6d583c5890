/*
 * Saves JSON values to files in the application's data folder and reads them back, with one
 * name-to-path step serving both ways. Failures are logged rather than passed on: a save tells its
 * caller nothing, and a load answers with an empty optional.
 */
#include "game/profile/StorageHandler.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

using engine::Debug;

namespace StorageUtilities {
namespace {
std::filesystem::path pathOf(const std::string& fileName) {
    return engine::Application::dataPath() / (fileName + ".bin");
}
} // namespace

void StorageHandler::SaveData(const engine::Json& objectToSave, const std::string& fileName) {
    auto path = pathOf(fileName);
    Debug::Log(path.string());
    try {
        Debug::Log(engine::FileSystem::Exists(path) ? "Writing in Existing file" : "Creating new file");
        // A false result and a thrown exception are separate kinds of failure here, and each has
        // its own log line.
        if (!engine::FileSystem::WriteFileAtomic(path, engine::ToJson(objectToSave)))
            Debug::Log("Excption : could not write " + path.string());
    } catch (const std::exception& e) {
        Debug::Log(std::string("Excption : ") + e.what());
    }
}

std::optional<engine::Json> StorageHandler::LoadData(const std::string& fileName) {
    auto path = pathOf(fileName);
    Debug::Log(path.string());
    if (!engine::FileSystem::Exists(path)) return std::nullopt;
    try {
        auto text = engine::FileSystem::ReadFile(path);
        if (!text) throw std::runtime_error("cannot read " + path.string());
        engine::Json parsed = engine::Json::parse(*text);
        // Thrown only to reach the catch below, so read failures, parse errors and a wrong top
        // level end alike. SaveData writes any JSON value, but only an array comes back.
        if (!parsed.is_array()) throw std::runtime_error("the file does not hold a JSON array");
        return parsed;
    } catch (const std::exception& e) {
        Debug::Log(std::string("Excption : ") + e.what());
        return std::nullopt;
    }
}

} // namespace StorageUtilities
