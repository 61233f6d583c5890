#include "game/online/AppData.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/platform/ImageCodec.h"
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
    engine::HttpOptions options = engine::Http::defaults();
    options.maxResponseBytes = IconCache::kMaxIconBytes;
    request_ = engine::Http::Get(imageUrl, {}, options);
    co_await engine::Completion(request_);
    if (!request_->succeeded()) {
        engine::Debug::Log("Error: " + request_->error());
        co_return;
    }
    auto loaded = engine::ImageCodec::DecodePicture(request_->body());
    if (!loaded) {
        engine::Debug::Log("Error: the icon of " + appname + " does not decode: " + loaded.error);
        co_return;
    }
    auto png = engine::ImageCodec::EncodePNG(*loaded.picture);
    iconSprite = engine::Sprite::FromPixels(std::move(*loaded.picture), "icon");
    show();
    if (png) IconCache::StoreIfAbsent(appname, *png);
}

void AppData::show() {
    if (appIcon) {
        appIcon->sprite = iconSprite;
        appIcon->gameObject().SetActive(true);
    }
    if (LoadingText) LoadingText->SetActive(false);
}

void AppData::OnDestroy() {
    if (request_) request_->cancel();
}

void AppData::OnClick() {
    MoreGamesDataManager* manager = MoreGamesDataManager::Instance.get();
    StorePage::Open(manager ? manager->storePrefix : std::string(), packageName);
}
