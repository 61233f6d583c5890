// The motion helper's timings on the fixed 60 fps clock.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/table/MoveObject.h"
#include "tests/support/GameFixture.h"

using engine::Vec3;

namespace {

// Runs MoveObject's coroutines on one bare transform and checks where it stands after a counted
// number of frames. StartCoroutine makes a move's first step at once, so n calls of Frames leave
// it at step n + 1.
class MotionTest : public testing_support::GameTest {
protected:
    MotionTest() {
        LoadScene([this] {
            auto& canvas = engine::Canvas::Create("Canvas");
            move = &canvas.gameObject().AddComponent<MoveObject>();
            thing = &engine::GameObject::Create("thing", &canvas.transform()).transform();
        });
        thing->setPosition({0, 0, 0});
    }
    MoveObject* move = nullptr;
    engine::Transform* thing = nullptr;
};

TEST_F(MotionTest, CoreMoveEndsOnItsFifthFrameExactlyOnTarget) {
    Vec3 end{400, 200, 0};
    move->StartCoroutine(move->Translation(thing, {0, 0, 0}, end, 0.075f, MoveObject::MoveType::Time));
    // Four steps make 4/60 = 0.067 s, short of 0.075; the fifth reaches 0.083 and must be held at
    // the end, not carried past it.
    Frames(3);
    EXPECT_NE(thing->position(), end);
    Frames(1); // the fifth step, counting the one made when the move started
    EXPECT_EQ(thing->position(), end);
}

TEST_F(MotionTest, MoveEasesInAndOut) {
    EXPECT_FLOAT_EQ(MoveObject::Ease(0.5f), 0.5f);
    // The curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125. Input above 1 counts as 1.
    EXPECT_NEAR(MoveObject::Ease(0.25f), 0.15625f, 1e-6);
    EXPECT_FLOAT_EQ(MoveObject::Ease(1.7f), 1.0f);
    // Half the time of a 1-second move covers half the distance.
    move->StartCoroutine(move->TranslateTo(thing, {600, 0, 0}, 1.0f, MoveObject::MoveType::Time));
    Frames(29); // 30 steps with the first
    EXPECT_NEAR(thing->position().x, 300, 0.01);
}

TEST_F(MotionTest, ZeroTimeMoveJumpsToTheEnd) {
    move->StartCoroutine(move->Translation(thing, {0, 0, 0}, {50, 60, 0}, 0, MoveObject::MoveType::Time));
    // No frame runs before this check, so the whole move has to finish inside StartCoroutine.
    EXPECT_EQ(thing->position(), (Vec3{50, 60, 0}));
}

TEST_F(MotionTest, GuardedMoveOutlivesItsObjectLoggingEachFrame) {
    move->StartCoroutine(move->TranslateTo2(thing, {300, 0, 0}, 0.5f, MoveObject::MoveType::Time));
    Frames(10);
    engine::Destroy(thing->gameObject());
    Frames(1);
    int before = CountLogged("Miising Refference Exception At MoveOnject ");
    Frames(5);
    EXPECT_EQ(CountLogged("Miising Refference Exception At MoveOnject ") - before, 5);
    // The move lasts 30 steps and 17 are used up by now, so these 40 frames carry it past its end.
    Frames(40);
    int total = CountLogged("Miising Refference Exception At MoveOnject ");
    Frames(10);
    EXPECT_EQ(CountLogged("Miising Refference Exception At MoveOnject "), total) << "the move ended on time";
}

TEST_F(MotionTest, RotationTurnsAtConstantSpeedAndScaleIsLinear) {
    move->StartCoroutine(move->Rotation(thing, {0, 0, 90}, 0.5f));
    Frames(14); // 15 steps of 30
    EXPECT_NEAR(thing->localEulerAngles().z, 45, 0.01);
    Frames(20);
    EXPECT_NEAR(thing->localEulerAngles().z, 90, 0.01);

    // Starts its own coroutine. From scale 1, half the steps add half of 0.3.
    move->RunScaleAnimation(thing, {1.3f, 1.3f, 1}, 0.2f, 0);
    Frames(5); // 6 of 12 steps
    EXPECT_NEAR(thing->localScale().x, 1.15f, 1e-4);
    Frames(10);
    EXPECT_EQ(thing->localScale(), (Vec3{1.3f, 1.3f, 1}));
}

} // namespace
