// Toggles and toggle groups on the headless engine, driven by pointer clicks.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using Events = std::vector<std::string>;
using States = std::array<bool, 3>;

// Three 100-unit toggles in a row across the canvas centre, each with a check mark child,
// optionally in one group; their changes are logged as "a+" / "a-".
class ToggleTest : public EngineTest {
protected:
    // Names and offsets share one index, which also picks the toggle in toggles, so index 0 is "a"
    // at the left.
    static constexpr const char* kNames[3] = {"a", "b", "c"};
    // Offsets from the canvas centre at x 960, so the toggles are centred on x 660, 960 and 1260.
    // Tests that inject raw points use 660 for "a".
    static constexpr float kX[3] = {-300, 0, 300};

    // Loads a fresh scene and points every field at it, so a test may call it again to start over.
    // Pointers and references taken from an earlier build must not be used afterwards. By default
    // all three start off.
    void Build(bool grouped, States startOn = {}) {
        LoadScene([=, this] {
            Transform& canvas = Canvas::Create("Canvas").transform();
            GameObject& row = GameObject::Create("row", &canvas);
            row.rectTransform().setSizeDelta({900, 100});
            groupObject = &row;
            group = grouped ? &row.AddComponent<ToggleGroup>() : nullptr;
            canvasGroup = &row.AddComponent<CanvasGroup>();
            for (int i = 0; i < 3; ++i) {
                GameObject& go = GameObject::Create(kNames[i], &row.transform());
                go.rectTransform().setSizeDelta({100, 100});
                go.transform().setLocalPosition({kX[i], 0, 0});
                go.AddComponent<Image>();
                GameObject& check = GameObject::Create("check", &go.transform());
                check.rectTransform().setSizeDelta({60, 60});
                // The mark covers the middle 60 units of its toggle, just where Click aims, so it
                // is kept out of hit testing and the press falls on the toggle's own image.
                check.AddComponent<Image>().raycastTarget = false;
                Toggle& t = go.AddComponent<Toggle>();
                t.graphic = &check;
                // The value is set before the toggle joins the group, so one that starts on
                // arrives already on. With {false, true, true}, b joins first and c then finds the
                // place taken.
                t.SetIsOnWithoutNotify(startOn[i]);
                t.setGroup(group);
                toggles[i] = &t;
            }
        });
        // The log is emptied and the handlers are attached after the scene is loaded, so changes
        // made while setting up are not recorded.
        events.clear();
        subs.clear();
        for (int i = 0; i < 3; ++i)
            subs.push_back(toggles[i]->onValueChanged.Subscribe(
                [this, i](bool on) { events.push_back(std::string(kNames[i]) + (on ? "+" : "-")); }));
    }

    // The click is only injected here. The frame that follows lets the engine handle it, so
    // callers can check values and events straight after.
    void Click(int i) {
        app->Click({960 + kX[i], 540});
        Frames(1);
    }

    // The values, and every check mark shown exactly when its toggle is on.
    States On() {
        States s;
        for (int i = 0; i < 3; ++i) {
            s[i] = toggles[i]->isOn();
            // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and
            // so do not compile in a function that returns one.
            EXPECT_EQ(toggles[i]->graphic->activeSelf(), s[i]) << kNames[i] << "'s check mark";
        }
        return s;
    }

    GameObject* groupObject = nullptr;
    // Null after Build(false). Run and the group tests dereference it, so they need Build(true)
    // first.
    ToggleGroup* group = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    std::array<Toggle*, 3> toggles{};
    std::vector<Subscription> subs;
    Events events;
};

TEST_F(ToggleTest, ClicksFlipItAndOnlyChangesRaiseTheEvent) {
    Build(false);
    Toggle& a = *toggles[0];
    struct Step {
        const char* what;
        std::function<void()> act;
        bool on;
        Events events;
    };
    // The steps run in order and each starts from the value the last one left, so moving or
    // removing one changes what the later ones should expect.
    std::vector<Step> steps = {
        {"click", [&] { Click(0); }, true, {"a+"}},
        {"click again", [&] { Click(0); }, false, {"a-"}},
        {"set to what it is", [&] { a.setIsOn(false); }, false, {}},
        {"set without notifying", [&] { a.SetIsOnWithoutNotify(true); }, true, {}},
        {"set off", [&] { a.setIsOn(false); }, false, {"a-"}},
        {"click while not interactable",
         [&] {
             // The flag is put back within the same step. Otherwise the next steps would pass
             // because of this flag and not because of the condition they name.
             a.setInteractable(false);
             Click(0);
             a.setInteractable(true);
         },
         false,
         {}},
        {"click under a group that is not interactable",
         [&] {
             canvasGroup->interactable = false;
             Click(0);
             canvasGroup->interactable = true;
         },
         false,
         {}},
        {"click beside it",
         [&] {
             // The toggle covers x 610..710 and y 490..590, so y 700 misses it although x is at
             // its centre.
             app->Click({660, 700});
             Frames(1);
         },
         false,
         {}},
        {"click after all that", [&] { Click(0); }, true, {"a+"}},
    };
    ASSERT_FALSE(a.isOn());
    ASSERT_FALSE(a.graphic->activeSelf());
    for (auto& s : steps) {
        // Cleared before each step, so the expected list holds just what that step raised and an
        // empty list means no event at all.
        events.clear();
        s.act();
        EXPECT_EQ(a.isOn(), s.on) << s.what;
        EXPECT_EQ(a.graphic->activeSelf(), s.on) << s.what;
        EXPECT_EQ(events, s.events) << s.what;
    }
}

TEST_F(ToggleTest, PressedAndNotInteractableShades) {
    Build(false);
    Toggle& a = *toggles[0];
    const Color white = Color::White(), pressed{0.78f, 0.78f, 0.78f, 1}, faded{0.78f, 0.78f, 0.78f, 0.5f};
    EXPECT_EQ(a.Tint(), white);
    // Only the press is sent, which holds the toggle down for the check. A full click would have
    // released it again.
    app->Inject({InputEvent::Type::PointerDown, {660, 540}});
    Frames(1);
    EXPECT_EQ(a.Tint(), pressed);
    app->Inject({InputEvent::Type::PointerUp, {660, 540}});
    Frames(1);
    EXPECT_EQ(a.Tint(), white);
    // No frame runs before the next check, so the tint must follow the canvas group at the moment
    // it is asked for.
    canvasGroup->interactable = false;
    EXPECT_EQ(a.Tint(), faded);
}

// A group's clicks, step by step: the values after each and the events each raised, in order.
struct GroupStep {
    int click; // -1: the step's own action
    States on;
    Events events;
};

class ToggleGroupTest : public ToggleTest {
protected:
    // Runs the steps on one scene, checking values, marks, events and the group's own answers
    // after each. A step with click -1 calls act with the step's index, so act must be given then:
    // calling an empty std::function throws. No frame follows act, so its effects must be
    // immediate.
    void Run(const std::vector<GroupStep>& steps, const std::function<void(int)>& act = {}) {
        for (size_t n = 0; n < steps.size(); ++n) {
            const GroupStep& s = steps[n];
            events.clear();
            if (s.click >= 0)
                Click(s.click);
            else
                act(int(n));
            EXPECT_EQ(On(), s.on) << "step " << n;
            EXPECT_EQ(events, s.events) << "step " << n;
            // The first toggle expected on, or -1 for none: {false, true, false} gives 1. That is
            // enough because the steps expect at most one on at a time.
            int active = s.on[0] ? 0 : s.on[1] ? 1 : s.on[2] ? 2 : -1;
            EXPECT_EQ(group->ActiveToggle(), active < 0 ? nullptr : toggles[active]) << "step " << n;
            EXPECT_EQ(group->AnyTogglesOn(), active >= 0) << "step " << n;
        }
    }
};

TEST_F(ToggleGroupTest, KeepsOneOnAndTheOneOnCannotBeClickedOff) {
    Build(true);
    EXPECT_FALSE(group->AnyTogglesOn()) << "none on at the start is left so";
    // When the choice moves, the old toggle's event comes before the new one's, as in "b-", "a+".
    // The lists compare in order, so a swap would fail.
    Run(
        {
            {1, {false, true, false}, {"b+"}},
            {1, {false, true, false}, {}},
            {0, {true, false, false}, {"b-", "a+"}},
            {2, {false, false, true}, {"a-", "c+"}},
            {2, {false, false, true}, {}},
            {-1, {false, false, true}, {}},           // c.setIsOn(false): refused
            {-1, {false, true, false}, {"c-", "b+"}}, // b.setIsOn(true)
            {-1, {true, false, false}, {}},           // a.SetIsOnWithoutNotify(true): b off silently
            {-1, {false, false, false}, {"a-"}},      // SetAllTogglesOff
            {0, {true, false, false}, {"a+"}},
        },
        [&](int n) {
            // The cases are positions in the list above, counted from 0. A step added or removed
            // before them shifts these numbers.
            switch (n) {
            case 5:
                toggles[2]->setIsOn(false);
                break;
            case 6:
                toggles[1]->setIsOn(true);
                break;
            case 7:
                toggles[0]->SetIsOnWithoutNotify(true);
                break;
            case 8:
                // Unlike setIsOn(false) in step 5, this may leave the group with none on even
                // though switching off is not allowed, and it does notify.
                group->SetAllTogglesOff();
                break;
            }
        });
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheOneOnBeClickedOff) {
    Build(true);
    group->allowSwitchOff = true;
    // Just one step here has its own action, so the callback ignores the index.
    Run(
        {
            {0, {true, false, false}, {"a+"}},
            {0, {false, false, false}, {"a-"}},
            {2, {false, false, true}, {"c+"}},
            {1, {false, true, false}, {"c-", "b+"}},
            {-1, {false, false, false}, {"b-"}}, // b.setIsOn(false)
        },
        [&](int) { toggles[1]->setIsOn(false); });
}

TEST_F(ToggleGroupTest, OfSeveralOnAtTheStartTheFirstToJoinStaysOn) {
    // a joins off, b joins on and keeps its value, then c joins on and is turned off because b is
    // already on.
    Build(true, {false, true, true});
    EXPECT_EQ(On(), (States{false, true, false}));
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);
    // c was turned off but is still a member: clicking it takes the place over from b.
    Run({{2, {false, false, true}, {"b-", "c+"}}});
}

TEST_F(ToggleGroupTest, AToggleDisabledDeactivatedOrDestroyedLeavesItsGroup) {
    struct Way {
        const char* what;
        // An empty back ends that way's checks early, since a destroyed toggle can be neither read
        // nor brought back.
        std::function<void(Toggle&)> leave, back; // back: none for a destroyed toggle
    };
    const Way ways[] = {
        {"disabled", [](Toggle& t) { t.setEnabled(false); }, [](Toggle& t) { t.setEnabled(true); }},
        {"deactivated", [](Toggle& t) { t.gameObject().SetActive(false); },
         [](Toggle& t) { t.gameObject().SetActive(true); }},
        {"out of the group", [](Toggle& t) { t.setGroup(nullptr); },
         [this](Toggle& t) { t.setGroup(group); }},
        {"destroyed", [](Toggle& t) { Destroy(t.gameObject()); }, nullptr},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        // Each way gets its own scene, as the one before may have destroyed a toggle or left the
        // group in another state.
        Build(true);
        Click(0);
        ASSERT_EQ(events, (Events{"a+"}));
        Toggle& a = *toggles[0];
        w.leave(a);
        Frames(1);
        EXPECT_FALSE(group->AnyTogglesOn());
        EXPECT_EQ(group->ActiveToggle(), nullptr);
        events.clear();
        // a is still on but outside the group, so turning b on must raise no "a-".
        Click(1);
        EXPECT_EQ(events, (Events{"b+"})) << "the one that left is not turned off";
        EXPECT_EQ(group->ActiveToggle(), toggles[1]);
        if (!w.back) continue;
        EXPECT_TRUE(a.isOn());
        // Coming back on while another is on, it is the one turned off.
        events.clear();
        // Checked without a frame in between: rejoining settles the conflict at once, in favour of
        // the member already on, and the loser's handlers are told.
        w.back(a);
        EXPECT_FALSE(a.isOn());
        EXPECT_FALSE(a.graphic->activeSelf());
        EXPECT_EQ(events, (Events{"a-"}));
        EXPECT_EQ(group->ActiveToggle(), toggles[1]);
        events.clear();
        Click(0);
        EXPECT_EQ(events, (Events{"b-", "a+"})) << "and a member again";
    }
}

TEST_F(ToggleGroupTest, ADestroyedGroupLeavesItsTogglesFree) {
    Build(true);
    ToggleGroup* g = group;
    Click(0);
    GameObject& holder = GameObject::Create("holder", &groupObject->transform());
    ToggleGroup& other = holder.AddComponent<ToggleGroup>();
    // Setting a new group also takes the toggle out of the old one. a is on as it moves, and b and
    // c are off, so nothing has to be turned off.
    for (Toggle* t : toggles)
        t->setGroup(&other);
    EXPECT_FALSE(g->AnyTogglesOn()) << "all moved to the other group";
    // The toggles are children of the row and not of the holder, so they outlive the group
    // destroyed here.
    Destroy(holder);
    Frames(1);
    EXPECT_EQ(toggles[0]->group(), nullptr);
    events.clear();
    Click(1);
    Click(2);
    // a is still on from the first click. With no group left, b and c turn on beside it and
    // nothing is turned off.
    EXPECT_EQ(On(), (States{true, true, true}));
    EXPECT_EQ(events, (Events{"b+", "c+"}));
}

} // namespace
