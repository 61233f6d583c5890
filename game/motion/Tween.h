#pragma once
// Timed changes of one transform, a little each frame: the moves, turns and scalings every
// animation of the table is made of. Each is a timed sequence for the caller to start or await.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace motion {

using T = engine::Ref<engine::Transform>;

// How a move reads its `value`: seconds, or units per second.
enum class Pace { Time = 0, Speed = 1 };
// When a move steps: at the next frame's timed sequences, or at the end of each frame, where
// a target destroyed mid-way is logged and the move carries on to its end.
enum class Step { NextFrame, EndOfFrame };

// The eased fraction of a move at progress t: smoothstep of t clamped to 0..1.
float Ease(float t);
// Eased in and out from `from` to `to`; ends exactly on `to`.
engine::Routine Move(T target, engine::Vec3 from, engine::Vec3 to, float value, Pace pace, Step step);
// Turns by Euler angles in the object's own frame at constant angular speed; stops quietly when
// the object goes.
engine::Routine Rotate(T target, engine::Vec3 degrees, float seconds);
// Linear scale to `to` after `delay` seconds.
engine::Routine ScaleTo(T target, engine::Vec3 to, float seconds, float delay);

} // namespace motion
