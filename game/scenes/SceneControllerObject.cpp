#include "engine/ui/Canvas.h"
#include "game/art/TableArt.h"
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
std::vector<SpritePtr> backgroundSprites, tableSprites;
} // namespace

const std::vector<SpritePtr>& BackgroundSprites() {
    if (backgroundSprites.empty())
        for (int i = 0; i < TableArt::kBackgrounds; ++i)
            backgroundSprites.push_back(TableArt::Background(i, kBackdropScale));
    return backgroundSprites;
}

const std::vector<SpritePtr>& TableSprites() {
    if (tableSprites.empty())
        for (int i = 0; i < TableArt::kTables; ++i)
            tableSprites.push_back(TableArt::Table(i, kBackdropScale));
    return tableSprites;
}

void EnsureSceneController() {
    if (SceneController::instance()) return;
    Canvas& canvas = Canvas::Create("SceneController", 900);
    GameObject& cover = widgets::Node(canvas.transform(), "LoadingScreen", {kCanvasWidth, kCanvasHeight});
    cover.AddComponent<Image>().color = Color::Rgba8(8, 20, 14);
    widgets::Label(cover.transform(), "Text", "Shuffling...", 64, {900, 120}, {}, TextAnchor::MiddleCenter,
                   widgets::kGold);
    auto& controller = canvas.gameObject().AddComponent<SceneController>();
    controller.loadingScreen = &cover;
    controller.BackgroundSprite = BackgroundSprites();
    controller.TableSprite = TableSprites();
}

void ResetThemePictures() {
    backgroundSprites.clear();
    tableSprites.clear();
}

} // namespace scenes
