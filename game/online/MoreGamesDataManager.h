#pragma once
// The cross-promotion catalogue, kept across scenes on the object "API-1": once a network is
// seen it downloads the advertising switch list and the app catalogue (once per run), keeps
// the apps to promote with their icons for the exit popup, saves the list as "App_Data" and
// lets the switch list's last record turn the advertisements on or off. The house ads promote
// the same apps: this run's once their icons are in, and until then those an earlier run cached.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/Json.h"
#include "engine/render/Texture.h"
#include "game/online/MoreAppsGameData.h"

enum class SelectAPIs { Api1 = 0, Api2 = 1 };

class MoreGamesDataManager : public engine::Behaviour {
public:
    static inline const std::string ObjectName = "API-1";
    static inline engine::Ref<MoreGamesDataManager> Instance;
    // Set once the downloads have started in this run; a later manager starts none.
    static inline bool downloadsStarted = false;
    static void ResetStatics(); // back to the values at launch

    // Seconds between connectivity checks while no network has been seen.
    static constexpr float kCheckSeconds = 5;
    static constexpr size_t kMaxCatalogueBytes = size_t(1) << 20;

    // Settings, empty meaning off: the catalogue's web-script address and sheet id, and the
    // https address the store pages start with (the package follows it).
    std::string catalogueAddress;
    std::string sheetId;
    std::string storePrefix;
    std::chrono::milliseconds downloadTimeout{15000};

    std::vector<MoreAppsGameData> moreApps;  // this app excluded, in catalogue order
    std::vector<engine::SpritePtr> appIcons; // same index as moreApps; null until loaded
    std::string url, url2;                   // app catalogue, advertising switch list
    SelectAPIs Selectlink = SelectAPIs::Api1;
    bool isNetAvialable = false;
    bool isloaded = false;
    engine::Json appData, adData;

    static inline const std::string AppName = "App Name", PackageName = "Package Name", Image = "Image",
                                    records = "records", Ads = "Ads", Virsion = "Virsion", adp = "adp",
                                    aid = "aid";

    void Awake() override;
    void Start() override;
    void Update() override;

    // Asks for the network; with one seen for the first time, starts the downloads.
    bool CallInternetAvailable();
    // Whether the settings name a catalogue at all.
    bool configured() const { return !catalogueAddress.empty() && !sheetId.empty(); }

    // The popup's view of the list.
    bool CheckAllAppsLoaded() const;

private:
    engine::Routine GetRequest(std::string address);
    engine::Routine GetRequestad(std::string address);
    engine::Routine SetupGames();
    engine::Routine SetupGamesad();
    engine::Routine RequestIcon(size_t index, std::string appName, std::string imageUrl);
    // The body of a finished catalogue download as an object with a "records" array.
    static std::optional<engine::Json> Records(const engine::HttpRequest& request);
    // A list's download, started with the catalogue's limits, and its
    // records once it ends (none, logged, when it failed).
    std::shared_ptr<engine::HttpRequest> Download(const std::string& address);
    static std::optional<engine::Json> RecordsOf(const engine::HttpRequest& request);
    std::string Query(std::string_view selector) const;
    // Hands the apps that have an icon to the house ads.
    void Promote(const std::vector<MoreAppsGameData>& apps,
                 const std::vector<engine::SpritePtr>& icons) const;
    void PromoteCached() const;
    void IconEnded();

    bool checkPending_ = false;
    bool off_ = false;
    size_t iconsEnded_ = 0; // icon loads of this run's list ended, however
};
