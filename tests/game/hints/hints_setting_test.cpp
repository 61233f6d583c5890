// The Hints switch of the menu's settings: off by default, stored as the player sets it.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/hints/HintsSetting.h"
#include "game/profile/UserPrefs.h"
#include "game/ui/SceneController.h"
#include "game/ui/Settings.h"
#include "tests/support/GameFixture.h"

namespace {

// Checks the hints preference from both ends: a value written to the store must show in
// hints::Enabled() and on the menu's switch, and a flip of the switch must reach the store.
class HintsSettingTest : public testing_support::GameTest {
protected:
    // The frames after the load let the scene start before its settings are looked up. The
    // reference belongs to that scene, so take a new one after each load.
    Settings& LoadMenu() {
        UserPrefs::Language("English");
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(2);
        return *engine::GameObject::Find("MenuSettings")->GetComponent<Settings>();
    }
};

TEST_F(HintsSettingTest, OffUntilStoredOnAndTheSwitchShowsTheStoredValue) {
    EXPECT_FALSE(hints::Enabled()) << "a fresh store";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(hints::kPrefKey)) << "reading stores nothing";
    struct Case {
        int stored;
        bool on;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{7, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetInt(hints::kPrefKey, c.stored);
        EXPECT_EQ(hints::Enabled(), c.on) << "out of range reads clamped to 0 or 1";
        // Loaded again for every value, so that the switch is set up from what is stored now.
        Settings& settings = LoadMenu();
        ASSERT_NE(settings.hintsToggle, nullptr);
        EXPECT_EQ(settings.hintsToggle->isOn(), c.on);
    }
}

TEST_F(HintsSettingTest, TheSwitchStoresWhatItShows) {
    Settings& settings = LoadMenu();
    EXPECT_FALSE(settings.hintsToggle->isOn());
    settings.hintsToggle->setIsOn(true);
    // The fallback of -5 is a value the switch does not store, so a missing key cannot pass for
    // off.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(hints::kPrefKey, -5), 1);
    EXPECT_TRUE(hints::Enabled());
    settings.hintsToggle->setIsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(hints::kPrefKey, -5), 0);
    EXPECT_FALSE(hints::Enabled());
}

} // namespace
