/*
 * Fetches the cross-promotion catalogue and the ad switch list, loads the icons and hands finished
 * promotions to the house ads. Start builds both addresses, promotes what an earlier run saved,
 * then checks the network; while that fails, Update schedules further checks. The first success
 * starts two routines, GetRequestad for the switches and GetRequest for the apps, whose SetupGames
 * fills moreApps and appIcons as parallel lists. Other classes read those two by the same index.
 */
#include "game/online/MoreGamesDataManager.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "game/online/IconCache.h"
#include "game/online/StorePage.h"
#include "game/profile/StorageHandler.h"

using engine::Debug;

namespace {
// The sheet id is a setting, but it still goes into a query: keep it one value.
std::string percentEncoded(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            char hex[4];
            // Two upper-case digits after the percent sign, so the buffer holds three characters
            // and the null: "a b&c" becomes "a%20b%26c".
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}
} // namespace

void MoreGamesDataManager::ResetStatics() {
    Instance = nullptr;
    downloadsStarted = false;
}

void MoreGamesDataManager::Awake() {
    // When MakeSingleton turns this instance down, it stops here and is not marked to outlive
    // scene loads; Start and Update compare Instance as well, so it stays idle.
    if (!engine::MakeSingleton(*this, Instance)) return;
    engine::DontDestroyOnLoad(gameObject());
}

std::string MoreGamesDataManager::Query(std::string_view selector) const {
    // An address that already has a query gets '&', otherwise '?': with sheet id "a b" and
    // selector "tId=1" the ending is "?id=a%20b&apId=62&tId=1".
    char joint = catalogueAddress.find('?') == std::string::npos ? '?' : '&';
    return catalogueAddress + joint + "id=" + percentEncoded(sheetId) + "&apId=62&" + std::string(selector);
}

void MoreGamesDataManager::Start() {
    if (Instance.get() != this) return;
    if (!configured()) {
        off_ = true;
        Debug::Log("cross-promotion catalogue off: no catalogue address or sheet id is set");
        return;
    }
    // Both addresses have to be ready before CallInternetAvailable, which may start the downloads
    // at once.
    url = Query(Selectlink == SelectAPIs::Api1 ? "rf=1" : "rf=2");
    url2 = Query("tId=1");
    PromoteCached();
    CallInternetAvailable();
}

void MoreGamesDataManager::Promote(const std::vector<MoreAppsGameData>& apps,
                                   const std::vector<engine::SpritePtr>& icons) const {
    auto* house = dynamic_cast<engine::HouseAds*>(&engine::AdsService::instance());
    if (!house) return;
    std::vector<engine::HousePromotion> promotions;
    for (size_t i = 0; i < apps.size() && i < icons.size(); ++i) {
        if (!icons[i]) continue;
        // The tap handler copies the prefix and package, because it is kept after this call and
        // the list it came from may be rebuilt.
        promotions.push_back(
            {apps[i].App_Name, icons[i],
             [prefix = storePrefix, package = apps[i].Package_Name] { StorePage::Open(prefix, package); }});
    }
    if (promotions.empty()) return; // the game's own ads rather than none
    Debug::Log("house ads promote " + std::to_string(promotions.size()) + " apps");
    house->setPromotions(std::move(promotions));
}

// The list and icons an earlier run saved; nothing is downloaded for them.
void MoreGamesDataManager::PromoteCached() const {
    auto list = StorageUtilities::StorageHandler::LoadData("App_Data");
    if (!list || !list->is_array()) return;
    std::vector<MoreAppsGameData> apps;
    std::vector<engine::SpritePtr> icons;
    std::string_view own = engine::Application::identifier();
    for (const engine::Json& record : *list) {
        auto app = MoreAppsGameData::FromJson(record);
        if (!app || app->Package_Name == own) continue;
        // Pushed before the app is moved away, and pushed even when null, so both lists stay the
        // same length; Promote passes over the empty ones.
        icons.push_back(IconCache::Load(app->App_Name));
        apps.push_back(std::move(*app));
    }
    Promote(apps, icons);
}

void MoreGamesDataManager::Update() {
    // One check waits at a time, however many frames pass while offline.
    if (off_ || isNetAvialable || checkPending_ || Instance.get() != this) return;
    checkPending_ = true;
    Invoke(
        [this] {
            // Cleared so that Update can schedule another check if this one finds no network.
            checkPending_ = false;
            CallInternetAvailable();
        },
        kCheckSeconds);
}

bool MoreGamesDataManager::CallInternetAvailable() {
    bool reachable = engine::AdsService::instance().isInternetAvailable();
    if (reachable && !isNetAvialable) {
        isNetAvialable = true;
        if (!downloadsStarted) {
            downloadsStarted = true;
            StartCoroutine(GetRequestad(url2));
            StartCoroutine(GetRequest(url));
        }
    }
    Debug::Log(std::string("Internet Call: ") + (reachable ? "True" : "False"));
    return reachable;
}

std::optional<engine::Json> MoreGamesDataManager::Records(const engine::HttpRequest& request) {
    auto parsed = engine::ParseJson(request.body());
    if (!parsed) {
        Debug::Log("Error: the answer of " + request.url() + " is not JSON");
        return std::nullopt;
    }
    // contains is asked before the index, since indexing a missing key would insert it. The whole
    // object is returned; the setup routines pick the list out of it later.
    if (!parsed->is_object() || !parsed->contains("records") || !(*parsed)["records"].is_array()) {
        Debug::Log("Error: the answer of " + request.url() + " holds no \"records\" list");
        return std::nullopt;
    }
    return parsed;
}

std::shared_ptr<engine::HttpRequest> MoreGamesDataManager::Download(const std::string& address) {
    Debug::Log(address);
    engine::HttpOptions options = engine::Http::defaults();
    options.timeout = downloadTimeout;
    options.maxResponseBytes = kMaxCatalogueBytes;
    auto request = engine::Http::Get(address, {}, options);
    return request;
}

std::optional<engine::Json> MoreGamesDataManager::RecordsOf(const engine::HttpRequest& request) {
    if (!request.succeeded()) {
        Debug::Log("Error: " + request.error());
        return std::nullopt;
    }
    return Records(request);
}

engine::Routine MoreGamesDataManager::GetRequest(std::string address) {
    auto request = Download(address);
    co_await engine::Completion(request);
    auto parsed = RecordsOf(*request);
    if (!parsed) co_return;
    Debug::Log("data:  " + engine::ToJson(*parsed));
    appData = std::move(*parsed);
    co_await SetupGames();
}

engine::Routine MoreGamesDataManager::GetRequestad(std::string address) {
    auto request = Download(address);
    co_await engine::Completion(request);
    auto parsed = RecordsOf(*request);
    if (!parsed) co_return;
    Debug::Log("ad data:  " + engine::ToJson(*parsed));
    adData = std::move(*parsed);
    co_await SetupGamesad();
}

engine::Routine MoreGamesDataManager::SetupGames() {
    co_await engine::Seconds(0.1f);
    const engine::Json& list = appData[records];
    Debug::Log(engine::ToJson(list));
    Debug::Log(std::to_string(list.size()));
    // Saved unfiltered, including this game's own entry if listed, which is why PromoteCached
    // filters again when reading it.
    StorageUtilities::StorageHandler::SaveData(list, "App_Data");
    moreApps.clear();
    std::string_view own = engine::Application::identifier();
    for (const engine::Json& record : list) {
        auto app = MoreAppsGameData::FromJson(record);
        if (!app) {
            Debug::Log("skipping a catalogue record without the three texts");
            continue;
        }
        if (app->Package_Name == own) continue;
        Debug::Log("Aap: " + app->App_Name + ", " + app->Package_Name + ", " + app->Image + " ");
        moreApps.push_back(std::move(*app));
    }
    // Slots and counter have to be ready before the loop: a cached icon makes RequestIcon fill its
    // slot and report its end without waiting.
    appIcons.assign(moreApps.size(), nullptr);
    iconsEnded_ = 0;
    for (size_t i = 0; i < moreApps.size(); ++i)
        StartCoroutine(RequestIcon(i, moreApps[i].App_Name, moreApps[i].Image));
    isloaded = true;
}

void MoreGamesDataManager::IconEnded() {
    // Failed icons count too, so with three apps the third end promotes whatever has come, in any
    // order. An empty catalogue never gets here and leaves the promotions alone.
    if (++iconsEnded_ == moreApps.size()) Promote(moreApps, appIcons);
}

// Takes its texts by value because moreApps may change while it waits. Each path has to call
// IconEnded exactly once, or the count never matches.
engine::Routine MoreGamesDataManager::RequestIcon(size_t index, std::string appName, std::string imageUrl) {
    if (auto cached = IconCache::Load(appName)) {
        appIcons[index] = std::move(cached);
        IconEnded();
        co_return;
    }
    auto request = IconCache::Download(imageUrl, downloadTimeout);
    co_await engine::Completion(request);
    auto icon = IconCache::FromDownload(appName, *request);
    if (icon && index < appIcons.size()) appIcons[index] = std::move(icon);
    IconEnded();
}

engine::Routine MoreGamesDataManager::SetupGamesad() {
    co_await engine::NextFrame();
    const engine::Json& list = adData[records];
    Debug::Log(engine::ToJson(list));
    Debug::Log(std::to_string(list.size()));
    for (const engine::Json& item : list) {
        auto record = Record::FromJson(item);
        if (!record) {
            Debug::Log("skipping a switch record without an integer \"Ads\"");
            continue;
        }
        // Only 1 switches ads on; 0 or 2 switches them off. Each valid record overwrites the flag,
        // so the last one decides: 1 followed by 0 ends disabled.
        bool on = record->Ads == 1;
        Debug::Log(on ? "ads enabled" : "ads disabled");
        engine::AdsService::Adsenabled = on;
        Debug::Log("Ads: " + std::to_string(record->Ads) + " ");
    }
}

// A slot whose icon failed stays empty and keeps this false; with no slots at all the answer is
// true.
bool MoreGamesDataManager::CheckAllAppsLoaded() const {
    for (const auto& icon : appIcons)
        if (!icon) return false;
    return true;
}
