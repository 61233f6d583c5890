#pragma once
// Every movement on the table. The table's own motions (a card picture spawned and flown to
// a place, a declaration label rising at its seat) are here for the dealer, both players and the
// score board; the named moves below are the tweens of game/motion under the table's names.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/motion/Tween.h"
#include "game/rules/CardValue.h"

class Card;

class MoveObject : public engine::Behaviour {
public:
    using T = engine::Ref<engine::Transform>;
    static inline engine::Ref<MoveObject> instance;
    static void ResetStatics();    // back to the values at launch
    using MoveType = motion::Pace; // how `value` is read: seconds, or units per second

    engine::Template chipTemplate;               // a chip with a text widget inside, for the boot
    engine::Transform* coinsTransform = nullptr; // the pot

    // The table's motions.
    // A new card of the dealer's template under `at`, showing `value` once viewed; none without a dealer.
    static Card* SpawnCard(const CardValue& value, engine::Transform* at);
    // Flies `what` from where it is to where `to` is now, eased, over `seconds`.
    engine::Routine FlyTo(T what, T to, float seconds, motion::Step step = motion::Step::EndOfFrame);
    // A declaration ("Knock", "Passed", "Done") shown for a second at the seat's declaration
    // point (SeatPoints), rising a little as it goes.
    void ShowDeclareLabel(engine::Transform& seat, const std::string& text);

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

    static float Ease(float t) { return motion::Ease(t); }

protected:
    void Awake() override;
};
