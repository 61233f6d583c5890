/*
 * Turns the frame's input events into state that can be asked for at any point in the frame. The
 * frame loop calls BeginFrame to drop what lasts one frame, then Apply for each event in order;
 * the getters then read the single g_input. Use takes a key's press or release away from whoever
 * asks later.
 */
#include "engine/core/Input.h"

#include <bitset>

namespace engine {
namespace {
// F11 has the value 19, so each set has 20 bits. Indexing a bitset with [] is not range-checked,
// so a key added after F11 must be named here.
constexpr size_t kKeys = size_t(KeyCode::F11) + 1; // the last key
struct State {
    // `held` lasts from press to release; `down` and `up` last one frame.
    std::bitset<kKeys> held, down, up;
    std::bitset<kKeys> repeated; // pressed, or repeated while held, this frame
    std::bitset<kKeys> usedHeld; // held keys whose press was used: their release is too
    Vec2 pointer;
    // Kept apart so that a tap that begins and ends within one frame is still seen: `button` is
    // false again, `pressed` stays true.
    bool button = false, pressed = false;
    bool multiTouch = true;
    std::string typed;
    bool textInput = false;
    Rect textArea;
} g_input;
} // namespace

bool Input::GetKey(KeyCode k) {
    return g_input.held[size_t(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return g_input.down[size_t(k)];
}
bool Input::GetKeyRepeated(KeyCode k) {
    return g_input.repeated[size_t(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return g_input.up[size_t(k)];
}
Vec2 Input::mousePosition() {
    return g_input.pointer;
}
bool Input::GetMouseButton() {
    return g_input.button;
}
bool Input::GetMouseButtonDown() {
    return g_input.pressed;
}
bool Input::multiTouchEnabled() {
    return g_input.multiTouch;
}
void Input::setMultiTouchEnabled(bool on) {
    g_input.multiTouch = on;
}
const std::string& Input::inputString() {
    return g_input.typed;
}

void Input::Use(KeyCode k) {
    g_input.down[size_t(k)] = false;
    g_input.up[size_t(k)] = false;
    g_input.repeated[size_t(k)] = false;
    // Only a key still held has a release to come. If it went down and up within this frame,
    // clearing `up` above was enough.
    if (g_input.held[size_t(k)]) g_input.usedHeld[size_t(k)] = true;
}

void Input::StartTextInput(Rect area) {
    g_input.textInput = true;
    g_input.textArea = area;
}
void Input::StopTextInput() {
    g_input.textInput = false;
    g_input.textArea = {};
}
bool Input::textInputActive() {
    return g_input.textInput;
}
Rect Input::textInputArea() {
    return g_input.textArea;
}

// Held keys, usedHeld, the pointer and its button carry over, as no new event arrives for a key or
// button that simply stays down.
void Input::BeginFrame() {
    g_input.down.reset();
    g_input.up.reset();
    g_input.repeated.reset();
    g_input.typed.clear();
    g_input.pressed = false;
}

void Input::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::PointerDown:
        g_input.button = g_input.pressed = true, g_input.pointer = e.position;
        break;
    case InputEvent::Type::PointerMove:
        g_input.pointer = e.position;
        break;
    case InputEvent::Type::PointerUp:
        g_input.button = false, g_input.pointer = e.position;
        break;
    case InputEvent::Type::KeyDown:
        // A repeat of a key whose press was used is used too, as its release will be.
        if (!(e.repeat && g_input.usedHeld[size_t(e.key)])) g_input.repeated[size_t(e.key)] = true;
        if (e.repeat) break; // the key is held already: no new press
        // A KeyDown for a key already held gives no second press, even when it is not marked as a
        // repeat.
        if (!g_input.held[size_t(e.key)]) {
            g_input.down[size_t(e.key)] = true;
            g_input.usedHeld[size_t(e.key)] = false;
        }
        g_input.held[size_t(e.key)] = true;
        break;
    case InputEvent::Type::KeyUp:
        g_input.held[size_t(e.key)] = false;
        // Must be tested before it is cleared below. If Escape is pressed and used in frame 1 and
        // let go in frame 3, GetKeyUp stays false in frame 3, and the next press starts afresh.
        if (!g_input.usedHeld[size_t(e.key)]) g_input.up[size_t(e.key)] = true;
        g_input.usedHeld[size_t(e.key)] = false;
        break;
    case InputEvent::Type::Text:
        // Appended, since several Text events may come in one frame.
        g_input.typed += e.text;
        break;
    case InputEvent::Type::Scroll:
        g_input.pointer = e.position;
        break;
    case InputEvent::Type::Composition: // the text field being edited shows it
        break;
    }
}

void Input::Reset() {
    // Also puts multi-touch back on and turns text input off.
    g_input = State{};
}

} // namespace engine
