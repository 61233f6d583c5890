/*
 * Builds two panels that work on one Settings component: the menu's sliding settings panel and the
 * full-screen choice of language. BuildMenuSettings creates the component, gives it the switches
 * and buttons it has to keep up to date, and sends their taps back to it. BuildLanguagePanel takes
 * that same component, so a language picked in either place goes through setFonts. It must
 * therefore be called second, with what the first returned. Both share LanguageButton, which keeps
 * each language readable in its own script.
 */
#include "game/scenes/MenuSettingsPanel.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/art/UiArt.h"
#include "game/localization/LocalizedText.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {

namespace {

constexpr Vec2 kPanel{560, 1010};
// The canvas reaches 960 to each side of its centre. Shown, the panel is centred at 960 - 280 -
// 150 = 530 and ends at 810, clear of the settings button, which starts at 820. Hidden, it is
// centred at 1260 and starts at 980, 20 beyond the screen's edge.
constexpr float kShownX = 960 - kPanel.x / 2 - 150, kHiddenX = 960 + kPanel.x / 2 + 20;
constexpr Vec2 kSwitch{150, 72};

// A button captioned with a language's name in its own script and font, whatever is stored.
Button& LanguageButton(Transform& parent, Enums::Language language, Vec2 size, Vec3 at) {
    // The language's number picks from this array and from the fonts below, so both must keep the
    // order of Enums::Language: English 0, Hindi 1, Gujarati 2.
    const char* names[] = {"English", "Hindi", "Gujarati"};
    Button& button =
        MakeButton(parent, names[int(language)], LocalizationManager::GetStringIn("language_name", language),
                   size, at, kBlueTop, kBlueBottom);
    // The caption is found by the name of its object, so this has to match the name MakeButton
    // gives it.
    auto& caption = button.transform().Find("Caption")->gameObject();
    auto& fonts = caption.AddComponent<LocalizedTextEdited>();
    const char* families[] = {LocalizationManager::kFontEnglish, LocalizationManager::kFontHindi,
                              LocalizationManager::kFontGujarati};
    // Every slot gets the same font, so the caption's script keeps a font that can draw it when
    // the game's language changes.
    fonts.customeFonts.fill(families[int(language)]);
    return button;
}

// An on/off switch: a grey track with the knob at the left, and over it, while on, a green
// track with the knob at the right.
Toggle& Switch(Transform& parent, Vec3 at, const char* name = "Sound") {
    // Half the height, 36, rounds the ends fully and also places the knobs: 75 - 36 puts them at
    // 39 to either side. A knob 62 across then keeps 5 from the edge all round.
    const float r = kSwitch.y / 2;
    Image& off = Picture(parent, name, kSwitch, at,
                         UiArt::Panel(kSwitch, r, Color::Rgba8(120, 124, 130), Color::Rgba8(80, 84, 90)));
    Picture(off.transform(), "Knob", {kSwitch.y - 10, kSwitch.y - 10}, {-kSwitch.x / 2 + r, 0, 0},
            UiArt::Disc(kSwitch.y - 10, kCream, kCream, 0))
        .raycastTarget = false;
    Image& on =
        Picture(off.transform(), "On", kSwitch, {}, UiArt::Panel(kSwitch, r, kGreenTop, kGreenBottom));
    // The green track covers the whole switch while on. It lets taps through to the grey one,
    // which holds the Toggle; otherwise a switch that is on could catch the tap itself.
    on.raycastTarget = false;
    Picture(on.transform(), "Knob", {kSwitch.y - 10, kSwitch.y - 10}, {kSwitch.x / 2 - r, 0, 0},
            UiArt::Disc(kSwitch.y - 10, kCream, kCream, 0))
        .raycastTarget = false;
    Toggle& toggle = off.gameObject().AddComponent<Toggle>();
    // The toggle is given the whole green object, so track and knob appear and vanish together
    // over the grey pair, which is never hidden.
    toggle.graphic = &on.gameObject();
    return toggle;
}

// The game speed: its label, and under it a button for each speed, the stored one not pressable.
void SpeedRow(Transform& p, Settings& settings, float y) {
    Label(p, "SpeedLabel", "settings_speed"_key, 44, {480, 70}, {0, y, 0}, TextAnchor::MiddleCenter, kCream);
    const TextKey names[] = {"settings_speed_normal"_key, "settings_speed_fast"_key,
                             "settings_speed_fastest"_key};
    const char* objects[] = {"SpeedNormal", "SpeedFast", "SpeedFastest"};
    for (int i = 0; i < 3; ++i) {
        // The centres are -170, 0 and 170, and a width of 160 leaves gaps of 10. The row is 80
        // below its label, so a label at 175 puts the buttons at 95.
        Button& b = MakeButton(p, objects[i], names[i], {160, 76}, {-170.0f + 170 * i, y - 80, 0}, kBlueTop,
                               kBlueBottom);
        // The place in speedBtn and the number given to setSpeed are the same index, so Settings
        // can match a speed to its button.
        settings.speedBtn[size_t(i)] = &b;
        OnClick(b, [&settings, i] { settings.setSpeed(i); });
    }
}

} // namespace

// The shade, the settings button and the panel are made in that order, so the button is drawn over
// the shade and can still be tapped to close an open panel.
Settings& BuildMenuSettings(Transform& canvas) {
    // The shade closes the panel on a tap beside it; it shows while the panel is in.
    Image& shade = Picture(canvas, "MenuSettingsShade", {kCanvasWidth, kCanvasHeight}, {}, nullptr,
                           Color::Rgba8(0, 0, 0, 120));
    GameObject* shadeObject = &shade.gameObject();
    shadeObject->SetActive(false);

    Image& control =
        Picture(canvas, "MenuSettingsButton", {120, 120}, {880, 330, 0},
                UiArt::Panel({120, 120}, 60, Color::Rgba8(40, 70, 56), Color::Rgba8(20, 40, 30), kGold, 4));
    // The same control as the table's settings.
    Label(control.transform(), "Icon", "\u2630", 60, {120, 120}, {}, TextAnchor::MiddleCenter, kCream);

    Image& panel =
        MakePanel(canvas, "MenuSettings", kPanel, {kHiddenX, 0, 0}, Color::Rgba8(16, 34, 26, 248), 36);
    Transform& p = panel.transform();
    auto& settings = panel.gameObject().AddComponent<Settings>();
    Label(p, "Title", "settings_title"_key, 60, {500, 90}, {0, 440, 0}, TextAnchor::MiddleCenter, kGold)
        .bold = true;

    Label(p, "SoundLabel", "settings_sound"_key, 44, {300, 80}, {-90, 345, 0}, TextAnchor::MiddleLeft,
          kCream);
    settings.audioToggle = &Switch(p, {160, 345, 0});
    ShrinkToFit(Label(p, "HintsLabel", "settings_hints"_key, 44, {300, 80}, {-90, 260, 0},
                      TextAnchor::MiddleLeft, kCream),
                28);
    settings.hintsToggle = &Switch(p, {160, 260, 0}, "Hints");

    SpeedRow(p, settings, 175);

    Label(p, "LanguageLabel", "settings_language"_key, 44, {480, 80}, {0, 0, 0}, TextAnchor::MiddleCenter,
          kCream);
    for (int i = 0; i < 3; ++i) {
        // The buttons stand at -90, -198 and -306; 90 high, they leave gaps of 18, and the last
        // ends at -351, above the close button's top at -372.
        Button& b = LanguageButton(p, Enums::Language(i), {400, 90}, {0, -90.0f - 108 * i, 0});
        settings.languageBtn[size_t(i)] = &b;
        // setFonts counts the languages from 1, while the enum and languageBtn count from 0, hence
        // the added one.
        OnClick(b, [&settings, i] { settings.setFonts(i + 1); });
    }

    auto& animator = panel.gameObject().AddComponent<Animator>();
    Transform* moved = &p;
    // t runs between hidden and shown: 0 gives 1260, a half gives 895 and 1 gives 530. The same
    // formula serves both ways.
    animator.AddTween(Settings::SlideIn, 0.3f, [moved](float t) {
        moved->setLocalPosition({kHiddenX + (kShownX - kHiddenX) * t, 0, 0});
    });
    // The slide follows real time, so it still moves if the game's time is slowed or stopped.
    animator.useUnscaledTime = true;
    settings.animator = &animator;

    // Every way of opening or closing goes through this one function, so the shade and the panel
    // cannot get out of step. Each handler keeps its own copy of it.
    auto open = [&settings, shadeObject](bool state) {
        shadeObject->SetActive(state);
        settings.TogglePanel(state);
    };
    // The button asks the animator which way the panel last went and does the opposite, so no
    // second flag has to be kept.
    OnClick(control.gameObject().AddComponent<Button>(),
            [open, &animator] { open(!animator.GetBool(Settings::SlideIn)); });
    OnClick(shade.gameObject().AddComponent<Button>(), [open] { open(false); });
    Button& close =
        MakeButton(p, "SettingsClose", "settings_close"_key, {300, 96}, {0, -420, 0}, kRedTop, kRedBottom);
    OnClick(close, [open] { open(false); });
    return settings;
}

// The shade has no button here, unlike the settings panel's, so a tap beside the box does not
// close it; picking a language does.
GameObject& BuildLanguagePanel(Transform& canvas, Settings& settings) {
    Image& shade = Picture(canvas, "LanguagePanel", {kCanvasWidth, kCanvasHeight}, {}, nullptr,
                           Color::Rgba8(0, 0, 0, 200));
    GameObject& root = shade.gameObject();
    Image& panel = MakePanel(root.transform(), "Panel", {1000, 760}, {}, Color::Rgba8(16, 34, 26, 250), 36);
    Transform& p = panel.transform();
    // Before a choice the player may read any of the three: the title is written in each.
    for (int i = 0; i < 3; ++i) {
        auto language = Enums::Language(i);
        // The three titles stand at 290, 210 and 130, the first larger and bold.
        Text& title = Label(p, "Title" + std::to_string(i),
                            LocalizationManager::GetStringIn("language_choose", language), i == 0 ? 56 : 48,
                            {900, 80}, {0, 290.0f - 80 * i, 0}, TextAnchor::MiddleCenter, kGold);
        title.bold = i == 0;
        const char* families[] = {LocalizationManager::kFontEnglish, LocalizationManager::kFontHindi,
                                  LocalizationManager::kFontGujarati};
        title.gameObject().AddComponent<LocalizedTextEdited>().customeFonts.fill(families[i]);
    }
    for (int i = 0; i < 3; ++i) {
        Button& b = LanguageButton(p, Enums::Language(i), {460, 110}, {0, -10.0f - 130 * i, 0});
        // The helper names its object after the language, so the prefix, as in "ChooseEnglish",
        // tells these buttons from those in the settings panel.
        b.gameObject().setName("Choose" + b.gameObject().name());
        GameObject* panelObject = &root;
        OnClick(b, [&settings, panelObject, i] {
            panelObject->SetActive(false);
            settings.setFonts(i + 1);
        });
    }
    // The panel is returned switched off; showing it is left to whoever holds the returned object.
    root.SetActive(false);
    return root;
}

} // namespace scenes
