/*
 * Loads the table of texts on the first request and answers lookups from that one shared copy. A
 * lookup takes the language from UserPrefs, walks the rows in order and falls back to kMissing.
 * The lookups are static and work without a manager in the scene; the manager adds the fonts and
 * its own reference to the table. ReadTable repairs or drops bad rows on loading, so lookups need
 * no checks of their own.
 */
#include "game/localization/LocalizationManager.h"

#include <set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/data/Assets.h"
#include "game/profile/UserPrefs.h"

namespace {

constexpr const char* kFile = "localization";

// Shared and constant: a holder keeps its rows valid even after ResetStatics lets go of the table.
std::shared_ptr<const std::vector<LocalizationData>> g_table;
std::set<std::string, std::less<>> g_reportedKeys;

// `what` continues the sentence after the path, so callers start it with a verb such as "has" or
// "holds".
void fault(const std::string& what) {
    engine::Debug::LogError("the localization table " + Assets::PathOf(kFile).string() + " " + what);
}

} // namespace

void LocalizationManager::Awake() {
    // The first manager stays; a later one removes its whole game object and never takes the
    // table.
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = *this;
    dataDictionary = Table();
}

void LocalizationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stayed.
    if (_instance.get() == this) _instance = nullptr;
}

void LocalizationManager::OnFontsChanged() {
    OnChangeFonts.Invoke();
}

Enums::Language LocalizationManager::CurrentLanguage() {
    const std::string stored = UserPrefs::Language();
    if (stored == "Hindi") return Enums::Language::Hindi;
    if (stored == "Gujarati") return Enums::Language::Gujarati;
    return Enums::Language::English;
}

// These spellings must match the ones CurrentLanguage compares with, or a stored name would read
// back as English.
const char* LocalizationManager::NameOf(Enums::Language language) {
    switch (language) {
    case Enums::Language::Hindi:
        return "Hindi";
    case Enums::Language::Gujarati:
        return "Gujarati";
    case Enums::Language::English:
        break;
    }
    return "English";
}

std::string LocalizationManager::GetStringFromKey(std::string_view key) {
    return GetStringIn(key, CurrentLanguage());
}

std::string LocalizationManager::GetStringIn(std::string_view key, Enums::Language language) {
    const auto table = Table();
    for (const LocalizationData& row : *table) {
        // The first row with the key wins, so a later duplicate is never reached.
        if (row.Key != key) continue;
        switch (language) {
        case Enums::Language::Hindi:
            return row.ValueH;
        case Enums::Language::Gujarati:
            return row.ValueG;
        case Enums::Language::English:
            break;
        }
        return row.ValueE;
    }
    // The insertion succeeds only the first time, which keeps a text looked up over and over from
    // flooding the log.
    if (g_reportedKeys.insert(std::string(key)).second)
        engine::Debug::LogWarning("no text for the key \"" + std::string(key) +
                                  "\" in the localization table");
    return kMissing;
}

std::vector<LocalizationData> LocalizationManager::ReadTable(const engine::Json& json) {
    std::vector<LocalizationData> rows;
    if (!json.is_object() || !json.contains("rows") || !json["rows"].is_array()) {
        fault("holds no list \"rows\"; every text reads \"" + std::string(kMissing) + "\"");
        return rows;
    }
    const engine::Json& list = json["rows"];
    rows.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& entry = list[i];
        const std::string at = "row " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("Key") || !entry["Key"].is_string() ||
            entry["Key"].get_ref<const std::string&>().empty()) {
            fault("has " + at + " without a key; the row is left out");
            continue;
        }
        LocalizationData row;
        row.Key = entry["Key"].get<std::string>();
        // Leaves `into` alone unless the field is a string. An empty string counts as present, so
        // an empty translation stays empty.
        auto read = [&](const char* field, std::string& into) {
            if (entry.contains(field) && entry[field].is_string()) {
                into = entry[field].get<std::string>();
                return true;
            }
            return false;
        };
        if (!read("ValueE", row.ValueE)) {
            fault("has no English text for \"" + row.Key + "\"; the row is left out");
            continue;
        }
        // The tuples carry pointers into `row`, so the fallback writes to the row itself: with
        // only ValueE "Play", ValueH and ValueG become "Play" too.
        for (auto [field, value, language] :
             {std::tuple{"ValueH", &row.ValueH, "Hindi"}, std::tuple{"ValueG", &row.ValueG, "Gujarati"}})
            if (!read(field, *value)) {
                fault("has no " + std::string(language) + " text for \"" + row.Key +
                      "\"; it reads the English");
                *value = row.ValueE;
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<const std::vector<LocalizationData>> LocalizationManager::Table() {
    if (!g_table) {
        std::vector<LocalizationData> rows;
        if (auto json = Assets::Load(kFile)) rows = ReadTable(*json);
        // A failed load is stored as an empty table, so the file is not tried again until
        // ResetStatics.
        g_table = std::make_shared<const std::vector<LocalizationData>>(std::move(rows));
    }
    return g_table;
}

void LocalizationManager::ResetStatics() {
    g_table.reset();
    g_reportedKeys.clear();
    _instance = nullptr;
    OnChangeFonts.Clear();
}
