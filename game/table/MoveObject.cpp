#include "game/table/MoveObject.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"

using engine::Vec3;

void MoveObject::Awake() {
    engine::MakeSingleton(*this, instance);
}

float MoveObject::Ease(float t) {
    float c = engine::Clamp01(t);
    return engine::Clamp01(c * c * (3 - 2 * c));
}

engine::Routine MoveObject::move(T t, Vec3 startPos, Vec3 endPos, float value, MoveType moveType,
                                 bool guarded) {
    float rate = moveType == MoveType::Time ? 1 / value : value / Vec3::Distance(startPos, endPos);
    float progress = 0;
    do {
        // An infinite rate (no time, or no distance) ends on the first step.
        progress += std::isinf(rate) ? 1.0f : engine::Time::deltaTime() * rate;
        Vec3 at = startPos + (endPos - startPos) * Ease(progress);
        if (guarded) {
            try {
                t->setPosition(at);
            } catch (const engine::MissingReferenceException&) {
                engine::Debug::Log("Miising Refference Exception At MoveOnject ");
            }
            co_await engine::EndOfFrame();
        } else {
            t->setPosition(at);
            co_await engine::NextFrame();
        }
    } while (progress < 1);
}

engine::Routine MoveObject::Translation(T t, Vec3 s, Vec3 e, float v, MoveType m) {
    return move(t, s, e, v, m, false);
}
engine::Routine MoveObject::Translation2(T t, Vec3 s, Vec3 e, float v, MoveType m) {
    return move(t, s, e, v, m, true);
}
engine::Routine MoveObject::TranslateDealerCardTo(T t, Vec3 s, Vec3 e, float v, MoveType m) {
    return move(t, s, e, v, m, false);
}

engine::Routine MoveObject::TranslateTo(T t, Vec3 e, float v, MoveType m) {
    co_await Translation(t, t->position(), e, v, m);
}
engine::Routine MoveObject::TranslateTo2(T t, Vec3 e, float v, MoveType m) {
    co_await Translation2(t, t->position(), e, v, m);
}
engine::Routine MoveObject::TranslateDealerCardTo(T t, Vec3 e, float v, MoveType m) {
    co_await TranslateDealerCardTo(t, t->position(), e, v, m);
}

engine::Routine MoveObject::Rotation(T t, Vec3 degrees, float time) {
    engine::Quat start = t->rotation();
    engine::Quat end = start * engine::Quat::Euler(degrees.x, degrees.y, degrees.z);
    float rate = 1 / time, progress = 0;
    do {
        if (!t) co_return; // a pile card taken while it still settles
        progress += std::isinf(rate) ? 1.0f : engine::Time::deltaTime() * rate;
        t->setRotation(engine::Quat::Slerp(start, end, engine::Clamp01(progress)));
        co_await engine::EndOfFrame();
    } while (progress < 1);
}

void MoveObject::RunScaleAnimation(T target, Vec3 to, float animTime, float delay) {
    StartCoroutine(ScaleAnimation(target, to, animTime, delay));
}

engine::Routine MoveObject::ScaleAnimation(T target, Vec3 to, float animTime, float delay) {
    if (delay > 0) co_await engine::Seconds(delay);
    Vec3 from = target->localScale();
    float remaining = animTime;
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        target->setLocalScale(Vec3::Lerp(to, from, engine::Clamp01(remaining / animTime)));
        co_await engine::NextFrame();
    }
    target->setLocalScale(to);
}

engine::Routine MoveObject::CollectBootAmount() {
    int seats = Dealer::noOfPlayer;
    // All chips fly together; the collection ends when the last one lands.
    for (int i = 0; i < seats - 1; ++i)
        StartCoroutine(ShowBootCollectAnimation(i, BoardManager::betCoins));
    co_await ShowBootCollectAnimation(seats - 1, BoardManager::betCoins);
    co_await engine::EndOfFrame();
    UserPrefs::Coins(UserPrefs::Coins() - BoardManager::betCoins);
    if (auto* board = BoardManager::instance.get(); board && board->betCoinsText)
        board->betCoinsText->text = std::to_string(BoardManager::betCoins * seats);
    if (auto* board = BoardManager::instance.get(); board && board->userCoinsText)
        board->userCoinsText->text = BoardManager::GetStringFromCoin(UserPrefs::Coins());
}

engine::Routine MoveObject::ShowBootCollectAnimation(int i, int coins) {
    BoardManager* board = BoardManager::instance.get();
    if (!board || i >= int(board->Players.size())) co_return;
    engine::GameObject* chip = engine::Instantiate(chipTemplate, &board->Players[size_t(i)]->transform());
    if (!chip) co_return;
    if (auto* label = chip->GetComponentInChildren<engine::Text>()) label->text = std::to_string(coins);
    co_await engine::Seconds(0.5);
    co_await TranslateTo(&chip->transform(), coinsTransform->position(), 0.9f, MoveType::Time);
    engine::Destroy(chip);
}

void MoveObject::ResetStatics() {
    instance = nullptr;
}
