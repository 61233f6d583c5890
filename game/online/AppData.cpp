/*
 * Fills one app row with its name and icon and sends a tap to the store page. SetupApp tries the
 * icon cache first and starts a download only on a miss; success on either way ends in show, which
 * reads iconSprite, so that member has to be set beforehand.
 */
#include "game/online/AppData.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/online/IconCache.h"
#include "game/online/MoreGamesDataManager.h"
#include "game/online/StorePage.h"

void AppData::SetupApp(int rowId, const std::string& name, const std::string& package,
                       const std::string& imageUrl) {
    id = rowId;
    appname = name;
    packageName = package;
    if (appName) {
        appName->richText = false;
        appName->text = name;
    }
    if (LoadingText) LoadingText->SetActive(true);
    if ((iconSprite = IconCache::Load(name))) {
        show();
        return;
    }
    if (!imageUrl.empty()) StartCoroutine(Download(imageUrl));
}

engine::Routine AppData::Download(std::string imageUrl) {
    auto request = IconCache::Download(imageUrl, engine::Http::defaults().timeout);
    co_await engine::Completion(request);
    // FromDownload gives nothing for a failed or undecodable answer; the routine then stops before
    // show, so the loading text stays up.
    if (!(iconSprite = IconCache::FromDownload(appname, *request))) co_return;
    show();
}

void AppData::show() {
    if (appIcon) {
        appIcon->sprite = iconSprite;
        appIcon->gameObject().SetActive(true);
    }
    if (LoadingText) LoadingText->SetActive(false);
}

void AppData::OnClick() {
    MoreGamesDataManager* manager = MoreGamesDataManager::Instance.get();
    StorePage::Open(manager ? manager->storePrefix : std::string(), packageName);
}
