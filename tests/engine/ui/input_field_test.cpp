// The one-line text field on the headless engine: typing, the caret keys, the length limit in
// code points, Enter and Escape and the keys they use up, the input method's composition,
// what typed text loses, the platform's text input following the editing, the caret's blink
// and scrolling; and, drawn on the software surface, the caret and the selection where the
// shaped Devanagari, Gujarati and Latin text puts them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using Trace = std::vector<std::string>;
using T = InputEvent::Type;

// The scene's keys, as menus read them in Update.
struct KeyWatcher : Behaviour {
    // Set by the fixture before the first frame; Update uses it without a null test.
    Trace* trace = nullptr;
    void Update() override {
        // Within a frame Escape is reported before Enter and a press before a release, so expected
        // traces have one fixed order.
        for (auto [key, name] : {std::pair{KeyCode::Escape, "Escape"}, std::pair{KeyCode::Return, "Enter"}}) {
            if (Input::GetKeyDown(key)) trace->push_back(std::string("scene: ") + name + " down");
            if (Input::GetKeyUp(key)) trace->push_back(std::string("scene: ") + name + " up");
        }
    }
};

// What the tests do to a field: keys, typed text and compositions, injected as the window
// would deliver them, and what its events raised.
class FieldTest : public EngineTest {
protected:
    // Needs field to be set, so each fixture calls it after loading its scene. The field's events
    // share one trace with the scene's keys and the button's click, which lets a test check the
    // order across all of them. It empties subs first, so any other subscription has to be added
    // after it.
    void Watch() {
        subs.clear();
        subs.push_back(
            field->onValueChanged.Subscribe([this](std::string s) { trace.push_back("changed " + s); }));
        subs.push_back(field->onSubmit.Subscribe([this](std::string s) { trace.push_back("submit " + s); }));
        subs.push_back(field->onEndEdit.Subscribe([this](std::string s) { trace.push_back("end " + s); }));
    }
    // The repeat flag marks the further KeyDown events of a held key. The field acts on them as on
    // a press, while the scene must not take them for new ones.
    static InputEvent KeyEvent(T type, KeyCode key, bool shift = false, bool ctrl = false,
                               bool repeat = false) {
        InputEvent e{type, {}, key};
        e.shift = shift;
        e.ctrl = ctrl;
        e.repeat = repeat;
        return e;
    }
    // Pressed in one frame, released in the next.
    void Press(KeyCode key, bool shift = false, bool ctrl = false) {
        // Shift and Ctrl travel as flags on the event itself; no separate modifier key is pressed.
        app->Inject(KeyEvent(T::KeyDown, key, shift, ctrl));
        Frames(1);
        app->Inject(KeyEvent(T::KeyUp, key, shift, ctrl));
        Frames(1);
    }
    // The second argument's type picks the overload: Press(k, 2, true) is two shifted presses,
    // while Press(k, false, true) is one press with Ctrl. Zero times presses nothing, which Edit
    // relies on when the caret belongs at the start.
    void Press(KeyCode key, int times, bool shift = false) {
        for (int i = 0; i < times; ++i)
            Press(key, shift);
    }
    // The whole string goes in as one Text event, so it is inserted, cut and reported as one
    // change.
    void Type(const std::string& text) {
        app->Inject({T::Text, {}, KeyCode::None, text});
        Frames(1);
    }
    // Leaves the composition open after its frame. An empty text gives it up, and a following Type
    // commits.
    void Compose(const std::string& text, int cursor) {
        InputEvent e{T::Composition, {}, KeyCode::None, text};
        e.cursor = cursor;
        app->Inject(e);
        Frames(1);
    }
    // Editing `text` with the caret at code point `to`, the selection reaching back (or on) to `from`.
    void Edit(const std::string& text, int from, int to) {
        // Ending any earlier editing first makes the field begin afresh with the new text. The
        // caret is then placed with real key presses: Edit("abcd", 3, 1) is Home, Right three
        // times, then Shift+Left twice, giving anchor 3 and caret 1. The trace is emptied last
        // because ending the earlier editing may have raised an event.
        field->DeactivateInputField();
        field->SetTextWithoutNotify(text);
        field->ActivateInputField();
        Press(KeyCode::Home);
        Press(KeyCode::Right, from);
        // At most one of these two lines runs; with from equal to to neither does, and nothing is
        // selected.
        if (to > from) Press(KeyCode::Right, to - from, true);
        if (to < from) Press(KeyCode::Left, from - to, true);
        trace.clear();
    }
    // The string handed to the renderer. It differs from field->text() while a composition is
    // open, since it contains the composition as well.
    const std::string& shown() const { return field->textComponent->text; }

    // Belongs to the scene; the derived fixture's constructor sets it.
    InputField* field = nullptr;
    std::vector<Subscription> subs;
    Trace trace;
};

// A 600 by 80 field in the middle of the canvas: x 660..1260, y 500..580. Its area is inset
// 6 units (666..1254) and its text 6 more, so the text starts at x 672 and 576 units of it
// show, up to x 1248. A default button "ok" sits far off at (300, 200).
class InputFieldTest : public FieldTest {
protected:
    InputFieldTest() {
        LoadScene([this] {
            Canvas& canvas = Canvas::Create("Canvas");
            field = &InputField::Create("name", canvas.transform(), {600, 80}, "Your name");
            GameObject& ok = GameObject::Create("ok", &canvas.transform());
            ok.rectTransform().setSizeDelta({200, 80});
            // Local positions count from the canvas centre, (960, 540), so the point (300, 200)
            // becomes (-660, -340).
            ok.transform().setLocalPosition({300 - 960, 200 - 540, 0});
            ok.AddComponent<Image>();
            okButton = &ok.AddComponent<Button>();
            // An Enter the field fails to use up would click this button and show in the trace.
            okButton->isDefault = true;
            GameObject::Create("menu").AddComponent<KeyWatcher>().trace = &trace;
        });
        Watch();
        // Comes after Watch, which would otherwise drop this subscription.
        subs.push_back(okButton->onClick.Subscribe([this] { trace.push_back("ok clicked"); }));
        // Lets the new scene run once, so that whatever its first frame raises is cleared below
        // and not counted in a test.
        Frames(1);
        trace.clear();
    }

    Button* okButton = nullptr;
};

// One field goes through all the steps, each starting from the text and caret the previous one
// left, so a step can't be moved or removed alone.
TEST_F(InputFieldTest, TypingGoesInAtTheCaretAndTheCaretKeysMoveItByCodePoint) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string text;
        // Both count code points. They are equal when nothing is selected; otherwise the anchor
        // stays put while the caret moves, as in 4 and 6 after two Shift+Lefts from the end.
        int caret, anchor;
    };
    // In the Hindi steps, six code points put the caret at 6, Left moves it to 5 and x goes in
    // before the vowel sign, leaving the caret at 6 of 7. Four Shift+Lefts select 2 to 6, and the
    // typed letter replaces them, so the caret ends at 3 with the vowel sign still behind it.
    const Step steps[] = {
        {"typed", [this] { Type("Asha"); }, "Asha", 4, 4},
        {"two to the left", [this] { Press(KeyCode::Left, 2); }, "Asha", 2, 2},
        {"typed in the middle", [this] { Type("r"); }, "Asrha", 3, 3},
        {"Home, then typed", [this] { Press(KeyCode::Home), Type("<"); }, "<Asrha", 1, 1},
        {"Left at the start stays", [this] { Press(KeyCode::Home), Press(KeyCode::Left); }, "<Asrha", 0, 0},
        {"End", [this] { Press(KeyCode::End); }, "<Asrha", 6, 6},
        {"Right at the end stays", [this] { Press(KeyCode::Right); }, "<Asrha", 6, 6},
        {"Shift+Left twice selects back", [this] { Press(KeyCode::Left, 2, true); }, "<Asrha", 4, 6},
        {"Left collapses a selection to its start", [this] { Press(KeyCode::Left); }, "<Asrha", 4, 4},
        {"Shift+Home selects to the start", [this] { Press(KeyCode::Home, true); }, "<Asrha", 0, 4},
        {"Right collapses it to its end", [this] { Press(KeyCode::Right); }, "<Asrha", 4, 4},
        {"Shift+End, then typed over it", [this] { Press(KeyCode::End, true), Type("i"); }, "<Asri", 5, 5},
        {"Shift+Right at the end selects nothing", [this] { Press(KeyCode::Right, true); }, "<Asri", 5, 5},
        {"Ctrl+A, then typed over everything", [this] { Press(KeyCode::A, false, true), Type("नमस्ते"); },
         "नमस्ते", 6, 6},
        {"Left steps over the vowel sign alone", [this] { Press(KeyCode::Left), Type("x"); }, "नमस्तxे", 6, 6},
        {"Shift+Left over four code points, then typed", [this] { Press(KeyCode::Left, 4, true), Type("ક"); },
         "नमકे", 3, 3},
        {"the letter A without Ctrl is only text", [this] { Press(KeyCode::A); }, "नमકे", 3, 3},
    };
    field->ActivateInputField();
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(field->text(), s.text) << s.what;
        EXPECT_EQ(field->caretPosition(), s.caret) << s.what;
        EXPECT_EQ(field->selectionAnchorPosition(), s.anchor) << s.what;
        // No step composes, so the shown string has to equal the text throughout.
        EXPECT_EQ(shown(), s.text) << s.what;
    }
}

TEST_F(InputFieldTest, TheLimitCountsCodePointsAndCutsBetweenThem) {
    struct Case {
        const char* what;
        // In code points; 0 means no limit.
        int limit;
        std::vector<std::string> typed; // one Text event each
        std::string text;
    };
    // A capital starts each group of ten, so a cut to 20 must end right before the U.
    const std::string forty = "AbcdefghijKlmnopqrstUvwxyzabcdEfghijklmn";
    // In the pieces case, "abc" leaves room for two of "def", and "g" then finds none. Cuts fall
    // between code points even where that parts a letter from its vowel sign, but never inside a
    // character's bytes.
    const Case cases[] = {
        {"a 40-letter name cut to 20", 20, {forty}, "AbcdefghijKlmnopqrst"},
        {"no limit keeps all 40", 0, {forty}, forty},
        {"typed in pieces, the last cut", 5, {"abc", "def", "g"}, "abcde"},
        // न म स ् त े: six code points of three bytes each; the sixth is a vowel sign.
        {"Hindi with its marks, cut after the fifth code point", 5, {"नमस्ते"}, "नमस्त"},
        // क ् ष त ् र ि य
        {"a conjunct cut after its virama", 2, {"क्षत्रिय"}, "क्"},
        // ગ ુ જ ર ા ત ી
        {"Gujarati cut after three code points", 3, {"ગુજરાતી"}, "ગુજ"},
        {"four-byte characters count once each", 2, {"😀😀😀"}, "😀😀"},
    };
    for (const Case& c : cases) {
        // The old text is removed before the limit changes, so a case starts empty and no leftover
        // is cut or reported.
        field->DeactivateInputField();
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        field->ActivateInputField();
        for (const std::string& t : c.typed)
            Type(t);
        EXPECT_EQ(field->text(), c.text) << c.what;
    }
}

// The limit applies to the text that would result, so what a selection gives up counts as room for
// what replaces it.
TEST_F(InputFieldTest, TheLimitHoldsForReplacedSelectionsSetTextAndALimitLoweredLater) {
    field->characterLimit = 3;
    // Replacing "b" leaves two code points standing. With a limit of 3 there is room for one, and
    // only the X of "XYZ" goes in.
    Edit("abc", 1, 2); // "b" selected
    Type("XYZ");
    EXPECT_EQ(field->text(), "aXc") << "the selection's room only";
    Press(KeyCode::A, false, true);
    Type("wxyz");
    EXPECT_EQ(field->text(), "wxy") << "all selected: the whole limit";

    // Text set from code is cut as well, at once and with no frame in between.
    field->setText("Ravindra");
    EXPECT_EQ(field->text(), "Rav");

    // The limit has to be off here, or the six code points set next would not survive to be cut
    // later.
    field->characterLimit = 0;
    field->SetTextWithoutNotify("नमस्ते");
    trace.clear();
    field->characterLimit = 4;
    // The text is cut when the field next runs a frame, not by the assignment itself.
    Frames(1);
    EXPECT_EQ(field->text(), "नमस्");
    EXPECT_EQ(trace, (Trace{"changed नमस्"})) << "a lowered limit cuts in the frame, raised";
    // The field is still editing, so the caret must not be left beyond the four code points that
    // remain.
    EXPECT_LE(field->caretPosition(), 4);
}

TEST_F(InputFieldTest, BackspaceAndDeleteTakeTheSelectionOrOneCodePoint) {
    struct Case {
        const char* what;
        std::string text;
        int from, to; // the caret at `to`, the selection reaching back to `from`
        KeyCode key;
        std::string after;
        int caret;
    };
    // All positions are code points. In "a😀b" the caret at 2 lies behind the four-byte character,
    // and one Backspace removes all of it and moves the caret to 1.
    const Case cases[] = {
        {"Backspace at the end", "abc", 3, 3, KeyCode::Backspace, "ab", 2},
        {"Backspace at the start", "abc", 0, 0, KeyCode::Backspace, "abc", 0},
        {"Delete at the start", "abc", 0, 0, KeyCode::Delete, "bc", 0},
        {"Delete at the end", "abc", 3, 3, KeyCode::Delete, "abc", 3},
        {"Backspace in the middle", "abc", 2, 2, KeyCode::Backspace, "ac", 1},
        {"Backspace over a selection", "abcd", 1, 3, KeyCode::Backspace, "ad", 1},
        {"Delete over a selection", "abcd", 1, 3, KeyCode::Delete, "ad", 1},
        {"Delete over a selection made leftwards", "abcd", 3, 1, KeyCode::Delete, "ad", 1},
        {"Backspace takes the vowel sign only", "कि", 2, 2, KeyCode::Backspace, "क", 1},
        {"Delete takes the consonant only", "कि", 0, 0, KeyCode::Delete, "ि", 0},
        {"Backspace after a virama", "क्ष", 2, 2, KeyCode::Backspace, "कष", 1},
        {"Gujarati: Backspace at the end", "નમસ્તે", 6, 6, KeyCode::Backspace, "નમસ્ત", 5},
        {"a four-byte character whole", "a😀b", 2, 2, KeyCode::Backspace, "ab", 1},
        {"Delete of a four-byte character", "a😀b", 1, 1, KeyCode::Delete, "ab", 1},
        {"everything selected", "Om", 0, 2, KeyCode::Delete, "", 0},
    };
    for (const Case& c : cases) {
        Edit(c.text, c.from, c.to);
        // The trace was emptied at the end of Edit, so whatever is in it now was raised by this
        // key alone.
        Press(c.key);
        EXPECT_EQ(field->text(), c.after) << c.what;
        EXPECT_EQ(field->caretPosition(), c.caret) << c.what;
        // A key that changes nothing, such as Backspace at the start, must raise nothing. One that
        // does raises a single change, even when it removes a whole selection.
        Trace want;
        if (c.after != c.text) want.push_back("changed " + c.after);
        EXPECT_EQ(trace, want) << c.what;
    }
}

// The first press acts too, so the totals are one more than the repeats: Backspace with 3 repeats
// removes four letters of "Ravind" and leaves "Ra".
TEST_F(InputFieldTest, AHeldKeyRepeatsButIsNoNewPressForTheScene) {
    struct Case {
        const char* what;
        KeyCode key;
        int repeats;
        std::string after;
    };
    const Case cases[] = {
        {"Backspace", KeyCode::Backspace, 3, "Ra"},
        {"Left, then typed", KeyCode::Left, 2, "Rav|ind"},
        {"Delete at the end", KeyCode::Delete, 5, "Ravind"},
    };
    for (const Case& c : cases) {
        Edit("Ravind", 6, 6);
        app->Inject(KeyEvent(T::KeyDown, c.key));
        Frames(1);
        for (int i = 0; i < c.repeats; ++i) {
            app->Inject(KeyEvent(T::KeyDown, c.key, false, false, true));
            Frames(1);
        }
        app->Inject(KeyEvent(T::KeyUp, c.key));
        Frames(1);
        // Left changes no text, so a typed bar shows where the caret stopped: one press and two
        // repeats take it from 6 to 3.
        if (c.key == KeyCode::Left) Type("|");
        EXPECT_EQ(field->text(), c.after) << c.what;
    }

    // Not editing, the scene reads one press however long the key is held.
    field->DeactivateInputField();
    // Cleared after the editing ended, so that its end event is not in the comparison below.
    trace.clear();
    app->Inject(KeyEvent(T::KeyDown, KeyCode::Escape));
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        app->Inject(KeyEvent(T::KeyDown, KeyCode::Escape, false, false, true));
        Frames(1);
        // The repeats leave the key held, so GetKey stays true although GetKeyDown was true once
        // only.
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "held";
    }
    app->Inject(KeyEvent(T::KeyUp, KeyCode::Escape));
    Frames(1);
    // KeyWatcher would add a line for each frame in which it saw a new press; a single "down"
    // shows that the three repeats were none.
    EXPECT_EQ(trace, (Trace{"scene: Escape down", "scene: Escape up"}));
}

TEST_F(InputFieldTest, EnterSubmitsEscapeCancelsAndTheMenuNeverSeesEither) {
    struct Case {
        const char* what;
        std::function<void()> before;
        KeyCode key;
        Trace trace;
        std::string text;
        bool editing;
    };
    // Activation puts the caret at the end, so " Rao" lands behind "Asha". The text is set before
    // the editing starts, which makes "Asha" what Escape goes back to.
    auto typedOver = [this] {
        field->SetTextWithoutNotify("Asha");
        field->ActivateInputField();
        Type(" Rao");
    };
    // Enter raises submit before end. Escape never submits, and raises a change only if it has
    // something to undo. Where the trace is empty the field used the key, or left it to the input
    // method, and neither the scene nor the default button got it.
    const Case cases[] = {
        {"Enter while editing",
         typedOver,
         KeyCode::Return,
         {"submit Asha Rao", "end Asha Rao"},
         "Asha Rao",
         false},
        {"Escape while editing: back to the text it began with",
         typedOver,
         KeyCode::Escape,
         {"changed Asha", "end Asha"},
         "Asha",
         false},
        {"Escape with nothing changed",
         [this] {
             field->SetTextWithoutNotify("Asha");
             field->ActivateInputField();
         },
         KeyCode::Escape,
         {"end Asha"},
         "Asha",
         false},
        {"Enter while composing is the input method's",
         [this] {
             field->SetTextWithoutNotify("Asha");
             field->ActivateInputField();
             // Leaves the composition open, so the key under test arrives while the input method
             // is at work.
             Compose("न", 1);
         },
         KeyCode::Return,
         {},
         "Asha",
         true},
        {"Escape while composing is the input method's",
         [this] {
             field->SetTextWithoutNotify("Asha");
             field->ActivateInputField();
             Compose("न", 1);
         },
         KeyCode::Escape,
         {},
         "Asha",
         true},
        {"Enter, not editing: the menu's default button",
         [this] { field->SetTextWithoutNotify("Asha"); },
         KeyCode::Return,
         {"scene: Enter down", "ok clicked", "scene: Enter up"}, // the button at the input step
         "Asha",
         false},
        {"Escape, not editing: the menu's back key",
         [this] { field->SetTextWithoutNotify("Asha"); },
         KeyCode::Escape,
         {"scene: Escape down", "scene: Escape up"},
         "Asha",
         false},
    };
    for (const Case& c : cases) {
        // The composing cases end with the field still editing; this stops that before the next
        // case sets its text.
        field->DeactivateInputField();
        c.before();
        // Drops the events of the set-up, such as the change raised by typing " Rao", and the end
        // event from the line above.
        trace.clear();
        Press(c.key); // down in one frame, up in the next
        // Covers the frame of the release too: Enter ends the editing on its press, and the
        // release that follows must not reach the scene or click ok either.
        EXPECT_EQ(trace, c.trace) << c.what;
        EXPECT_EQ(field->text(), c.text) << c.what;
        EXPECT_EQ(field->isFocused(), c.editing) << c.what;
    }
}

TEST_F(InputFieldTest, ACompositionIsShownAtTheCaretButIsNoPartOfTheTextUntilCommitted) {
    struct Step {
        const char* what;
        std::function<void()> act;
        // The text as committed, the string on screen, and the composition alone. The first two
        // differ only while a composition is open.
        std::string text, shown, composition;
        Trace trace;
    };
    // One field goes through all the steps. The commit puts six code points behind "a", so the
    // caret stands at 7, and Shift+Home then selects everything before "b". Composing over that
    // selection shows "zb" while the text stays whole, because the selection is replaced by a
    // commit and not by a composition.
    const Step steps[] = {
        {"composing between a and b", [this] { Compose("नम", 1); }, "ab", "aनमb", "नम", {}},
        {"the composition grows", [this] { Compose("नमस", 3); }, "ab", "aनमसb", "नमस", {}},
        {"keys are the input method's",
         [this] { Press(KeyCode::Backspace), Press(KeyCode::Left); },
         "ab",
         "aनमसb",
         "नमस",
         {}},
        {"committed", [this] { Type("नमस्ते"); }, "aनमस्तेb", "aनमस्तेb", "", {"changed aनमस्तेb"}},
        {"a composition given up", [this] { Compose("x", 1), Compose("", 0); }, "aनमस्तेb", "aनमस्तेb", "", {}},
        {"over a selection, which stays until the commit",
         [this] { Press(KeyCode::Home, true), Compose("z", 1); },
         "aनमस्तेb",
         "zb",
         "z",
         {}},
        {"its control characters dropped", [this] { Compose("z\x01y\n", 2); }, "aनमस्तेb", "zyb", "zy", {}},
        {"editing ended: dropped, the text kept",
         [this] { field->DeactivateInputField(), Frames(1); },
         "aनमस्तेb",
         "aनमस्तेb",
         "",
         {"end aनमस्तेb"}},
    };
    // Puts the caret between a and b, so that text on both sides shows where the composition is
    // inserted.
    Edit("ab", 1, 1);
    for (const Step& s : steps) {
        trace.clear();
        s.act();
        EXPECT_EQ(field->text(), s.text) << s.what;
        EXPECT_EQ(shown(), s.shown) << s.what;
        EXPECT_EQ(field->composition(), s.composition) << s.what;
        // Composing alone raises no event; the change comes with the commit, and carries the full
        // text.
        EXPECT_EQ(trace, s.trace) << s.what;
    }
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenUtf8AreDroppedWhereverTextComesFrom) {
    struct Case {
        const char* what;
        // The kept text never has a substitute for what was dropped: a broken sequence vanishes,
        // and reading goes on at the next good byte.
        std::string in, kept;
    };
    // The NUL case gives its length, as the literal would otherwise end at the NUL. The line
    // separator's literal is split because b is a hex digit and would be read as part of the
    // escape before it. That separator and the kept joiner differ only in their third byte, so
    // cleaning has to look at the whole sequence.
    const Case cases[] = {
        {"a tab", "a\tb", "ab"},
        {"a line break", "a\r\nb", "ab"},
        {"an escape sequence's escape", "\x1b[A", "[A"},
        {"NUL", std::string("a\0b", 3), "ab"},
        {"DEL", "x\x7fy", "xy"},
        {"a C1 control (NEL)", "x\xc2\x85y", "xy"},
        {"the line separator",
         "a\xe2\x80\xa8"
         "b",
         "ab"},
        {"stray continuation bytes", "\x80\xbfok", "ok"},
        {"a sequence cut short", "\xe0\xa4x", "x"},
        {"a sequence cut short at the end", "न\xe0\xa4", "न"},
        {"an overlong slash", "\xc0\xaf/", "/"},
        {"a surrogate", "\xed\xa0\x80z", "z"},
        {"past U+10FFFF", "\xf4\x90\x80\x80z", "z"},
        {"bytes UTF-8 never uses", "\xfe\xffok", "ok"},
        {"a bad byte between Devanagari letters", "न\xffम", "नम"},
        {"kept: the joiners conjuncts need", "क्\xe2\x80\x8dष", "क्\xe2\x80\x8dष"},
        {"kept: a real replacement character", "\xef\xbf\xbd", "\xef\xbf\xbd"},
        {"only dropped bytes", "\x01\x02\xff", ""},
    };
    for (const Case& c : cases) {
        // The function is tested by itself first, then through typing, composing and setText,
        // since each of these has to clean its text on its own path.
        EXPECT_EQ(CleanTypedText(c.in), c.kept) << c.what;
        Edit("", 0, 0);
        Type(c.in);
        EXPECT_EQ(field->text(), c.kept) << c.what << ", typed";
        // Typing nothing but dropped bytes leaves the text as it was, so no change may be raised.
        EXPECT_EQ(trace, c.kept.empty() ? Trace{} : Trace{"changed " + c.kept}) << c.what << ", typed";
        Compose(c.in, 0);
        EXPECT_EQ(field->composition(), c.kept) << c.what << ", composed";
        // Ends the editing and with it the open composition, so that setText is checked on a field
        // at rest.
        field->DeactivateInputField();
        field->setText(c.in);
        EXPECT_EQ(field->text(), c.kept) << c.what << ", set";
    }
}

TEST_F(InputFieldTest, TheTextInputIsOnExactlyWhileAFieldEdits) {
    // Kept outside the table because one step creates the field and the next destroys it; those
    // steps capture it by reference.
    InputField* second = nullptr;
    // Has to outlive the step that subscribes, or the end event raised in the next step would go
    // unheard.
    Subscription secondEnded;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool textInput, editing;
        Trace trace;
    };
    // The steps build on one another: the "Om" typed early on is the text every later end event
    // reports.
    const Step steps[] = {
        {"at rest", [] {}, false, false, {}},
        {"a click on the field",
         [this] {
             // This point is inside the field, left of its centre.
             app->Click({700, 540}), Frames(1);
         },
         true,
         true,
         {}},
        {"typed", [this] { Type("Om"); }, true, true, {"changed Om"}},
        {"a click elsewhere: ended, kept",
         [this] {
             // Outside the field and also clear of the ok button, so nothing else adds to the
             // trace.
             app->Click({1500, 900}), Frames(1);
         },
         false,
         false,
         {"end Om"}},
        {"ActivateInputField", [this] { field->ActivateInputField(), Frames(1); }, true, true, {}},
        {"again: nothing more", [this] { field->ActivateInputField(), Frames(1); }, true, true, {}},
        {"DeactivateInputField",
         [this] { field->DeactivateInputField(), Frames(1); },
         false,
         false,
         {"end Om"}},
        {"again: nothing more", [this] { field->DeactivateInputField(), Frames(1); }, false, false, {}},
        {"a click, then Enter",
         [this] {
             // Press runs two frames, so the checks come after the release as well.
             app->Click({700, 540}), Frames(1), Press(KeyCode::Return);
         },
         false,
         false,
         {"submit Om", "end Om"}},
        {"switched off while editing",
         [this] { field->ActivateInputField(), field->gameObject().SetActive(false), Frames(1); },
         false,
         false,
         {"end Om"}},
        {"switched on again: not editing",
         [this] { field->gameObject().SetActive(true), Frames(1); },
         false,
         false,
         {}},
        {"not interactable: a click does nothing",
         [this] {
             field->setInteractable(false), app->Click({700, 540}), Frames(1);
         },
         false,
         false,
         {}},
        {"made not interactable while editing",
         [this] {
             // The comma operator runs these strictly in order, with a single frame at the end.
             // The field starts editing and loses its interactability before any frame has run,
             // and still has to raise its end event.
             field->setInteractable(true), field->ActivateInputField(), field->setInteractable(false),
                 Frames(1);
         },
         false,
         false,
         {"end Om"}},
        {"a second field's click ends the first's editing",
         [&, this] {
             field->setInteractable(true);
             field->ActivateInputField();
             // Made under the same parent as the first field, so its place can be given on the
             // same canvas.
             second = &InputField::Create("second", *field->transform().parent(), {600, 80});
             // 300 below the canvas centre puts its middle at y 240, clear of the first field,
             // which begins at y 500. The click below aims at that middle.
             second->transform().setLocalPosition({0, -300, 0});
             secondEnded =
                 second->onEndEdit.Subscribe([this](std::string) { trace.push_back("second ended"); });
             // Lets the new field go through a frame before it is clicked.
             Frames(1);
             app->Click({960, 240});
             Frames(1);
         },
         true,
         false,
         {"end Om"}},
        {"the second destroyed while editing",
         [&] { Destroy(second->gameObject()), Frames(1); },
         false,
         false,
         {"second ended"}},
    };
    for (const Step& s : steps) {
        trace.clear();
        s.act();
        // During the hand-over to the second field this stays true although the first has ended,
        // so the first field's end must not switch off what the second has just switched on.
        EXPECT_EQ(Input::textInputActive(), s.textInput) << s.what;
        EXPECT_EQ(field->isFocused(), s.editing) << s.what;
        EXPECT_EQ(trace, s.trace) << s.what;
    }
}

// A press puts the caret at the boundary nearest to it, whether it starts the editing or
// comes during it; the boundaries' places here are the widths of the text before them.
TEST_F(InputFieldTest, APressPutsTheCaretAtTheNearestBoundary) {
    struct Case {
        const char* what;
        std::string text, before; // pressed at 672 + the width of `before` + nudge
        float nudge;
        int caret;
    };
    const Case cases[] = {
        {"Latin, just past the space", "Asha Rao", "Asha ", 2, 5},
        {"Latin, just short of a word's end", "Asha Rao", "Asha", -2, 4},
        {"Devanagari, just past the space", "नमस्ते दोस्त", "नमस्ते ", 2, 7},
        {"Gujarati, just past the space", "નમસ્તે મિત્ર", "નમસ્તે ", 2, 7},
        {"left of the text", "Asha Rao", "", -4, 0},
        {"right of the text", "Asha Rao", "Asha Rao", 100, 8},
    };
    // Nothing ends the editing between cases, so the first click starts it and the later ones
    // arrive while the field is already editing.
    for (const Case& c : cases) {
        field->SetTextWithoutNotify(c.text);
        Frames(1);
        // For "Asha " with a nudge of 2, the press lands 2 units into the R, nearer to boundary 5
        // than to 6. With a nudge of -2 behind "Asha", boundary 4 is nearer than 3. Outside the
        // text the ends win: 668 gives 0, and 100 past the end gives 8.
        float x = 672 + TextRenderer::Measure(c.before, field->textComponent->style()).x + c.nudge;
        app->Click({x, 540});
        Frames(1);
        EXPECT_TRUE(field->isFocused()) << c.what;
        EXPECT_EQ(field->caretPosition(), c.caret) << c.what;
        // A plain click leaves no selection, so the anchor goes with the caret.
        EXPECT_EQ(field->selectionAnchorPosition(), c.caret) << c.what;
    }
}

// Where the input method's window goes: from the caret to the visible text's right edge, over
// the line, inside the field; the caret stays in view as the text outgrows the field.
TEST_F(InputFieldTest, TheCaretStaysInViewAndTheInputMethodsAreaFollowsIt) {
    struct Step {
        const char* what;
        std::function<void()> act;
        float caretX; // canvas units
    };
    // Each step continues from the last. The 60 letters are far wider than the 576 visible units,
    // so End has to scroll, and Home has to undo it.
    const Step steps[] = {
        {"empty", [] {}, 672},
        // 1245: the caret's width (3) inside the last visible unit, 1248.
        {"far too long for the field", [this] { Type(std::string(60, 'W')); }, 1245},
        {"Home: scrolled back to the start", [this] { Press(KeyCode::Home); }, 672},
        {"End: scrolled to the end again", [this] { Press(KeyCode::End); }, 1245},
    };
    field->ActivateInputField();
    Frames(1);
    for (const Step& s : steps) {
        s.act();
        Rect area = Input::textInputArea();
        EXPECT_NEAR(area.x, s.caretX, 0.01) << s.what;
        // The right edge stays at 1248 wherever the caret is, so the width shrinks as the caret
        // moves right: 576 at the start and 3 at the far end.
        EXPECT_NEAR(area.x + area.width, 1248, 0.01) << s.what;
        EXPECT_GE(area.y, 500) << s.what;
        EXPECT_LE(area.y + area.height, 580) << s.what;
        EXPECT_GT(area.height, 30) << s.what;
    }
    // Somewhere inside: a step left of the end does not scroll.
    Press(KeyCode::Left);
    // The caret moved left by one W while the text stayed put. Had the text scrolled along, the
    // caret would still be at 1245; the lower bound of 60 units allows for the width of that one
    // letter.
    EXPECT_LT(Input::textInputArea().x, 1245);
    EXPECT_GT(Input::textInputArea().x, 1245 - 60);
    field->DeactivateInputField();
    Frames(1);
    // Scrolling moves the text's own rectangle, so its left corner shows whether the scroll was
    // undone once the editing ended.
    Vec3 corners[4];
    field->textComponent->rectTransform().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 672, 0.01) << "at rest the text shows from its start";
}

TEST_F(InputFieldTest, TheCaretBlinksOnUnscaledTimeAndWakesTheWindowToDoIt) {
    struct Step {
        const char* what;
        int frames; // at 60 a second, from the step before
        std::function<void()> act;
        bool visible;
    };
    // A turn lasts half a second, or 30 frames. The running totals are 15, 45, 75 and 105 frames,
    // which fall into turns one to four: shown, hidden, shown, hidden. A key restarts the count,
    // and as its release takes one frame, the next two checks come at about 25 and 37 frames, on
    // either side of the turn.
    const Step steps[] = {
        {"just activated", 0, [] {}, true},
        {"a quarter second", 15, [] {}, true},
        {"three quarters: hidden", 30, [] {}, false},
        {"a second and a quarter", 30, [] {}, true},
        {"a second and three quarters", 30, [] {}, false},
        {"a key shows it at once", 0, [this] { Press(KeyCode::Left); }, true},
        {"and starts the half second again", 24, [] {}, true},
        {"after it", 12, [] {}, false},
        {"a selection shows no caret", 0, [this] { Press(KeyCode::Home, true); }, false},
    };
    field->SetTextWithoutNotify("Asha");
    Time::setTimeScale(0); // a paused game still blinks
    field->ActivateInputField();
    for (const Step& s : steps) {
        s.act();
        // Runs nothing for 0 frames, so those steps are checked right after their action.
        Frames(s.frames);
        EXPECT_EQ(field->caretVisible(), s.visible) << s.what;
        // Between its turns the caret asks for no frames: an idle window sleeps till the next.
        if (s.frames > 0) {
            EXPECT_FALSE(app->nextFrameState().busy) << s.what;
        }
    }
    // Drops the selection of the last step, which hid the caret, and starts a new turn.
    Press(KeyCode::End);
    FrameWaitState wait = app->nextFrameState();
    // Press runs one more frame after the one that restarted the turn, so 1/60 of a second has
    // gone: 0.5 - 0.0167 leaves about 0.483 seconds to wait.
    EXPECT_NEAR(wait.realDeadline - wait.realTime, 0.5 - 1.0 / 60, 1e-3) << "the next turn wakes the window";

    // An interval of 0 turns the blinking off and leaves the caret shown for as long as the field
    // edits.
    field->caretBlinkInterval = 0;
    field->DeactivateInputField();
    Frames(1);
    EXPECT_EQ(app->nextFrameState().realDeadline, FrameWaitState::kNever)
        << "not editing: nothing to wake for";
    EXPECT_FALSE(field->caretVisible());
    field->ActivateInputField();
    // 100 frames are more than a second and a half, enough for three turns if the caret still
    // blinked.
    Frames(100);
    EXPECT_TRUE(field->caretVisible()) << "no blink";
    // A caret that never turns needs no wake-up, even while editing.
    EXPECT_EQ(app->nextFrameState().realDeadline, FrameWaitState::kNever);
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileEmptyAndNotEdited) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // Editing alone hides the placeholder, before anything is typed. Ending the editing brings it
    // back only if the text is empty.
    const Step steps[] = {
        {"empty, at rest", [] {}, true},
        {"editing, empty", [this] { field->ActivateInputField(); }, false},
        {"typed", [this] { Type("Om"); }, false},
        {"at rest with text", [this] { field->DeactivateInputField(); }, false},
        {"emptied from code", [this] { field->setText(""); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        // The placeholder is checked after a frame has passed, not straight after the action.
        Frames(1);
        EXPECT_EQ(field->placeholder->enabled(), s.shown) << s.what;
        // It is hidden by disabling the component; its own text has to stay, ready to be shown
        // again.
        EXPECT_EQ(field->placeholder->text, "Your name") << s.what;
    }
}

// Drawn at one pixel per canvas unit: the field's box spans pixel columns 510..1410 and rows
// 490..590, its text starting at column 522; white text on black, a red caret, a blue
// selection.
class InputFieldPixelsTest : public FieldTest {
protected:
    // The 900 by 100 box around the centre (960, 540) of the screen. The right and bottom bounds
    // are exclusive, as the loops in Columns use them.
    static constexpr int kLeft = 510, kRight = 1410, kTop = 490, kBottom = 590;
    // The bytes are read as one little-endian number, so red is the lowest byte and alpha the
    // highest.
    static constexpr uint32_t kRed = 0xff0000ff, kBlue = 0xffff0000, kBlack = 0xff000000; // R, G, B, A bytes
    InputFieldPixelsTest() {
        // Ends the headless app of the base fixture before the one that draws is made, so that the
        // two never exist together.
        app.reset();
        AppOptions options;
        options.display = AppOptions::Display::Software;
        options.width = 1920;
        options.height = 1080;
        options.dataDir = data.path();
        app = std::make_unique<App>(options);
        LoadScene([this] {
            Canvas& canvas = Canvas::Create("Canvas");
            field = &InputField::Create("name", canvas.transform(), {900, 100});
            // Ink and the colour tests below depend on this black ground: any other would count as
            // ink or tint the edges of the glyphs.
            field->GetComponent<Image>()->color = Color::Black();
            field->textComponent->fontSize = 48;
            field->caretColor = Color::Rgba8(255, 0, 0);
            field->selectionColor = Color::Rgba8(0, 0, 255);
            // With blinking off the caret is in every shot taken while editing, however many
            // frames the key presses took.
            field->caretBlinkInterval = 0;
        });
        Watch();
        Frames(1);
    }
    // Equal red, green and blue above a small threshold. This leaves out the black ground, the red
    // caret and the blue selection, but takes in the grey edges of glyphs.
    static bool Ink(uint32_t px) { // what white text puts on black, at any coverage
        uint8_t c[4];
        std::memcpy(c, &px, 4);
        return c[0] > 24 && c[0] == c[1] && c[1] == c[2];
    }
    // The field's pixel columns holding a pixel that passes `test`.
    static std::vector<int> Columns(const PixelBuffer& shot, const std::function<bool(uint32_t)>& test) {
        std::vector<int> out;
        for (int x = kLeft; x < kRight; ++x)
            for (int y = kTop; y < kBottom; ++y)
                if (test(shot.at(x, y))) {
                    // Each column goes in once, from left to right. Gap and the uses of front()
                    // and back() need the list ascending and without duplicates.
                    out.push_back(x);
                    break;
                }
        return out;
    }
    // The widest run of columns without ink between the first and the last: the words' gap.
    static std::pair<int, int> Gap(const std::vector<int>& ink) {
        // Starts as an empty run, and stays so if there are fewer than two ink columns. Ink in
        // columns 10, 11 and 15 gives 15 - 11 - 1 = 3 blank columns, so the result is 12 to 14. Of
        // two equally wide runs the first is kept.
        int from = 0, to = -1;
        for (size_t i = 1; i < ink.size(); ++i)
            if (ink[i] - ink[i - 1] - 1 > to - from + 1) from = ink[i - 1] + 1, to = ink[i] - 1;
        return {from, to};
    }
    // Runs a frame first, so that what the test just changed is in the picture.
    PixelBuffer Shot() {
        Frames(1);
        return *app->Screenshot();
    }
    // The field is at rest while this is drawn, so neither a caret nor a selection gets in the way
    // of the ink.
    std::vector<int> InkColumns(const std::string& text) {
        field->DeactivateInputField();
        field->SetTextWithoutNotify(text);
        return Columns(Shot(), Ink);
    }
    // Editing `text` with the caret moved left so often from its end (-1: Home).
    std::vector<int> CaretColumns(const std::string& text, int leftPresses) {
        // Starting the editing anew puts the caret at the end, which is where the left presses are
        // counted from; 0 leaves it there.
        field->DeactivateInputField();
        field->SetTextWithoutNotify(text);
        field->ActivateInputField();
        if (leftPresses < 0)
            Press(KeyCode::Home);
        else
            Press(KeyCode::Left, leftPresses);
        // Only the caret's exact red counts; a pixel blended with something else is passed over.
        return Columns(Shot(), [](uint32_t px) { return px == kRed; });
    }
};

// The caret before the second word falls in the blank between the words, and at either end
// of the text it sits at the first or last ink; a caret measured without the per-script
// shaping (one font for all, or bytes for letters) would land inside a word.
TEST_F(InputFieldPixelsTest, TheCaretIsDrawnWhereTheShapedTextPutsItsBoundary) {
    // Asked in the test because a fatal assertion can't be used in the fixture's constructor,
    // where this app is made.
    ASSERT_TRUE(app->ok());
    struct Case {
        const char* what;
        std::string text;
        // The number of Left presses from the end of the text to the start of the second word; one
        // more press crosses the space.
        int secondWordCodePoints;
    };
    const Case cases[] = {
        {"Latin", "Asha Rao", 3},
        {"Devanagari", "नमस्ते दोस्त", 5}, // द ो स ् त
        {"Gujarati", "નમસ્તે મિત્ર", 5},   // મ િ ત ્ ર: the i sign is drawn before its letter
        {"Devanagari, a conjunct first", "नमस्ते क्षमा", 5}, // क ् ष म ा
    };
    for (const Case& c : cases) {
        std::vector<int> ink = InkColumns(c.text);
        ASSERT_FALSE(ink.empty()) << c.what;
        auto [gapFrom, gapTo] = Gap(ink);
        // A difference of 4 means at least five blank columns. With a narrower gap, the tolerances
        // below would reach into the letters on either side.
        ASSERT_GE(gapTo - gapFrom, 4) << c.what << ": the words' gap";
        struct Where {
            const char* what;
            int leftPresses;
            int from, to; // where the caret's middle column may be
        };
        // The ranges allow a column or two for rounding. At the two ends they reach up to five
        // columns outward, as a glyph's advance can extend past its ink, but just one column
        // inward.
        const Where places[] = {
            {"before the second word", c.secondWordCodePoints, gapFrom - 1, gapTo + 2},
            {"after the first word", c.secondWordCodePoints + 1, gapFrom - 2, gapTo + 1},
            {"at the end", 0, ink.back() - 1, ink.back() + 5},
            {"at the start", -1, ink.front() - 5, ink.front() + 1},
        };
        for (const Where& w : places) {
            std::vector<int> caret = CaretColumns(c.text, w.leftPresses);
            ASSERT_FALSE(caret.empty()) << c.what << ", " << w.what;
            // The caret is 3 units wide at one pixel per unit; a fourth column is allowed for
            // where it falls between pixels.
            EXPECT_LE(caret.size(), 4u) << c.what << ", " << w.what;
            // Of three columns, 3 / 2 = 1 picks the second, so the caret is judged by its centre
            // and not by an edge.
            int middle = caret[caret.size() / 2];
            EXPECT_GE(middle, w.from) << c.what << ", " << w.what;
            EXPECT_LE(middle, w.to) << c.what << ", " << w.what;
        }
    }
}

TEST_F(InputFieldPixelsTest, TheSelectionIsDrawnBehindTheSelectedTextOnly) {
    ASSERT_TRUE(app->ok());
    // Measured with nothing selected, as a reference for where the words begin and end.
    std::vector<int> ink = InkColumns("नमस्ते दोस्त");
    auto [gapFrom, gapTo] = Gap(ink);
    field->ActivateInputField();
    // The caret starts at the end, so five shifted Lefts cover the five code points of the second
    // word and stop behind the space.
    Press(KeyCode::Left, 5, true); // दोस्त selected
    PixelBuffer shot = Shot();
    // A column counts as soon as one of its pixels is pure blue, so glyphs in front of the tint
    // don't break up the span.
    std::vector<int> tinted = Columns(shot, [](uint32_t px) { return px == kBlue; });
    ASSERT_FALSE(tinted.empty());
    EXPECT_GE(tinted.front(), gapFrom - 1) << "from the second word's start";
    EXPECT_LE(tinted.front(), gapTo + 2) << "from the second word's start";
    EXPECT_GE(tinted.back(), ink.back() - 1) << "to the text's end";
    EXPECT_LE(tinted.back(), ink.back() + 5) << "to the text's end";
    // The text is drawn over the tint: the span holds glyph pixels as well.
    int over = 0;
    // Counts the pixels inside the tinted span that are neither tint nor ground. A tint drawn in
    // front of the text would leave hardly any. The caret can't add to the count, as it is hidden
    // while something is selected.
    for (int x = tinted.front(); x <= tinted.back(); ++x)
        for (int y = kTop; y < kBottom; ++y)
            over += shot.at(x, y) != kBlue && shot.at(x, y) != kBlack;
    EXPECT_GT(over, 20) << "glyph pixels over the tint";
}

TEST_F(InputFieldPixelsTest, ALongTextScrollsSoTheCaretIsDrawnInsideTheField) {
    ASSERT_TRUE(app->ok());
    field->ActivateInputField();
    Type(std::string(80, 'M'));
    // Without scrolling, the caret would stand behind all 80 letters, far outside the columns
    // searched, and the list would be empty.
    std::vector<int> caret = Columns(Shot(), [](uint32_t px) { return px == kRed; });
    ASSERT_FALSE(caret.empty()) << "the caret is in view";
    // The text's part of the field ends at column 1398; the caret keeps its width inside it.
    EXPECT_GE(caret.front(), 1390);
    // Being 3 columns wide, the caret should begin near 1398 - 3 = 1395; the lower bound of 1390
    // leaves a little room for rounding.
    EXPECT_LE(caret.back(), 1398);
}

} // namespace
