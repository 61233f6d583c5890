#include "engine/ui/Canvas.h"
#include "game/art/TableArt.h"
#include "game/art/UiArt.h"
#include "game/online/MoreGamesDataManager.h"
#include "game/online/OnlineSettings.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/ui/SceneController.h"

using namespace engine;

namespace scenes {

// Soft pictures, drawn small and scaled up: they are seen through cards and controls.
constexpr float kBackdropScale = 0.25f;

namespace {
// Soft pictures drop their pixels once a renderer holds them, so they serve that renderer only:
// ResetThemePictures lets a later one have them drawn again.
struct ThemePictures {
    float scale = 0;
    std::vector<SpritePtr> sprites;
};
ThemePictures backgroundSprites, tableSprites;

float backdropScale() {
    return UiArt::Scale() <= UiArt::kUnseenScale ? UiArt::kUnseenScale : kBackdropScale;
}

template <SpritePtr (*draw)(int, float)>
const std::vector<SpritePtr>& themePictures(ThemePictures& kept, int count) {
    float scale = backdropScale();
    if (kept.sprites.empty() || kept.scale != scale) {
        kept.sprites.clear();
        for (int i = 0; i < count; ++i)
            kept.sprites.push_back(draw(i, scale));
        kept.scale = scale;
    }
    return kept.sprites;
}
} // namespace

const std::vector<SpritePtr>& BackgroundSprites() {
    return themePictures<TableArt::Background>(backgroundSprites, TableArt::kBackgrounds);
}

const std::vector<SpritePtr>& TableSprites() {
    return themePictures<TableArt::Table>(tableSprites, TableArt::kTables);
}

void EnsureSceneController() {
    if (SceneController::instance()) return;
    Canvas& canvas = Canvas::Create("SceneController", 900);
    GameObject& cover = widgets::Node(canvas.transform(), "LoadingScreen", {kCanvasWidth, kCanvasHeight});
    cover.AddComponent<Image>().color = Color::Rgba8(8, 20, 14);
    widgets::Label(cover.transform(), "Text", "table_shuffling"_key, 64, {900, 120}, {},
                   TextAnchor::MiddleCenter, widgets::kGold);
    auto& controller = canvas.gameObject().AddComponent<SceneController>();
    controller.loadingScreen = &cover;
    controller.BackgroundSprite = BackgroundSprites();
    controller.TableSprite = TableSprites();
    EnsureCatalogueManager();
}

void EnsureCatalogueManager() {
    if (MoreGamesDataManager::Instance) return;
    auto& catalogue =
        GameObject::Create(MoreGamesDataManager::ObjectName).AddComponent<MoreGamesDataManager>();
    // Before its first frame, which starts the checks.
    const OnlineSettings& settings = OnlineSettings::current();
    catalogue.catalogueAddress = settings.catalogue;
    catalogue.sheetId = settings.sheet;
    catalogue.storePrefix = settings.store;
}

void ResetThemePictures() {
    backgroundSprites = {};
    tableSprites = {};
}

} // namespace scenes
