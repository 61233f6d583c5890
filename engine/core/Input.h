#pragma once
// Keys and the pointer as the frame loop saw them this frame. Mouse and touch both drive
// the one pointer; the Escape key is also the phone's back key.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Return, Space, Backspace, Left, Right, Up, Down, Tab };

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll };
    Type type;
    Vec2 position; // canvas units, for pointer events
    KeyCode key = KeyCode::None;
    std::string text{}; // typed text, for Text events
    Vec2 delta{};       // wheel notches for Scroll: x to the right, y away from the user
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key); // pressed this frame
    static bool GetKeyUp(KeyCode key);   // released this frame
    static Vec2 mousePosition();         // canvas units
    static bool GetMouseButton();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);
    static const std::string& inputString(); // text typed this frame
    // Something answered this frame's press or release of `key` before the scene's Update:
    // GetKeyDown and GetKeyUp read false for it for the rest of the frame, so one press acts once.
    static void Use(KeyCode key);

    // Frame loop side: events of this frame, in order.
    static void BeginFrame();
    static void Apply(const InputEvent& e);
    static void Reset();
};

} // namespace engine
