/*
 * Static front to one PrefsStore held in g_store, which opens on first use from the application's
 * data path. Typed getters and setters pass through to it, and the getters add the default for a
 * missing key or another type. A Batch opens a level in the store and closes it when committed or
 * destroyed.
 */
#include "engine/platform/PlayerPrefs.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/PrefsStore.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore> g_store;

PrefsStore& store() {
    // Also the way back after Close(): the next access opens the default store again.
    if (!g_store) PlayerPrefs::Open(Application::dataPath());
    return *g_store;
}

template <typename T>
T get(std::string_view key, T defaultValue) {
    const PrefsStore::Value* value = store().find(key);
    // No conversion between types: a key set as int 1 and read as float gives the float default.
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
    // The default is made a std::string so that T matches the type the store holds.
    return get(key, std::string(defaultValue));
}

std::optional<PrefsStore::Value> PlayerPrefs::Get(std::string_view key) {
    const PrefsStore::Value* value = store().find(key);
    return value ? std::optional<PrefsStore::Value>(*value) : std::nullopt;
}

void PlayerPrefs::AppendRow(std::string_view log, const PrefsStore::Row& row) {
    store().appendRow(log, row);
}
std::vector<PrefsStore::Row> PlayerPrefs::Rows(std::string_view log, std::optional<size_t> last) {
    return store().rows(log, last);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return store().has(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    store().erase(key);
}
void PlayerPrefs::DeleteAll() {
    store().clear();
}
void PlayerPrefs::KeepStored(std::string_view key) {
    store().keepStored(key);
}
bool PlayerPrefs::KeepsStored(std::string_view key) {
    return store().keepsStored(key);
}

// The count of exceptions in flight is noted here for the destructor to compare.
PlayerPrefs::Batch::Batch(std::string_view what) : store_(&store()), exceptions_(std::uncaught_exceptions()) {
    store_->begin(what);
}

// Comparing counts lets a batch made during unwinding still commit: 1 then 1 keeps, 0 then 1
// undoes. A batch whose store was closed or replaced meanwhile does nothing.
PlayerPrefs::Batch::~Batch() {
    // Left by a throw: whatever the batch began is not to be half done.
    if (store_ && store_ == g_store.get()) store_->end(std::uncaught_exceptions() == exceptions_);
}

bool PlayerPrefs::Batch::Commit() {
    // Emptying store_ first makes the destructor skip, and a second Commit return false.
    PrefsStore* store = std::exchange(store_, nullptr);
    return store && store == g_store.get() && store->end(true);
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
