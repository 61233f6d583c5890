#pragma once
// Every movement on the table: timed sequences that change one transform a little each frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

class MoveObject : public engine::Behaviour {
public:
    static inline engine::Ref<MoveObject> instance;
    static void ResetStatics();                  // back to the values at launch
    enum class MoveType { Time = 0, Speed = 1 }; // how `value` is read: seconds, or units per second

    engine::Template chipTemplate;               // a chip with a text widget inside, for the boot
    engine::Transform* coinsTransform = nullptr; // the pot

    using T = engine::Ref<engine::Transform>;
    // The core move, eased in and out; ends exactly on endPos.
    engine::Routine Translation(T thisTransform, engine::Vec3 startPos, engine::Vec3 endPos, float value,
                                MoveType moveType);
    // The same, surviving its object being destroyed mid-way; steps at the end of each frame.
    engine::Routine Translation2(T thisTransform, engine::Vec3 startPos, engine::Vec3 endPos, float value,
                                 MoveType moveType);
    engine::Routine TranslateDealerCardTo(T thisTransform, engine::Vec3 startPos, engine::Vec3 endPos,
                                          float value, MoveType moveType);
    // From where the object is now.
    engine::Routine TranslateTo(T thisTransform, engine::Vec3 endPos, float value, MoveType moveType);
    engine::Routine TranslateTo2(T thisTransform, engine::Vec3 endPos, float value, MoveType moveType);
    engine::Routine TranslateDealerCardTo(T thisTransform, engine::Vec3 endPos, float value,
                                          MoveType moveType);
    // Turns by Euler angles in the object's own frame, at constant angular speed.
    engine::Routine Rotation(T thisTransform, engine::Vec3 degrees, float time);
    // Linear scale to `to` after `delay` seconds.
    void RunScaleAnimation(T target, engine::Vec3 to, float animTime, float delay);
    engine::Routine ScaleAnimation(T target, engine::Vec3 to, float animTime, float delay);
    // The boot: a chip at every seat flies into the pot; the human pays.
    engine::Routine CollectBootAmount();
    engine::Routine ShowBootCollectAnimation(int i, int coins);

    // The eased fraction of a move at progress t: smoothstep of t clamped to 0..1.
    static float Ease(float t);

protected:
    void Awake() override;

private:
    engine::Routine move(T t, engine::Vec3 startPos, engine::Vec3 endPos, float value, MoveType moveType,
                         bool guarded);
};
