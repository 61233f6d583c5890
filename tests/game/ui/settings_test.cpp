// The main menu's settings: the sound switch as stored, the language buttons, a change of
// language reloading the menu in it, the first launch's language panel, and the sound icon.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Widgets.h"
#include "game/ui/SceneController.h"
#include "game/ui/Settings.h"
#include "game/ui/SoundManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// Checks that the menu's settings panel and the stored preferences agree in both directions: what
// is stored decides how the controls look when the menu loads, and using a control stores its
// value. Each test writes preferences, loads the menu and reads the panel. A change of language
// loads the menu again, so the helpers look objects up afresh on each call, and a Settings
// reference taken before such a change must not be used afterwards except to compare its address.
class SettingsTest : public testing_support::GameTest {
protected:
    Settings& LoadMenu() {
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(2);
        return Current();
    }
    static Settings& Current() {
        GameObject* panel = GameObject::Find("MenuSettings");
        // Throwing makes the test fail with a message, where a plain dereference would crash the
        // whole run.
        if (!panel || !panel->GetComponent<Settings>()) throw std::runtime_error("no settings panel");
        return *panel->GetComponent<Settings>();
    }
    // The list follows the button order English, Hindi, Gujarati. The language in use is the one
    // whose button cannot be pressed.
    static std::vector<bool> Usable(const Settings& s) {
        std::vector<bool> out;
        for (auto* b : s.languageBtn)
            out.push_back(b->interactable());
        return out;
    }
    static engine::Text& Title() {
        return *GameObject::Find("MenuSettings")
                    ->transform()
                    .Find("Title")
                    ->gameObject()
                    .GetComponent<engine::Text>();
    }
    static GameObject& LanguagePanel() {
        return GameObject::Find("Canvas")->transform().Find("LanguagePanel")->gameObject();
    }
};

TEST_F(SettingsTest, TheStoredSoundReadsOnUnlessZeroAndIsWrittenBackAsOneOrZero) {
    struct Case {
        int stored, written;
        bool on;
    };
    // Any value but 0 reads as on, negative ones included, and loading the menu tidies the store:
    // 5 and -3 are both written back as 1.
    for (Case c : {Case{5, 1, true}, Case{1, 1, true}, Case{-3, 1, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.stored);
        UserPrefs::Language("English");
        UserPrefs::Sound(c.stored);
        Settings& settings = LoadMenu();
        EXPECT_EQ(UserPrefs::Sound(), c.written);
        EXPECT_EQ(SoundManager::soundStatus, c.on);
        EXPECT_EQ(settings.audioToggle->isOn(), c.on);
    }
}

TEST_F(SettingsTest, TheSwitchStoresWhatItShows) {
    UserPrefs::Language("English");
    UserPrefs::Sound(1);
    Settings& settings = LoadMenu();
    // Starts from on, so both calls are real changes of the switch and each must reach the store
    // and the sound manager.
    settings.audioToggle->setIsOn(false);
    EXPECT_EQ(UserPrefs::Sound(), 0);
    EXPECT_FALSE(SoundManager::soundStatus);
    settings.audioToggle->setIsOn(true);
    EXPECT_EQ(UserPrefs::Sound(), 1);
    EXPECT_TRUE(SoundManager::soundStatus);
}

TEST_F(SettingsTest, ChoosingHindiStoresItDisablesOnlyItsButtonAndReloadsTheMenuInHindi) {
    UserPrefs::Language("English");
    Settings& settings = LoadMenu();
    EXPECT_EQ(Usable(settings), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Title().text, "Settings");
    EXPECT_FALSE(LanguagePanel().activeSelf()) << "a language is stored";

    // setFonts counts its buttons from 1, so 2 is Hindi, while the list of usable buttons counts
    // from 0 and shows Hindi at index 1.
    settings.setFonts(2);
    EXPECT_EQ(UserPrefs::Language(), "Hindi");
    Frames(3);
    Settings& reloaded = Current();
    // Only the two addresses are compared, as the old panel went away with its scene.
    EXPECT_NE(&reloaded, &settings) << "the menu was loaded again";
    EXPECT_EQ(Usable(reloaded), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Title().text, "सेटिंग्स");
    EXPECT_EQ(Title().fontSize, 72) << "60, and 12 more in Hindi";

    struct Case {
        int button;
        const char* stored;
    };
    // 0 and 7 belong to no language button, and English is what is stored after them.
    for (Case c : {Case{3, "Gujarati"}, Case{1, "English"}, Case{0, "English"}, Case{7, "English"}}) {
        // The panel is fetched in every round because the round before loaded the menu again.
        Current().setFonts(c.button);
        EXPECT_EQ(UserPrefs::Language(), c.stored) << c.button;
        Frames(3);
    }
}

TEST_F(SettingsTest, WithoutAStoredLanguageThePanelAsksAndEveryButtonIsUsable) {
    // Neither value names a language the menu has, so no button is disabled and the texts fall
    // back to English. Only the empty one opens the panel: French still counts as a stored choice.
    for (const char* stored : {"", "French"}) {
        SCOPED_TRACE(stored);
        UserPrefs::Language(stored);
        Settings& settings = LoadMenu();
        EXPECT_EQ(Usable(settings), (std::vector<bool>{true, true, true}));
        EXPECT_EQ(LanguagePanel().activeSelf(), *stored == 0) << "asked only while none is stored";
        EXPECT_EQ(Title().text, "Settings") << "read as English";
    }
    UserPrefs::Language("");
    LoadMenu();
    auto* choose =
        LanguagePanel().transform().Find("Panel/ChooseGujarati")->gameObject().GetComponent<engine::Button>();
    // Invoking the click event runs the same handlers as a press. It stores the language and
    // reloads the menu, which then finds a choice and keeps the panel closed.
    choose->onClick.Invoke();
    EXPECT_EQ(UserPrefs::Language(), "Gujarati");
    Frames(3);
    EXPECT_FALSE(LanguagePanel().activeSelf());
    EXPECT_EQ(Title().text, "સેટિંગ્સ");
}

TEST_F(SettingsTest, TheSoundIconShowsTheStoredSwitchFromTheStart) {
    // The flag is static and survives a scene change. It is set against the stored 0 on purpose,
    // so the icon is right only if the manager reads the store as it starts.
    SoundManager::soundStatus = true; // as the last scene left it
    UserPrefs::Sound(0);
    auto on = std::make_shared<engine::Sprite>(), off = std::make_shared<engine::Sprite>();
    engine::Image* icon = nullptr;
    LoadScene([&] {
        engine::Transform& canvas = engine::Canvas::Create("Canvas").transform();
        icon = &widgets::Picture(canvas, "Volume", {100, 100}, {}, nullptr);
        GameObject& holder = widgets::Node(canvas, "Sounds", {0, 0});
        auto& manager = holder.AddComponent<SoundManager>();
        manager.volumeImage = icon;
        // The sprites are indexed by the switch: 0 for off, 1 for on. They are two separate
        // objects because the check compares pointers.
        manager.volumeSprite[0] = off;
        manager.volumeSprite[1] = on;
    });
    EXPECT_EQ(icon->sprite, off);
    EXPECT_FALSE(SoundManager::soundStatus);
}

} // namespace

namespace {

// The game speed's buttons: the stored speed's is the one not pressable, anything else stored
// reads as normal, and a press stores its speed.
TEST_F(SettingsTest, TheSpeedButtonsShowAndStoreTheGameSpeed) {
    struct Case {
        const char* stored;
        std::vector<bool> usable; // normal, fast, fastest
    };
    // The stored text must match exactly: Fastest with a capital letter is not known and reads as
    // normal, like the empty one.
    for (Case c : {Case{"", {false, true, true}}, Case{"fast", {true, false, true}},
                   Case{"fastest", {true, true, false}}, Case{"Fastest", {false, true, true}}}) {
        SCOPED_TRACE(c.stored);
        UserPrefs::Language("English");
        UserPrefs::GameSpeed(c.stored);
        Settings& settings = LoadMenu();
        std::vector<bool> usable;
        for (auto* b : settings.speedBtn)
            usable.push_back(b->interactable());
        EXPECT_EQ(usable, c.usable);
    }
    // The last case left a value that reads as normal, so pressing fastest first makes each of the
    // three presses a real change.
    Settings& settings = LoadMenu();
    for (auto [button, stored] : {std::pair{2, "fastest"}, {0, "normal"}, {1, "fast"}}) {
        // These buttons count from 0, unlike setFonts. No frame runs between the press and the
        // checks, so the handler itself must store the speed and disable the button.
        settings.speedBtn[size_t(button)]->onClick.Invoke();
        EXPECT_EQ(UserPrefs::GameSpeed(), stored);
        EXPECT_FALSE(settings.speedBtn[size_t(button)]->interactable());
    }
}

} // namespace
