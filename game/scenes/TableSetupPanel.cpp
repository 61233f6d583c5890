// The table set-up screen over the main menu: the quick-play target points of each mode on the
// left, a custom table's mode, points and stake on the right.
#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/art/UiArt.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/table/CustomeTable.h"

using namespace engine;
using namespace widgets;

namespace scenes {

namespace {

constexpr Color kArea = Color::Rgba8(10, 24, 18, 200);
constexpr Vec2 kAreaSize{720, 760};
constexpr int kStep = 50; // each press of a row's buttons

// Keeps a subscription to a control's event while its object is active, as OnClick does for a
// button, so a handler never outlives the screen.
class Binding : public Behaviour {
public:
    std::function<Subscription()> subscribe;

protected:
    void OnEnable() override { sub_ = subscribe(); }
    void OnDisable() override { sub_.reset(); }

private:
    Subscription sub_;
};

void WhenTurnedOn(Toggle& toggle, std::function<void()> action) {
    toggle.gameObject().AddComponent<Binding>().subscribe = [&toggle, action = std::move(action)] {
        return toggle.onValueChanged.Subscribe([action](bool on) {
            if (on) action();
        });
    };
}

void WhenMoved(Slider& slider, std::function<void()> action) {
    slider.gameObject().AddComponent<Binding>().subscribe = [&slider, action = std::move(action)] {
        return slider.onValueChanged.Subscribe([action](float) { action(); });
    };
}

Image& Area(Transform& panel, const std::string& name, TextKey heading, float x) {
    Image& area = MakePanel(panel, name, kAreaSize, {x, -50, 0}, kArea, 28);
    ShrinkToFit(Label(area.transform(), "Heading", heading, 50, {680, 70}, {0, 320, 0},
                      TextAnchor::MiddleCenter, kGold),
                32)
        .bold = true;
    return area;
}

// A step button's sign drawn as bars, the same in every font: a minus, and a plus when `plus`.
Button& StepButton(Transform& row, const std::string& name, bool plus, float x, Color top, Color bottom) {
    Button& button = MakeButton(row, name, "", {110, 104}, {x, 0, 0}, top, bottom);
    Transform& face = button.transform();
    Picture(face, "Bar", {44, 10}, {}, nullptr).raycastTarget = false;
    if (plus) Picture(face, "Upright", {10, 44}, {}, nullptr).raycastTarget = false;
    return button;
}

// The modes as the screen names its objects, and their names as shown.
struct Mode {
    const char* name;
    TextKey caption;
};
constexpr Mode kModes[] = {{"Classic", "menu_mode_classic"_key},
                           {"Straight", "menu_mode_straight"_key},
                           {"Oklahoma", "menu_mode_oklahoma"_key}};

// One mode's row: its name, minus, the remembered points and plus.
Text& PointsRow(Transform& area, const Mode& mode, float y, std::function<void(int)> step) {
    GameObject& row = Node(area, std::string(mode.name) + "Row", {680, 110}, {0, y, 0});
    ShrinkToFit(Label(row.transform(), "Mode", mode.caption, 46, {236, 100}, {-222, 0, 0},
                      TextAnchor::MiddleLeft, kCream),
                28);
    Button& minus = StepButton(row.transform(), "Minus", false, -30, kRedTop, kRedBottom);
    // Set as the screen starts; the number stays out of the translation.
    Text& points = ShrinkToFit(Localized(Label(row.transform(), "Points", "", 46, {180, 100}, {130, 0, 0},
                                               TextAnchor::MiddleCenter, Color::White())),
                               28);
    points.bold = true;
    Button& plus = StepButton(row.transform(), "Plus", true, 285, kGreenTop, kGreenBottom);
    OnClick(minus, [step] { step(-kStep); });
    OnClick(plus, [step] { step(kStep); });
    return points;
}

void BuildQuickPlayTargets(Transform& panel, CustomeTable& table) {
    Image& area = Area(panel, "QuickPlayTargets", "setup_targets_title"_key, -390);
    ShrinkToFit(Label(area.transform(), "Hint", "setup_targets_hint"_key, 32, {660, 50}, {0, 255, 0},
                      TextAnchor::MiddleCenter, kCream),
                22);
    Transform& t = area.transform();
    table.twoPlayerPointText =
        &PointsRow(t, kModes[0], 120, [&table](int v) { table.IncrTwoPlayerPoints(v); });
    table.threePlayerPointText =
        &PointsRow(t, kModes[1], -40, [&table](int v) { table.IncrThreePlayerPoints(v); });
    table.fourPlayerPointText =
        &PointsRow(t, kModes[2], -200, [&table](int v) { table.IncrFourPlayerPoints(v); });
}

// A mode choice: a dark plate, a gold plate shown while on, the mode's name over both.
Toggle& ModeToggle(Transform& row, ToggleGroup& group, const Mode& mode, float x) {
    constexpr Vec2 size{216, 104};
    Image& plate = Picture(row, std::string(mode.name) + "Mode", size, {x, 0, 0},
                           UiArt::Panel(size, 28, Color::Rgba8(48, 70, 60), Color::Rgba8(28, 44, 36),
                                        Color::Rgba8(255, 255, 255, 70), 3));
    Image& on =
        Picture(plate.transform(), "On", size, {},
                UiArt::Panel(size, 28, Color::Rgba8(250, 206, 90), Color::Rgba8(200, 140, 30), kCream, 3));
    on.raycastTarget = false;
    ShrinkToFit(Label(plate.transform(), "Caption", mode.caption, 36, {size.x - 24, size.y}, {},
                      TextAnchor::MiddleCenter, Color::White()),
                22)
        .bold = true;
    Toggle& toggle = plate.gameObject().AddComponent<Toggle>();
    toggle.graphic = &on.gameObject();
    toggle.setGroup(&group);
    return toggle;
}

Slider& StyledSlider(Transform& area, const std::string& name, float y) {
    Slider& slider = Slider::Create(name, area, {600, 44}, {64, 64});
    slider.transform().setLocalPosition({0, y, 0});
    slider.GetComponent<Image>()->color = Color::Rgba8(34, 52, 44);
    slider.fillRect->gameObject().GetComponent<Image>()->color = kGold;
    Image& handle = *slider.handleRect->gameObject().GetComponent<Image>();
    handle.sprite = UiArt::Disc(64, kCream, Color::Rgba8(200, 140, 30), 5);
    return slider;
}

void BuildCreateTable(Transform& panel, CustomeTable& table) {
    Image& area = Area(panel, "CreateTable", "setup_create_title"_key, 390);
    Transform& t = area.transform();

    GameObject& modes = Node(t, "Modes", {680, 104}, {0, 200, 0});
    auto& group = modes.AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = ModeToggle(modes.transform(), group, kModes[i], -226.0f + 226 * i);
        WhenTurnedOn(toggle, [&table, i] { table.OnToggleGameMode(i + 1); });
        table.modeToggles[size_t(i)] = &toggle;
    }

    table.betPointsText = &ShrinkToFit(
        Localized(Label(t, "BetPoints", "", 44, {640, 60}, {0, 100, 0}, TextAnchor::MiddleCenter, kCream)),
        28);
    // Not whole numbers: the handler cuts and snaps what the pointer leaves.
    Slider& points = StyledSlider(t, "PointSlider", 35);
    points.minValue = 0;
    points.maxValue = 250;
    table.betPointSlider = &points;
    WhenMoved(points, [&table] { table.OnPointSliderChange(); });

    table.betCoinText = &ShrinkToFit(
        Localized(Label(t, "BetCoins", "", 44, {640, 60}, {0, -55, 0}, TextAnchor::MiddleCenter, kCream)),
        28);
    Slider& coins = StyledSlider(t, "CoinSlider", -120);
    coins.minValue = 1000;
    coins.maxValue = 500000000;
    coins.SetValueWithoutNotify(1000);
    table.betCoinSlider = &coins;
    WhenMoved(coins, [&table] { table.OnCoinSliderChange(); });

    Button& create =
        MakeButton(t, "Create", "setup_create"_key, {320, 110}, {0, -275, 0}, kGreenTop, kGreenBottom, 52);
    create.isDefault = true;
    OnClick(create, [&table] { table.OnCreate(); });
}

} // namespace

GameObject& BuildTableSetup(Transform& canvas) {
    // The shade takes every press, so nothing behind the screen can be reached while it is open.
    Image& shade =
        Picture(canvas, "TableSetup", {kCanvasWidth, kCanvasHeight}, {}, nullptr, Color::Rgba8(0, 0, 0, 170));
    GameObject& screen = shade.gameObject();
    auto& table = screen.AddComponent<CustomeTable>();

    Image& panel =
        MakePanel(shade.transform(), "Panel", {1580, 960}, {0, 0, 0}, Color::Rgba8(16, 34, 26, 245), 40);
    ShrinkToFit(Label(panel.transform(), "Title", "menu_custom_table"_key, 64, {900, 90}, {0, 410, 0},
                      TextAnchor::MiddleCenter, kGold),
                40)
        .bold = true;
    Button& close = MakeButton(panel.transform(), "Close", "menu_close"_key, {220, 104}, {640, 410, 0},
                               kBlueTop, kBlueBottom);
    OnClick(close, [&screen] { screen.SetActive(false); });

    BuildQuickPlayTargets(panel.transform(), table);
    BuildCreateTable(panel.transform(), table);

    screen.SetActive(false);
    return screen;
}

} // namespace scenes
