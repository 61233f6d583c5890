/*
 * Shows one app in the exit popup's list and opens its store page on a tap. SetupApp uses the icon
 * it is given or the cached one; failing both, Update asks the catalogue manager's icon list each
 * frame until showIcon has set a sprite.
 */
#include "game/online/MoreAppsData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/online/IconCache.h"
#include "game/online/MoreGamesDataManager.h"
#include "game/online/StorePage.h"

void MoreAppsData::SetupApp(int rowId, const std::string& name, const std::string& package,
                            engine::SpritePtr icon) {
    id = rowId;
    appname = name;
    packageName = package;
    if (appName) {
        appName->richText = false;
        appName->text = name;
    }
    if (!icon) icon = IconCache::Load(name);
    if (icon)
        showIcon(std::move(icon));
    else if (LoadingText)
        LoadingText->SetActive(true);
}

void MoreAppsData::showIcon(engine::SpritePtr icon) {
    if (appIcon) {
        appIcon->sprite = std::move(icon);
        appIcon->gameObject().SetActive(true);
    }
    if (LoadingText) LoadingText->SetActive(false);
}

// An icon still downloading when the row was made shows once it has come.
void MoreAppsData::Update() {
    if (!appIcon || appIcon->sprite) return;
    MoreGamesDataManager* manager = MoreGamesDataManager::Instance.get();
    if (!manager || id < 0 || size_t(id) >= manager->appIcons.size()) return;
    // The index alone is not enough: if the catalogue at this position names another package, its
    // icon belongs to a different app and the row keeps waiting.
    if (size_t(id) >= manager->moreApps.size() || manager->moreApps[size_t(id)].Package_Name != packageName)
        return;
    if (auto icon = manager->appIcons[size_t(id)]) showIcon(std::move(icon));
}

void MoreAppsData::OnClickDetails() {
    MoreGamesDataManager* manager = MoreGamesDataManager::Instance.get();
    StorePage::Open(manager ? manager->storePrefix : std::string(), packageName);
}
