// The in-game settings: a control at the right edge, the panel that slides in, the quit dialog.
#include "engine/core/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/art/UiArt.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/table/GameSettings.h"

using namespace engine;
using namespace widgets;

namespace scenes {

namespace {

// The control at the right edge, and the shade over the table while the panel is open.
void BuildControl(Transform& canvas, GameSettings& settings) {
    settings.slideOutImg =
        UiArt::Panel({120, 120}, 60, Color::Rgba8(40, 70, 56), Color::Rgba8(20, 40, 30), kGold, 4);
    settings.slideInImg =
        UiArt::Panel({120, 120}, 60, Color::Rgba8(250, 206, 90), Color::Rgba8(200, 140, 30), kCream, 4);

    // A tap on the shade closes the panel.
    Image& overlay = Picture(canvas, "SettingsOverlay", {kCanvasWidth, kCanvasHeight}, {}, nullptr,
                             Color::Rgba8(0, 0, 0, 120));
    settings.Overlay = &overlay.gameObject();
    OnClick(overlay.gameObject().AddComponent<Button>(), [&settings] { settings.Toggle(); });

    Image& control = Picture(canvas, "SettingsButton", {120, 120}, {880, 330, 0}, settings.slideOutImg);
    Label(control.transform(), "Icon", "\u2630", 60, {120, 120}, {}, TextAnchor::MiddleCenter, kCream);
    settings.settinButtonImage = &control;
    OnClick(control.gameObject().AddComponent<Button>(), [&settings] { settings.Toggle(); });
}

// The panel rests off screen to the right and slides in. Returns its Quit Table button, which
// opens the quit dialog.
Button& BuildPanel(Transform& canvas, GameSettings& settings) {
    Image& panel =
        MakePanel(canvas, "SettingsPanel", {480, 520}, {1300, 0, 0}, Color::Rgba8(16, 34, 26, 245), 36);
    Label(panel.transform(), "Title", "table_settings"_key, 56, {440, 80}, {0, 190, 0},
          TextAnchor::MiddleCenter, kGold)
        .bold = true;
    Button& rate = MakeButton(panel.transform(), "RateUs", "table_rate_us"_key, {360, 100}, {0, 60, 0},
                              kBlueTop, kBlueBottom);
    OnClick(rate, [&settings] { settings.RateUs(); });
    Button& quit = MakeButton(panel.transform(), "Quit", "table_quit_table"_key, {360, 100}, {0, -70, 0},
                              kRedTop, kRedBottom);
    Button& close = MakeButton(panel.transform(), "Close", "table_close"_key, {360, 100}, {0, -190, 0},
                               kBlueTop, kBlueBottom);
    OnClick(close, [&settings] { settings.Toggle(); });
    auto& animator = panel.gameObject().AddComponent<Animator>();
    Transform* p = &panel.transform();
    // It rests below its control, which stays in sight to close it again.
    animator.AddTween("SlideIn", 0.3f, [p](float t) { p->setLocalPosition({1300 - 570 * t, 0, 0}); });
    animator.SetBool("SlideIn", GameSettings::slideIn);
    animator.useUnscaledTime = true; // it must move while the quit dialog pauses the table
    settings.animator = &animator;
    return quit;
}

// The quit dialog, opened by `quit`; its answers also close it.
void BuildQuitDialog(Transform& canvas, GameSettings& settings, Button& quit) {
    Image& dialog =
        Picture(canvas, "QuitDialog", {kCanvasWidth, kCanvasHeight}, {}, nullptr, Color::Rgba8(0, 0, 0, 170));
    Image& box = MakePanel(dialog.transform(), "Box", {1100, 480}, {}, Color::Rgba8(22, 40, 32, 245), 36);
    Label(box.transform(), "Title", "table_quit_title"_key, 60, {1000, 90}, {0, 150, 0},
          TextAnchor::MiddleCenter, kGold)
        .bold = true;
    settings.warningText = &Localized(
        Label(box.transform(), "Warning", "", 44, {1000, 150}, {0, 20, 0}, TextAnchor::MiddleCenter, kCream));
    Button& yes =
        MakeButton(box.transform(), "Yes", "table_yes"_key, {260, 100}, {-170, -150, 0}, kRedTop, kRedBottom);
    Button& no =
        MakeButton(box.transform(), "No", "table_no"_key, {260, 100}, {170, -150, 0}, kBlueTop, kBlueBottom);
    GameObject* dialogObject = &dialog.gameObject();
    settings.exit = dialogObject;
    OnClick(yes, [&settings, dialogObject] {
        dialogObject->SetActive(false);
        settings.DoConfirmQuitYes();
    });
    OnClick(no, [&settings, dialogObject] {
        dialogObject->SetActive(false);
        settings.DoConfirmQuitNo();
    });
    OnClick(quit, [&settings, dialogObject] {
        settings.Toggle();
        dialogObject->SetActive(true);
        settings.OnExitClick();
    });
}

} // namespace

void BuildGameSettings(Transform& canvas) {
    GameObject& holder = Node(canvas, "GameSettings", {0, 0});
    auto& settings = holder.AddComponent<GameSettings>();
    BuildControl(canvas, settings);
    Button& quit = BuildPanel(canvas, settings);
    BuildQuitDialog(canvas, settings, quit);
}

} // namespace scenes
