// The Enter key pressing a dialog's default button and Escape its cancel button, on the
// headless engine.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using Clicks = std::vector<std::string>;

// A menu (sorting order 0) with its default "play", and a dialog over it (order 5, made
// first, so the order and not the creation decides) holding "cancel", the default "ok" and a
// default "retry" drawn after ok but inactive.
class DefaultButtonTest : public EngineTest {
protected:
    // Builds the scene anew and subscribes to each button in it. It empties clicks and subs but
    // not buttons, so a test that builds more than once must clear buttons first: button() only
    // appends, and get() returns the first match, which would belong to the earlier scene.
    void Build() {
        LoadScene([this] {
            Canvas& dialog = Canvas::Create("Dialog", 5);
            GameObject& panel = GameObject::Create("panel", &dialog.transform());
            // The group sits between the canvas and all three dialog buttons, so one flag on it
            // reaches every one of them.
            dialogGroup = &panel.AddComponent<CanvasGroup>();
            button("cancel", panel, false);
            button("ok", panel, true);
            // Inactive, yet still recorded by button(), so get("retry") finds it and a case can
            // switch it on.
            button("retry", panel, true).gameObject().SetActive(false);
            Canvas& menu = Canvas::Create("Menu", 0);
            button("play", menu.gameObject(), true);
            button("quit", menu.gameObject(), false);
        });
        clicks.clear();
        subs.clear();
        // The name is copied into each handler, so a handler doesn't depend on the buttons vector,
        // which tests clear between builds.
        for (auto& [name, b] : buttons)
            subs.push_back(b->onClick.Subscribe([this, name = name] { clicks.push_back(name); }));
    }
    // Gives no position, so siblings lie on top of one another at the parent's centre. Which of
    // them is drawn on top follows from the order of the calls.
    Button& button(const std::string& name, GameObject& parent, bool isDefault) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        go.rectTransform().setSizeDelta({200, 80});
        go.AddComponent<Image>();
        Button& b = go.AddComponent<Button>();
        b.isDefault = isDefault;
        buttons.emplace_back(name, &b);
        return b;
    }
    // Throws on an unknown name, so a misspelt case fails with a message instead of going on with
    // a null button.
    Button& get(const std::string& name) {
        for (auto& [n, b] : buttons)
            if (n == name) return *b;
        throw std::logic_error("no button " + name);
    }
    // Only injects and runs no frame, so several calls before one Frames(1) put all their events
    // into the same frame.
    void Key(InputEvent::Type type, KeyCode key = KeyCode::Return) { app->Inject({type, {}, key}); }
    // The click comes with the release, so both frames have to run before clicks is read.
    void PressEnter() {
        Key(InputEvent::Type::KeyDown);
        Frames(1);
        Key(InputEvent::Type::KeyUp);
        Frames(1);
    }

    CanvasGroup* dialogGroup = nullptr;
    // Plain pointers into the scene built last, in creation order; the scene owns the buttons.
    std::vector<std::pair<std::string, Button*>> buttons;
    std::vector<Subscription> subs;
    Clicks clicks;
};

TEST_F(DefaultButtonTest, EnterClicksTheTopmostDefaultButtonThatCouldBePressed) {
    struct Case {
        const char* what;
        std::function<void()> set;
        Clicks clicks;
    };
    // The lambdas look their buttons up when they run, after Build, and so change the current
    // scene although the table was made before it existed.
    const Case cases[] = {
        {"as built: the dialog's", [] {}, {"ok"}},
        {"a later default in the dialog is drawn over ok",
         [this] { get("retry").gameObject().SetActive(true); },
         {"retry"}},
        {"ok not interactable", [this] { get("ok").setInteractable(false); }, {"play"}},
        {"the dialog's group not interactable", [this] { dialogGroup->interactable = false; }, {"play"}},
        {"the dialog's group lets the pointer through",
         [this] { dialogGroup->blocksRaycasts = false; },
         {"play"}},
        {"the dialog's group switched off: nothing blocks",
         [this] {
             // With the group enabled this flag alone would send Enter to play, as an earlier case
             // shows. Disabling the component must make the flag count for nothing, so ok is
             // clicked again.
             dialogGroup->interactable = false;
             dialogGroup->setEnabled(false);
         },
         {"ok"}},
        {"ok's component disabled", [this] { get("ok").setEnabled(false); }, {"play"}},
        {"ok's object inactive", [this] { get("ok").gameObject().SetActive(false); }, {"play"}},
        {"the dialog closed", [] { GameObject::Find("Dialog")->SetActive(false); }, {"play"}},
        {"ok not a default", [this] { get("ok").isDefault = false; }, {"play"}},
        {"the menu drawn over the dialog",
         [] { GameObject::Find("Menu")->GetComponent<Canvas>()->sortingOrder = 9; },
         {"play"}},
        {"no default button anywhere", [this] { get("ok").isDefault = get("play").isDefault = false; }, {}},
        {"the only defaults not interactable",
         [this] {
             get("ok").setInteractable(false);
             get("play").setInteractable(false);
         },
         {}},
    };
    for (const Case& c : cases) {
        // Without this, get() would hand the next case a button of the previous scene.
        buttons.clear();
        Build();
        c.set();
        PressEnter();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

// The cases share one scene and one key state, so their order matters: the first leaves Return
// down and the second releases it. The third then sends a release with no press before it.
TEST_F(DefaultButtonTest, OneClickPerPressOnItsRelease) {
    Build();
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent::Type>> frames; // Return events, one list per frame
        Clicks clicks;
    };
    using T = InputEvent::Type;
    const Case cases[] = {
        {"held down three frames", {{T::KeyDown}, {}, {}}, {}},
        {"then released", {{T::KeyUp}}, {"ok"}},
        {"a second release without a press", {{T::KeyUp}}, {}},
        {"down and up in one frame", {{T::KeyDown, T::KeyUp}}, {"ok"}},
        {"two presses in one frame", {{T::KeyDown, T::KeyUp, T::KeyDown, T::KeyUp}}, {"ok", "ok"}},
    };
    for (const Case& c : cases) {
        // Empties only the record. Whether the key is down carries over from the case before.
        clicks.clear();
        for (auto& frame : c.frames) {
            // Every event of the list arrives in one frame. Two presses there must give two
            // clicks, which a single pressed-this-frame flag per key could not deliver.
            for (T type : frame)
                Key(type);
            // Runs for an empty list too; that is how a case holds the key for a further frame.
            Frames(1);
        }
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(DefaultButtonTest, OtherKeysClickNothingAndThePointerStillClicksAsBefore) {
    Build();
    // Each key gets both a press and a release, so a click on either would be recorded. The scene
    // has no cancel button, so Escape has nothing to click.
    for (KeyCode k : {KeyCode::Escape, KeyCode::Space, KeyCode::Tab}) {
        Key(InputEvent::Type::KeyDown, k);
        Frames(1);
        Key(InputEvent::Type::KeyUp, k);
        Frames(1);
    }
    EXPECT_TRUE(clicks.empty());
    app->Click({960, 540}); // the dialog's buttons all sit at the centre; retry is inactive
    Frames(1);
    // Both active dialog buttons lie under the pointer, as do the menu's. The dialog's sorting
    // order beats the menu's, and ok, made after cancel, covers it.
    EXPECT_EQ(clicks, (Clicks{"ok"}));
}

// The scene's back handler, as the scenes read the key in Update.
struct BackHandler : Behaviour {
    // Has to be set before the first Update, which uses it without a null test. The tests set it
    // right after adding the component.
    Clicks* trace = nullptr;
    // Asks for the press before the release, so a frame holding both would record them in that
    // order.
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) trace->push_back("scene sees the press");
        if (Input::GetKeyUp(KeyCode::Escape)) trace->push_back("scene sees the release");
    }
};

// A cancel button takes the Escape press before any Update and uses it up, its release with
// it, even one that comes frames later; a press it did not take stays the scene's.
TEST_F(DefaultButtonTest, EscapeClicksTheTopmostCancelButtonAndTheSceneNeverSeesThatPress) {
    using T = InputEvent::Type;
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::vector<T>> frames; // Escape events, one list per frame
        Clicks trace;
    };
    // The held case sends three KeyDown events with no release between them and expects one
    // "cancel". A repeated KeyDown is therefore neither a second click nor a press the scene gets
    // to see.
    const Case cases[] = {
        {"no cancel button: the scene's",
         [] {},
         {{T::KeyDown}, {T::KeyUp}},
         {"scene sees the press", "scene sees the release"}},
        {"the dialog's cancel button",
         [this] { get("cancel").isCancel = true; },
         {{T::KeyDown}, {T::KeyUp}},
         {"cancel"}},
        {"pressed and released in one frame",
         [this] { get("cancel").isCancel = true; },
         {{T::KeyDown, T::KeyUp}},
         {"cancel"}},
        {"held three frames, the key repeating",
         [this] { get("cancel").isCancel = true; },
         {{T::KeyDown}, {T::KeyDown}, {T::KeyDown}, {T::KeyUp}},
         {"cancel"}},
        {"two presses",
         [this] { get("cancel").isCancel = true; },
         {{T::KeyDown}, {T::KeyUp}, {T::KeyDown}, {T::KeyUp}},
         {"cancel", "cancel"}},
        {"cancel not interactable: the scene's",
         [this] {
             get("cancel").isCancel = true;
             get("cancel").setInteractable(false);
         },
         {{T::KeyDown}, {T::KeyUp}},
         {"scene sees the press", "scene sees the release"}},
        {"the menu's cancel under the dialog's",
         [this] { get("cancel").isCancel = get("quit").isCancel = true; },
         {{T::KeyDown}, {T::KeyUp}},
         {"cancel"}},
        {"the dialog closed: the menu's",
         [this] {
             get("cancel").isCancel = get("quit").isCancel = true;
             // The cancel button keeps its isCancel flag but is now inactive, so the choice falls
             // through to quit in the menu.
             GameObject::Find("Dialog")->SetActive(false);
         },
         {{T::KeyDown}, {T::KeyUp}},
         {"quit"}},
    };
    for (const Case& c : cases) {
        buttons.clear();
        Build();
        c.set();
        // Writes to the same list as the button clicks, so one comparison checks both who got the
        // key and in what order.
        GameObject::Create("back").AddComponent<BackHandler>().trace = &clicks;
        Frames(1); // its Start
        for (auto& frame : c.frames) {
            for (T type : frame)
                Key(type, KeyCode::Escape);
            Frames(1);
        }
        EXPECT_EQ(clicks, c.trace) << c.what;
    }
}

// The reverse of a press taken by a button: whoever got the press gets the release. A cancel
// button that appears in between must not swallow the release, and must not click on it either.
TEST_F(DefaultButtonTest, APressTheSceneSawKeepsItsReleaseThoughACancelButtonCameBetween) {
    Build();
    GameObject::Create("back").AddComponent<BackHandler>().trace = &clicks;
    Frames(1);
    // No button is a cancel button yet, so this press goes to the scene.
    Key(InputEvent::Type::KeyDown, KeyCode::Escape);
    Frames(1);
    get("cancel").isCancel = true; // an overlay opens while the key is down
    Key(InputEvent::Type::KeyUp, KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(clicks, (Clicks{"scene sees the press", "scene sees the release"}));
}

} // namespace
