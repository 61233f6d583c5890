// The window's side of typing, on SDL's dummy display: SDL's key, text and composition
// events as the engine's input, repeats and modifiers included, and the platform's text
// input switched as a text field asks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;

namespace {

// The event starts zeroed, so fields not set here, such as the scancode, read as 0.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowInput, SdlEventsBecomeTheEnginesKeysTextAndCompositions) {
    // SDL picks its video driver when video starts, so the variable has to be set before the
    // window opens.
    testing_support::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    auto window = SdlRenderer::OpenWindow("typing", 640, 360);
    if (!window) GTEST_SKIP() << "no dummy display";
    EXPECT_FALSE(SDL_IsTextInputActive()) << "off until a field edits";

    window->SetTextInput(true, {100, 100, 400, 60});
    EXPECT_TRUE(SDL_IsTextInputActive());

    // The events go in as one batch and are expected back in the same order. Left Shift and right
    // Ctrl are used to show that a modifier counts from one side of the keyboard alone.
    std::vector<SDL_Event> pushed = {
        Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_LSHIFT),
        Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_LSHIFT, 1),
        Key(SDL_KEYUP, SDLK_LEFT),
        Key(SDL_KEYDOWN, SDLK_a, KMOD_RCTRL),
        Key(SDL_KEYDOWN, SDLK_HOME),
        Key(SDL_KEYDOWN, SDLK_END),
        Key(SDL_KEYDOWN, SDLK_DELETE),
        Key(SDL_KEYDOWN, SDLK_g), // the table's Group, Discard and Knock
        Key(SDL_KEYDOWN, SDLK_d),
        Key(SDL_KEYDOWN, SDLK_k),
        Key(SDL_KEYDOWN, SDLK_b), // no key of the engine's: only its text counts
    };
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "नम", sizeof editing.edit.text);
    // The cursor is counted in characters, not bytes: 1 lies between न and म, though न takes three
    // bytes.
    editing.edit.start = 1;
    pushed.push_back(editing);
    // Each word takes 18 bytes, so three with two spaces come to 56. One word alone fits the 32
    // bytes of a plain text event, as used for the typed text below.
    const std::string longer = "नमस्ते नमस्ते नमस्ते"; // past SDL_TEXTEDITING's 32 bytes
    SDL_Event ext{};
    ext.type = SDL_TEXTEDITING_EXT;
    // The event carries only a pointer, so the text is copied with SDL's own allocator, which
    // SDL_free can release.
    ext.editExt.text = SDL_strdup(longer.c_str()); // the reader frees it
    ext.editExt.start = 4;
    pushed.push_back(ext);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "नमस्ते", sizeof typed.text.text);
    pushed.push_back(typed);
    for (SDL_Event& e : pushed)
        ASSERT_EQ(SDL_PushEvent(&e), 1);

    std::vector<InputEvent> got;
    ASSERT_TRUE(window->PollEvents(got));
    struct Want {
        InputEvent::Type type;
        KeyCode key;
        bool repeat, shift, ctrl;
        std::string text;
        int cursor;
    };
    using T = InputEvent::Type;
    // Fourteen events go in and thirteen come out: B has no key code here and leaves no entry.
    // Text and compositions carry KeyCode::None, and only compositions carry a cursor.
    const Want want[] = {
        {T::KeyDown, KeyCode::Left, false, true, false, "", 0},
        {T::KeyDown, KeyCode::Left, true, true, false, "", 0},
        {T::KeyUp, KeyCode::Left, false, false, false, "", 0},
        {T::KeyDown, KeyCode::A, false, false, true, "", 0},
        {T::KeyDown, KeyCode::Home, false, false, false, "", 0},
        {T::KeyDown, KeyCode::End, false, false, false, "", 0},
        {T::KeyDown, KeyCode::Delete, false, false, false, "", 0},
        {T::KeyDown, KeyCode::G, false, false, false, "", 0},
        {T::KeyDown, KeyCode::D, false, false, false, "", 0},
        {T::KeyDown, KeyCode::K, false, false, false, "", 0},
        {T::Composition, KeyCode::None, false, false, false, "नम", 1},
        {T::Composition, KeyCode::None, false, false, false, longer, 4},
        {T::Text, KeyCode::None, false, false, false, "नमस्ते", 0},
    };
    // Stops the test on a different count, as the loop indexes both lists by the same number.
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_EQ(got[i].key, want[i].key) << i;
        EXPECT_EQ(got[i].repeat, want[i].repeat) << i;
        EXPECT_EQ(got[i].shift, want[i].shift) << i;
        EXPECT_EQ(got[i].ctrl, want[i].ctrl) << i;
        EXPECT_EQ(got[i].text, want[i].text) << i;
        EXPECT_EQ(got[i].cursor, want[i].cursor) << i;
    }

    // A second call with another rectangle must not switch typing off.
    window->SetTextInput(true, {200, 100, 300, 60}); // moved: still on
    EXPECT_TRUE(SDL_IsTextInputActive());
    window->SetTextInput(false, {});
    EXPECT_FALSE(SDL_IsTextInputActive());
}

} // namespace
