#include "engine/platform/PlayerPrefs.h"

#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/PrefsStore.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore> g_store;

PrefsStore& store() {
    if (!g_store) PlayerPrefs::Open(Application::dataPath());
    return *g_store;
}

template <typename T>
T get(std::string_view key, T defaultValue) {
    const PrefsStore::Value* value = store().find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    store().set(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return get(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    store().set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return get(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    store().set(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return get(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return store().find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    store().erase(key);
}
void PlayerPrefs::DeleteAll() {
    store().clear();
}
void PlayerPrefs::Checkpoint() {
    if (g_store) g_store->checkpoint();
}

void PlayerPrefs::Open(const std::filesystem::path& dataDir, PrefsStore::Durability durability) {
    g_store.reset(); // the old connection closes before the new one opens
    g_store = std::make_unique<PrefsStore>(FilePath(dataDir), durability);
}

void PlayerPrefs::Close() {
    g_store.reset();
}

std::filesystem::path PlayerPrefs::FilePath(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite3";
}

} // namespace engine
