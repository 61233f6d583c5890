// What Input answers about the pointer and the keys within a frame and the frame after.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"

using namespace engine;

namespace {

// Feeds hand-made events to the static Input state and reads back what it answers, with BeginFrame
// marking where one frame ends and the next begins. Apply takes effect at once, so a query may
// follow it in the same frame, while the answer about a fresh press lasts only until the next
// BeginFrame. The state is shared by the whole process, so the fixture resets it before and after
// each test.
class InputFrameTest : public ::testing::Test {
protected:
    InputFrameTest() { Input::Reset(); }
    ~InputFrameTest() override { Input::Reset(); }
};

TEST_F(InputFrameTest, APressCountsInItsFrameEvenWhenReleasedWithinIt) {
    using T = InputEvent::Type;
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        bool down, held;
    };
    const Case cases[] = {
        {"a press", {{T::PointerDown, {5, 5}}}, true, true},
        {"a click within one frame", {{T::PointerDown, {5, 5}}, {T::PointerUp, {5, 5}}}, true, false},
        {"a move", {{T::PointerMove, {5, 5}}}, false, false},
        {"a release alone", {{T::PointerUp, {5, 5}}}, false, false},
        {"a key", {{T::KeyDown, {}, KeyCode::G}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one static state: without this, the press left held by the first case
        // would still count in the second.
        Input::Reset();
        Input::BeginFrame();
        for (const InputEvent& e : c.events)
            Input::Apply(e);
        EXPECT_EQ(Input::GetMouseButtonDown(), c.down);
        EXPECT_EQ(Input::GetMouseButton(), c.held);
        // No events come in this frame, so only what outlives a frame boundary may still be true:
        // the first case keeps its hold, the click keeps nothing.
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetMouseButtonDown()) << "the next frame";
        EXPECT_EQ(Input::GetMouseButton(), c.held) << "held on";
    }
}

TEST_F(InputFrameTest, TheTablesLettersArePressedAndReleasedLikeAnyKey) {
    for (KeyCode key : {KeyCode::G, KeyCode::D, KeyCode::K}) {
        SCOPED_TRACE(int(key));
        Input::BeginFrame();
        Input::Apply({InputEvent::Type::KeyDown, {}, key});
        EXPECT_TRUE(Input::GetKeyDown(key));
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::A)) << "a neighbour stays up";
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        Input::Apply({InputEvent::Type::KeyUp, {}, key});
        EXPECT_TRUE(Input::GetKeyUp(key));
        EXPECT_FALSE(Input::GetKey(key));
    }
}

// The system's repeats of a held key are no new press, but they move a focus; a repeat of a
// press something used is used too.
TEST_F(InputFrameTest, RepeatsOfAHeldKeyAreRepeatedButNoNewPress) {
    InputEvent press{InputEvent::Type::KeyDown, {}, KeyCode::Left};
    InputEvent again = press;
    again.repeat = true;
    Input::BeginFrame();
    Input::Apply(press);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Left));
    // A first press counts as repeated too, so code that moves a focus can ask this one question.
    EXPECT_TRUE(Input::GetKeyRepeated(KeyCode::Left));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyRepeated(KeyCode::Left)) << "held, with no repeat this frame";
    Input::Apply(again);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Left));
    EXPECT_TRUE(Input::GetKeyRepeated(KeyCode::Left));
    // No KeyUp follows, so the use stays with the press into the next frame.
    Input::Use(KeyCode::Left);
    EXPECT_FALSE(Input::GetKeyRepeated(KeyCode::Left));
    Input::BeginFrame();
    Input::Apply(again);
    EXPECT_FALSE(Input::GetKeyRepeated(KeyCode::Left)) << "the used press's repeats are used too";
}

} // namespace
