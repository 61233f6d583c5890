// The table set-up screen over a stand-in main menu: the remembered quick-play points, the
// custom table's mode, points and stake, and creating the table.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Scenes.h"
#include "game/table/BoardManager.h"
#include "game/table/CustomeTable.h"
#include "game/table/Dealer.h"
#include "game/ui/MenuBehavior.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using Mode = Enums::GameMode;

// Drives the table set-up screen inside a loaded scene, by real clicks on its objects or by moving
// its sliders directly. BuildMenu loads the scene with the screen closed and fills the pointers
// the other helpers follow, so it has to run first; Open then activates the screen. Balances,
// stored points and the mode are written before Open, because opening is when the screen reads
// them. Results are checked in the labels, in the component's fields, and in the statics and
// preferences that outlast the scene.
class CustomeTableTest : public testing_support::GameTest {
protected:
    // The menu scene "Menu": a MenuBehavior with its notice (hidden), and the screen, closed.
    void BuildMenu(bool withMenu = true) {
        // A test may call this repeatedly: each load replaces the scene, and screen and table are
        // pointed at the new objects. Pointers or references kept from an earlier call must not be
        // used afterwards.
        LoadScene(
            [this, withMenu] {
                Transform& canvas = engine::Canvas::Create("Canvas").transform();
                if (withMenu) {
                    GameObject& menu = GameObject::Create("Menu", &canvas);
                    GameObject& box = GameObject::Create("Notice", &canvas);
                    box.SetActive(false);
                    // The menu and the fixture share one notice object, so a test sees the popup
                    // exactly as the menu switches it.
                    menu.AddComponent<MenuBehavior>().notice = &box;
                    notice = &box;
                }
                screen = &scenes::BuildTableSetup(canvas);
            },
            "Menu");
        table = screen->GetComponent<CustomeTable>();
    }
    void Open() {
        screen->SetActive(true);
        Frames(1);
    }
    // Paths are relative to the screen's root. A missing object throws with its path, so a renamed
    // or moved child is reported by name instead of ending in a null dereference.
    Transform& At(const std::string& path) const {
        Transform* t = screen->transform().Find(path);
        if (!t) throw std::logic_error("no " + path);
        return *t;
    }
    // Goes through the app's pointer input at the object's position rather than calling a handler,
    // so the wiring of the button is tested too. The frame afterwards lets the click take effect
    // before the caller checks anything.
    void Press(const std::string& path) {
        engine::Vec3 p = At(path).position();
        app->Click({p.x, p.y});
        Frames(1);
    }
    std::string Shown(const std::string& path) const {
        return At(path).gameObject().GetComponent<engine::Text>()->text;
    }
    // Within the fixture the bare name Slider means this method, so the type has to be written
    // engine::Slider. The lookup is done afresh on each call and therefore finds the slider of the
    // latest screen.
    engine::Slider& Slider(const std::string& name) const {
        return *At("Panel/CreateTable/" + name).gameObject().GetComponent<engine::Slider>();
    }
    engine::Toggle& ModeToggle(const std::string& mode) const {
        return *At("Panel/CreateTable/Modes/" + mode + "Mode").gameObject().GetComponent<engine::Toggle>();
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    GameObject* screen = nullptr;
    GameObject* notice = nullptr;
    CustomeTable* table = nullptr;
};

// The order must match the numeric values of Mode, since the tests index this array with
// int(c.mode) and line it up with arrays of statics and preferences.
const char* const kModes[] = {"Classic", "Straight", "Oklahoma"};

TEST_F(CustomeTableTest, AFreshInstallShowsTenForEveryModeAndTheSmallestTable) {
    BuildMenu();
    EXPECT_FALSE(screen->activeSelf()) << "made closed";
    Open();
    for (const char* mode : kModes)
        EXPECT_EQ(Shown(std::string("Panel/QuickPlayTargets/") + mode + "Row/Points"), "10* pt") << mode;
    EXPECT_EQ(Shown("Panel/CreateTable/BetPoints"), "Bet Point : 10");
    EXPECT_EQ(Shown("Panel/CreateTable/BetCoins"), "Bet Coins : 1000");
    // The fields are checked as well as the labels, because creating a table takes numbers and a
    // correct text could hide a wrong value.
    EXPECT_EQ(table->betPoints, 10);
    EXPECT_EQ(table->betCoins, 1000);
    EXPECT_EQ(CustomeTable::twoPlayerPoints, 10);
    EXPECT_EQ(CustomeTable::threePlayerPoints, 10);
    EXPECT_EQ(CustomeTable::fourPlayerPoints, 10);
}

TEST_F(CustomeTableTest, TheRowButtonsStepTheRememberedPointsAndStoreThem) {
    struct Case {
        Mode mode;
        int stored; // in the preference before the screen opens; 0: never set
        const char* button;
        int want;
    } cases[] = {
        {Mode::Classic, 0, "Plus", 50}, // the first step from 10 lands on the step
        {Mode::Classic, 10, "Plus", 50},    {Mode::Straight, 250, "Plus", 250}, // the top stays
        {Mode::Oklahoma, 10, "Minus", 10},                                      // the bottom stays
        {Mode::Oklahoma, 50, "Minus", 10}, // 50 is 40 above 10, and 10 is the floor
        {Mode::Straight, 100, "Plus", 150}, {Mode::Classic, 200, "Minus", 150},
        {Mode::Straight, 230, "Plus", 250}, // a stored value off the steps is clamped at the top
    };
    for (const Case& c : cases) {
        const std::string mode = kModes[int(c.mode)];
        SCOPED_TRACE(mode + " from " + std::to_string(c.stored) + " " + c.button);
        // All three preferences are cleared so that a value stored by the previous case cannot
        // show up in a row this case expects to be at its default.
        UserPrefs::ClassicPoints(0);
        UserPrefs::StraightPoints(0);
        UserPrefs::OklahomaPoints(0);
        if (c.mode == Mode::Classic) UserPrefs::ClassicPoints(c.stored);
        if (c.mode == Mode::Straight) UserPrefs::StraightPoints(c.stored);
        if (c.mode == Mode::Oklahoma) UserPrefs::OklahomaPoints(c.stored);
        BuildMenu();
        Open();
        Press("Panel/QuickPlayTargets/" + mode + "Row/" + c.button);

        EXPECT_EQ(Shown("Panel/QuickPlayTargets/" + mode + "Row/Points"), std::to_string(c.want) + "* pt");
        // Whatever their names say about player counts, these statics hold the targets of Classic,
        // Straight and Oklahoma, in the order of kModes.
        const int kept[] = {CustomeTable::twoPlayerPoints, CustomeTable::threePlayerPoints,
                            CustomeTable::fourPlayerPoints};
        const int stored[] = {UserPrefs::ClassicPoints(), UserPrefs::StraightPoints(),
                              UserPrefs::OklahomaPoints()};
        for (int m = 0; m < 3; ++m) {
            // The two rows that were not pressed must read 10, though 0 was written for them
            // above. For Straight from 100 with Plus, both arrays should be {10, 150, 10}.
            int want = m == int(c.mode) ? c.want : 10;
            EXPECT_EQ(kept[m], want) << kModes[m] << "'s static";
            EXPECT_EQ(stored[m], want) << kModes[m] << "'s preference";
        }
    }
}

TEST_F(CustomeTableTest, StepsFromTenWalkTheWholeRange) {
    struct Case {
        int from, value, want;
    } cases[] = {
        {10, 50, 50},  {50, 50, 100}, {200, 50, 250}, {250, 50, 250}, {250, -50, 200}, {50, -50, 10},
        {10, -50, 10}, {10, 20, 20},  {20, 20, 40},   {10, 5, 10},    {100, -500, 10}, {10, 1000, 250},
    };
    // The results fit a rule that counts a start of 10 as 0 and then holds the sum within 10 to
    // 250. So 10 by 50 gives 50 and not 60, 10 by 5 gives 5, which is lifted to 10, and 10 by 1000
    // is held at 250.
    for (const Case& c : cases)
        EXPECT_EQ(CustomeTable::SteppedPoints(c.from, c.value), c.want) << c.from << " by " << c.value;
}

TEST_F(CustomeTableTest, ThePointsSliderSnapsToTheTargets) {
    BuildMenu();
    Open();
    engine::Slider& slider = Slider("PointSlider");
    // The track starts at 0 although the lowest target is 10, so the part below 50 settles on 10.
    EXPECT_FLOAT_EQ(slider.minValue, 0);
    EXPECT_FLOAT_EQ(slider.maxValue, 250);
    EXPECT_FALSE(slider.wholeNumbers);
    struct Case {
        float value;
        int want;
    } cases[] = {
        // One after another, each a change from where the last left the slider.
        {149.9f, 100}, {0, 10},       {260, 250}, {49.9f, 10}, {250, 250},
        {50, 50},      {199.5f, 150}, {99, 50},   {200, 200},  {249.99f, 200},
    };
    for (const Case& c : cases) {
        // Values are cut down to a multiple of 50, not rounded to the nearest: 149.9 gives 100 and
        // 249.99 gives 200. 49.9 is cut to 0 and lifted to 10, while 260 is first limited by the
        // slider's own maximum.
        slider.setValue(c.value);
        EXPECT_EQ(table->betPoints, c.want) << c.value;
        // The snapped number is also put back into the slider, so the handle, the field and the
        // label agree after a move.
        EXPECT_FLOAT_EQ(slider.value(), float(c.want)) << c.value;
        EXPECT_EQ(Shown("Panel/CreateTable/BetPoints"), "Bet Point : " + std::to_string(c.want)) << c.value;
    }

    // From the pointer: three fifths along the 600-unit track reads 150.
    Frames(1);
    // The position is taken as the middle of the track, so subtracting 300 gives its left end, and
    // 360 / 600 * 250 = 150. That is exactly on a target, where a slightly smaller reading would
    // be cut to 100.
    engine::Vec3 centre = slider.transform().position();
    app->Click({centre.x - 300 + 360, centre.y});
    Frames(1);
    EXPECT_EQ(table->betPoints, 150);
    EXPECT_FLOAT_EQ(slider.value(), 150);
}

TEST_F(CustomeTableTest, TheStakeSliderRunsFromTheSmallestStakeToTheBalance) {
    struct Case {
        int balance;
        float max;
    } cases[] = {
        {0, 500000000}, {800, 500000000}, {1000, 500000000}, {1001, 1001}, {5000000, 5000000},
    };
    for (const Case& c : cases) {
        // The balance is set before the screen is built and opened, since the slider's upper limit
        // comes from it. A balance of 1000 or less leaves no range above the smallest stake, and
        // the limit is then 500000000; 1001 is the first balance used as the limit itself.
        UserPrefs::Coins(c.balance);
        BuildMenu();
        Open();
        engine::Slider& slider = Slider("CoinSlider");
        EXPECT_FLOAT_EQ(slider.minValue, 1000) << c.balance;
        EXPECT_FLOAT_EQ(slider.maxValue, c.max) << c.balance;
        EXPECT_FLOAT_EQ(slider.value(), 1000) << c.balance;
        // The conversion back to int loses nothing here: 500000000 is 1953125 * 256, which a float
        // holds exactly.
        EXPECT_EQ(CustomeTable::MaxStake(c.balance), int(c.max));
    }

    // The stake is cut to whole coins and put back.
    engine::Slider& slider = Slider("CoinSlider");
    struct Move {
        float value;
        int want;
    } moves[] = {{12345.6f, 12345}, {999, 1000}, {7000000, 5000000}, {2500.5f, 2500}};
    // The slider is the one from the last case above, with a balance of 5000000. That is why
    // 7000000 comes back as 5000000, while 999 is raised to the minimum of 1000.
    for (const Move& m : moves) {
        slider.setValue(m.value);
        EXPECT_EQ(table->betCoins, m.want) << m.value;
        EXPECT_FLOAT_EQ(slider.value(), float(m.want)) << m.value;
        EXPECT_EQ(Shown("Panel/CreateTable/BetCoins"), "Bet Coins : " + std::to_string(m.want)) << m.value;
    }
}

TEST_F(CustomeTableTest, AStakeTheBalanceDoesNotCoverShowsTheNoticeAndLoadsNothing) {
    struct Case {
        int balance;
        float stake;
        int balanceAtCreate; // the balance may change while the screen is open
        bool refused;
    } cases[] = {
        {800, 1000, 800, true},       {800, 250000000, 800, true}, {0, 1000, 0, true},
        {4000, 4000, 3999, true},     {4000, 4001, 4000, false}, // the slider stops at the balance
        {4000, 4000.5f, 4000, false},                            // cut to 4000: covered exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " coins, a stake of " + std::to_string(c.stake));
        UserPrefs::Coins(c.balance);
        // Gives the refused cases known values to compare with: a stake of 0 and 100 points.
        BoardManager::ResetStatics();
        BuildMenu();
        Open();
        Slider("CoinSlider").setValue(c.stake);
        // Changed after the slider was set, so Create has to compare with the balance at the
        // moment of the press. A stake of 4000 chosen with 4000 coins is refused once 3999 are
        // left.
        UserPrefs::Coins(c.balanceAtCreate);
        Press("Panel/CreateTable/Create");
        // Read before the further frames, while the menu scene that owns the notice is still
        // loaded.
        EXPECT_EQ(notice->activeSelf(), c.refused);
        // Enough frames for a requested load to happen, so a refused case also shows that no load
        // follows late.
        Frames(3);
        EXPECT_EQ(ActiveScene(), c.refused ? "Menu" : "Game");
        // An accepted case stops here because its screen went away with the menu scene.
        if (!c.refused) continue;
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_EQ(BoardManager::betCoins, 0) << "the table's statics are untouched";
        EXPECT_EQ(BoardManager::betPoints, 100);
    }
}

TEST_F(CustomeTableTest, WithoutAMainMenuARefusedTableIsLogged) {
    // 500 coins do not cover the smallest stake of 1000, so the slider can stay where it opens.
    UserPrefs::Coins(500);
    BuildMenu(false);
    Open();
    table->OnCreate();
    Frames(2);
    EXPECT_TRUE(Logged("no main menu"));
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(CustomeTableTest, TheModeTogglesShowAndChooseTheNextTablesMode) {
    // Set before opening, so that the toggles have to take their state from the static and not
    // from a default.
    BoardManager::mode = Mode::Oklahoma;
    BuildMenu();
    Open();
    EXPECT_FALSE(ModeToggle("Classic").isOn());
    EXPECT_FALSE(ModeToggle("Straight").isOn());
    EXPECT_TRUE(ModeToggle("Oklahoma").isOn()) << "the mode last used";

    struct Case {
        const char* press;
        Mode want;
    } cases[] = {
        {"Classic", Mode::Classic},   {"Classic", Mode::Classic}, // on stays on
        {"Straight", Mode::Straight}, {"Oklahoma", Mode::Oklahoma}, {"Classic", Mode::Classic},
    };
    for (const Case& c : cases) {
        Press(std::string("Panel/CreateTable/Modes/") + c.press + "Mode");
        EXPECT_EQ(BoardManager::mode, c.want) << c.press;
        // Exactly one toggle may be on after a press, including a second press on the one already
        // chosen.
        for (const char* mode : kModes)
            EXPECT_EQ(ModeToggle(mode).isOn(), mode == std::string(c.press)) << c.press << ": " << mode;
    }

    struct Direct {
        int i;
        Mode want;
    } direct[] = {{2, Mode::Straight}, {0, Mode::Straight}, {4, Mode::Straight},
                  {3, Mode::Oklahoma}, {1, Mode::Classic},  {-1, Mode::Classic}};
    // The calls build on one another. The numbers 1, 2 and 3 choose Classic, Straight and
    // Oklahoma, one above the enum's own values; 0 and 4 come after 2 and still read Straight, and
    // -1 comes after 1 and still reads Classic.
    for (const Direct& d : direct) {
        table->OnToggleGameMode(d.i);
        EXPECT_EQ(BoardManager::mode, d.want) << d.i;
    }
}

TEST_F(CustomeTableTest, ReopenedTheScreenStartsAfresh) {
    UserPrefs::Coins(5000000);
    BuildMenu();
    Open();
    Press("Panel/QuickPlayTargets/StraightRow/Plus");
    // 180 snaps to 150, so the points, like the stake below, are well away from their opening
    // values before the screen is closed.
    Slider("PointSlider").setValue(180);
    Slider("CoinSlider").setValue(40000);
    Press("Panel/Close");
    EXPECT_FALSE(screen->activeSelf());

    BoardManager::mode = Mode::Straight; // as quick play would leave it
    UserPrefs::Coins(3000000);
    // The same screen object is activated again without a rebuild, so the reset must happen on
    // opening. The stake's limit must also follow the balance, which has dropped from 5000000 to
    // 3000000.
    Open();
    EXPECT_EQ(table->betPoints, 10);
    EXPECT_EQ(table->betCoins, 1000);
    EXPECT_EQ(Shown("Panel/CreateTable/BetPoints"), "Bet Point : 10");
    EXPECT_EQ(Shown("Panel/CreateTable/BetCoins"), "Bet Coins : 1000");
    EXPECT_FLOAT_EQ(Slider("PointSlider").value(), 10);
    EXPECT_FLOAT_EQ(Slider("CoinSlider").value(), 1000);
    EXPECT_FLOAT_EQ(Slider("CoinSlider").maxValue, 3000000);
    EXPECT_EQ(Shown("Panel/QuickPlayTargets/StraightRow/Points"), "50* pt") << "remembered";
    EXPECT_TRUE(ModeToggle("Straight").isOn());
    EXPECT_FALSE(ModeToggle("Classic").isOn());
    EXPECT_FALSE(ModeToggle("Oklahoma").isOn());
}

TEST_F(CustomeTableTest, CreatingAStraightTableLoadsItWithTheChosenPointsAndStake) {
    UserPrefs::Coins(5000000);
    BuildMenu();
    Open();
    Press("Panel/CreateTable/Modes/StraightMode");
    // 160 is cut to 150, the number expected in the table's statics below.
    Slider("PointSlider").setValue(160);
    Slider("CoinSlider").setValue(25000);

    // Enter presses Create; the table is loaded at the start of the next frame.
    app->Inject({engine::InputEvent::Type::KeyDown, {}, engine::KeyCode::Return});
    Frames(1);
    app->Inject({engine::InputEvent::Type::KeyUp, {}, engine::KeyCode::Return});
    Frames(1);
    EXPECT_FALSE(notice->activeSelf());
    // Create has already written the statics, but the menu is still active: the choices have to be
    // in place before the table scene starts and reads them.
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(BoardManager::mode, Mode::Straight);
    EXPECT_EQ(BoardManager::betPoints, 150);
    EXPECT_EQ(BoardManager::betCoins, 25000);
    // Still 10 although the mode is Straight; the loaded table is what turns it into 0, as checked
    // after the next frame.
    EXPECT_EQ(BoardManager::knockPoint, 10);
    EXPECT_EQ(Dealer::noOfPlayer, 2);

    Frames(1);
    ASSERT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(BoardManager::mode, Mode::Straight);
    EXPECT_EQ(BoardManager::knockPoint, 0) << "a straight table knocks with none";
    EXPECT_EQ(BoardManager::betPoints, 150);
    bool makeGin = false;
    // Searches the texts of the loaded scene by content, so the check does not depend on where the
    // label sits.
    for (engine::Text* text : GameObject::FindComponentsOfClass<engine::Text>())
        makeGin = makeGin || text->text == "Make Gin";
    EXPECT_TRUE(makeGin) << "the knock label";
}

} // namespace
