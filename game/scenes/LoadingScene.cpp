// The loading scene: the game's name over the chosen background, a filling bar, and the quit
// window the back key opens.
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/art/UiArt.h"
#include "game/localization/LocalizationManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Templates.h"
#include "game/scenes/Widgets.h"
#include "game/ui/Loading.h"
#include "game/ui/SceneController.h"
#include "game/ui/WindowManager.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

constexpr Vec2 kBar{960, 40};
constexpr Color kTrackTop = Color::Rgba8(14, 22, 18), kTrackBottom = Color::Rgba8(34, 46, 40);
constexpr Color kBarTop = Color::Rgba8(255, 222, 120), kBarBottom = Color::Rgba8(206, 146, 34);

void buildBackdrop(Transform& canvas) {
    Backdrop(canvas);
    // A darker band behind the name and the bar keeps them readable on every background.
    Picture(canvas, "Band", {kCanvasWidth, 620}, {0, -10, 0}, nullptr, Color::Rgba8(0, 0, 0, 110))
        .raycastTarget = false;
}

// The game's name is a name, the same in every language.
void buildTitle(Transform& canvas) {
    Label(canvas, "Title", "Velmora", 180, {1400, 220}, {0, 150, 0}, TextAnchor::MiddleCenter, kGold).bold =
        true;
    Label(canvas, "Subtitle", "menu_subtitle"_key, 56, {1000, 80}, {0, 20, 0}, TextAnchor::MiddleCenter,
          kCream);
}

// The gold shows as much of a full-length bar as the value covers, cut from the left, so its
// rounded left end keeps its shape at every value; the slider's own fill stays clear.
class BarFill : public Behaviour {
public:
    Slider* slider = nullptr;
    Image* gold = nullptr;

protected:
    void LateUpdate() override { gold->fillAmount = slider->normalizedValue(); }
};

// A gold fill on a dark rounded track, with a bright cap on its leading edge.
void buildBar(Transform& canvas) {
    Slider& slider = Slider::Create("ProgressBar", canvas, kBar, {kBar.y + 12, kBar.y + 12});
    slider.transform().setLocalPosition({0, -190, 0});
    slider.setInteractable(false);
    Image& track = *slider.GetComponent<Image>();
    track.sprite =
        UiArt::Panel(kBar, kBar.y / 2, kTrackTop, kTrackBottom, Color::Rgba8(242, 198, 84, 160), 3);
    track.color = Color::White();
    track.raycastTarget = false;

    Image& fill = *slider.fillRect->gameObject().GetComponent<Image>();
    fill.color = Color::Clear();
    fill.raycastTarget = false;
    Vec2 inner{kBar.x - 8, kBar.y - 8};
    Image& gold =
        Picture(slider.transform(), "Gold", inner, {}, UiArt::Panel(inner, inner.y / 2, kBarTop, kBarBottom));
    gold.raycastTarget = false;
    gold.fillAmount = 0;
    slider.handleRect->SetAsLastSibling(); // the cap over the gold
    auto& follow = gold.gameObject().AddComponent<BarFill>();
    follow.slider = &slider;
    follow.gold = &gold;

    Image& cap = *slider.handleRect->gameObject().GetComponent<Image>();
    cap.sprite = UiArt::Disc(kBar.y + 12, kCream, kGold, 4);
    cap.raycastTarget = false;
    // The disabled shade would dim the cap; the clear fill takes it instead.
    slider.targetGraphic = &fill;

    slider.gameObject().AddComponent<Loading>();
    Label(canvas, "Status", "loading_status"_key, 40, {900, 60}, {0, -260, 0}, TextAnchor::MiddleCenter,
          kCream);
}

// The quit window: a shade over the screen and a question; hidden until the back key.
void buildQuitWindow(Transform& canvas) {
    Image& shade =
        Picture(canvas, "QuitWindow", {kCanvasWidth, kCanvasHeight}, {}, nullptr, Color::Rgba8(0, 0, 0, 170));
    auto& group = shade.gameObject().AddComponent<CanvasGroup>();
    Image& box = MakePanel(shade.transform(), "Box", {1000, 440}, {}, Color::Rgba8(22, 40, 32, 245), 36);
    ShrinkToFit(Label(box.transform(), "Title", "loading_quit_title"_key, 60, {920, 90}, {0, 130, 0},
                      TextAnchor::MiddleCenter, kGold),
                40)
        .bold = true;
    ShrinkToFit(Label(box.transform(), "Body", "loading_quit_body"_key, 40, {900, 70}, {0, 30, 0},
                      TextAnchor::MiddleCenter, kCream),
                28);
    Button& yes = MakeButton(box.transform(), "Yes", "loading_yes"_key, {260, 104}, {-170, -120, 0}, kBlueTop,
                             kBlueBottom);
    yes.isDefault = true;
    Button& no = MakeButton(box.transform(), "No", "loading_no"_key, {260, 104}, {170, -120, 0},
                            Color::Rgba8(120, 130, 128), Color::Rgba8(70, 78, 76));

    auto& window = Node(canvas, "WindowManager", {0, 0}).AddComponent<WindowManager>();
    window.QuitCanvas = &group;
    OnClick(yes, [&window] { window.DoConfirmQuitYes(); });
    OnClick(no, [&window] { window.DoConfirmQuitNo(); });
}

} // namespace

void BuildLoading() {
    EnsureSceneController();
    templates::RegisterResources(); // the toasts' message box
    Transform& canvas = Canvas::Create("Canvas").transform();
    Node(canvas, "Localization", {0, 0}).AddComponent<LocalizationManager>();
    buildBackdrop(canvas);
    buildTitle(canvas);
    buildBar(canvas);
    buildQuitWindow(canvas);
}

} // namespace scenes
