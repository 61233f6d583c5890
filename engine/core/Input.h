#pragma once
// Keys and the pointer as the frame loop saw them this frame. Mouse and touch both drive
// the one pointer; the Escape key is also the phone's back key.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A is there for Ctrl+A in text fields; G, D and K play the human's turn at the table; P, N and
// F11 are the watch mode's and the window's. New keys go last, so the others keep their values
// (and Input.cpp counts up to the last).
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Delete,
    Home,
    End,
    A,
    G,
    D,
    K,
    P,
    N,
    F11
};

struct InputEvent {
    // Composition: the text an input method is composing, not typed yet; a Text event commits it.
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll, Composition };
    Type type;
    Vec2 position; // canvas units, for pointer events
    KeyCode key = KeyCode::None;
    std::string text{}; // typed text for Text, the text being composed for Composition
    Vec2 delta{};       // wheel notches for Scroll: x to the right, y away from the user
    // Key events: a held key's repeated KeyDown (no new press), and the modifiers held.
    bool repeat = false;
    bool shift = false, ctrl = false;
    int cursor = 0; // Composition: the input method's cursor in `text`, in code points
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key); // pressed this frame
    // Pressed this frame, or held and repeated by the system's key repeat: for moving a focus.
    static bool GetKeyRepeated(KeyCode key);
    static bool GetKeyUp(KeyCode key); // released this frame
    static Vec2 mousePosition();       // canvas units
    static bool GetMouseButton();
    static bool GetMouseButtonDown(); // a press began this frame, even if released within it
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);
    static const std::string& inputString(); // text typed this frame
    // Something answered this frame's press or release of `key` before the scene's Update:
    // GetKeyDown and GetKeyUp read false for it for the rest of the frame, and a used press's
    // release reads false whenever it comes, so one press acts once.
    static void Use(KeyCode key);

    // The platform's text input: typed text and the input method's composition arrive only
    // while it is on. A text field turns it on while it edits, with the area it types in
    // (canvas units), beside which the input method shows its window; the frame loop hands
    // both to the window, and a headless run only keeps them.
    static void StartTextInput(Rect area); // again while on: the area moved
    static void StopTextInput();
    static bool textInputActive();
    static Rect textInputArea();

    // Frame loop side: events of this frame, in order.
    static void BeginFrame();
    static void Apply(const InputEvent& e);
    static void Reset();
};

} // namespace engine
