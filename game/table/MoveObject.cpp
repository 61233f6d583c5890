/*
 * Plays the table's motions as coroutines built on the tweens of motion. The named moves differ in
 * when they step, at the next frame or at the end of the frame, and in whether the caller gives
 * the start or it is read from the object. CollectBootAmount runs one chip flight per seat, then
 * charges the human and refreshes the pot and coin texts.
 */
#include "game/table/MoveObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/cards/Card.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/SeatPoints.h"

using engine::Vec3;

void MoveObject::Awake() {
    engine::MakeSingleton(*this, instance);
}

// The template belongs to the dealer, so callers must expect null when there is no dealer or the
// new object has no Card.
Card* MoveObject::SpawnCard(const CardValue& value, engine::Transform* at) {
    engine::GameObject* go =
        Dealer::instance ? engine::Instantiate(Dealer::instance->cardTemplate, at) : nullptr;
    Card* card = go ? go->GetComponent<Card>() : nullptr;
    if (card) card->CV = value;
    return card;
}

engine::Routine MoveObject::FlyTo(T what, T to, float seconds, motion::Step step) {
    // Both ends are tested when the body runs, and their positions are read once: if `to` moves
    // later, the flight still ends at the old place.
    if (!what || !to) co_return;
    co_await motion::Move(what, what->position(), to->position(), seconds, motion::Pace::Time, step);
}

namespace {
// The seat's point for `which`, or the seat itself.
engine::Transform& seatPoint(engine::Transform& seat, engine::Transform* SeatPoints::*which) {
    // `which` is a pointer to member, so one lookup serves both the declaration and the chip
    // points.
    auto* points = seat.gameObject().GetComponent<SeatPoints>();
    return points && points->*which ? *(points->*which) : seat;
}
} // namespace

void MoveObject::ShowDeclareLabel(engine::Transform& seat, const std::string& text) {
    BoardManager* board = BoardManager::instance.get();
    engine::GameObject* label =
        board ? engine::Instantiate(board->declareTemplate, &seatPoint(seat, &SeatPoints::declare)) : nullptr;
    if (!label) return;
    if (auto* t = label->GetComponentInChildren<engine::Text>()) t->text = text;
    // A short rise where it stands: floating across the table it would pass over the piles.
    engine::Vec3 at = label->transform().position();
    // Runs in the background, so the caller does not wait. The rise takes 0.8 seconds and the
    // label goes after 1, so it rests for the last 0.2.
    StartCoroutine(motion::Move(&label->transform(), at, at + engine::Vec3{0, 10, 0}, 0.8f,
                                motion::Pace::Time, motion::Step::EndOfFrame));
    engine::Destroy(label, 1.0f);
}

using motion::Step;

engine::Routine MoveObject::Translation(T t, Vec3 s, Vec3 e, float v, MoveType m) {
    return motion::Move(t, s, e, v, m, Step::NextFrame);
}
engine::Routine MoveObject::Translation2(T t, Vec3 s, Vec3 e, float v, MoveType m) {
    return motion::Move(t, s, e, v, m, Step::EndOfFrame);
}
engine::Routine MoveObject::TranslateDealerCardTo(T t, Vec3 s, Vec3 e, float v, MoveType m) {
    return motion::Move(t, s, e, v, m, Step::NextFrame);
}

// A coroutine of its own, so the start is the position at the time the body runs; the object must
// still exist then.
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
    return motion::Rotate(t, degrees, time);
}

// Starts the scaling on this behaviour and returns at once; use ScaleAnimation to wait for the
// end.
void MoveObject::RunScaleAnimation(T target, Vec3 to, float animTime, float delay) {
    StartCoroutine(ScaleAnimation(target, to, animTime, delay));
}

engine::Routine MoveObject::ScaleAnimation(T target, Vec3 to, float animTime, float delay) {
    return motion::ScaleTo(target, to, animTime, delay);
}

engine::Routine MoveObject::CollectBootAmount() {
    int seats = Dealer::noOfPlayer;
    // All chips fly together; the collection ends when the last one lands.
    for (int i = 0; i < seats - 1; ++i)
        StartCoroutine(ShowBootCollectAnimation(i, BoardManager::betCoins));
    // Each flight has the same 0.5-second pause and 0.9-second move, so waiting for the last
    // seat's covers the others. With two seats, chip 0 runs in the background and chip 1 is
    // awaited.
    co_await ShowBootCollectAnimation(seats - 1, BoardManager::betCoins);
    co_await engine::EndOfFrame();
    {
        // The braces end the batch right after the coins are written, before the texts below are
        // refreshed.
        engine::PlayerPrefs::Batch boot("the boot");
        UserPrefs::AddCoins(-int64_t(BoardManager::betCoins));
    }
    // The board is looked up after the waits rather than held across them. With two seats and a
    // boot of 500, the pot shows 1000 while the human's coins drop by 500.
    if (auto* board = BoardManager::instance.get(); board && board->betCoinsText)
        board->betCoinsText->text = std::to_string(BoardManager::betCoins * seats);
    if (auto* board = BoardManager::instance.get(); board && board->userCoinsText)
        board->userCoinsText->text = BoardManager::GetStringFromCoin(UserPrefs::Coins());
}

engine::Routine MoveObject::ShowBootCollectAnimation(int i, int coins) {
    BoardManager* board = BoardManager::instance.get();
    // i counts from 0 but seats count from 1. A missing seat ends the flight at once, without a
    // chip.
    engine::GameObject* seat = board ? board->Seat(i + 1) : nullptr;
    if (!seat) co_return;
    engine::GameObject* chip =
        engine::Instantiate(chipTemplate, &seatPoint(seat->transform(), &SeatPoints::chip));
    if (!chip) co_return;
    if (auto* label = chip->GetComponentInChildren<engine::Text>()) label->text = std::to_string(coins);
    // The chip rests at its seat for half a second before it flies to the pot.
    co_await engine::Seconds(0.5);
    co_await TranslateTo(&chip->transform(), coinsTransform->position(), 0.9f, MoveType::Time);
    // The chip is removed on landing; the pot's total is written later by CollectBootAmount.
    engine::Destroy(chip);
}

void MoveObject::ResetStatics() {
    instance = nullptr;
}
