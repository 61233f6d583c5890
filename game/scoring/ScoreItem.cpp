/*
 * Fills one row of the score board from a seat and refreshes its numbers while the round is
 * settled. SetUp comes first: it stores the seat's id, moves the seat's own hand object into the
 * row and writes the points and total. updatePoints and updateScore then use that id to choose
 * between the human and the bot side and read the players' current values. updateScore hands the
 * total to a coroutine that counts it up on screen.
 */
#include "game/scoring/ScoreItem.h"

#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"

namespace {
// Scale and position are local to the new parent, so they are set after the move.
void moveHandInto(engine::Transform& hand, engine::GameObject& holder, engine::Vec3 scale) {
    hand.SetParent(&holder.transform(), false);
    hand.setLocalScale(scale);
    hand.setLocalPosition({0, 0, 0});
}
} // namespace

bool ScoreItem::isUser() const {
    return User::instance && playerId == User::instance->playerID;
}

void ScoreItem::SetUp(int pid) {
    playerId = pid;
    BoardManager* board = BoardManager::instance.get();
    engine::GameObject* seat = board ? board->Seat(pid) : nullptr;
    // Without a board or a seat the row keeps its old contents; past this point `board` cannot be
    // null.
    if (!seat) return;
    if (auto* user = seat->GetComponent<User>()) {
        if (userPic && user->playerImage) userPic->sprite = user->playerImage->sprite;
        if (userName && user->userName) userName->text = user->userName->text;
        if (user->handCard && cards) moveHandInto(*user->handCard, *cards, grpSize);
        user->CalculatePoints();
        if (pointsText) pointsText->text = std::to_string(user->points);
        if (scoreText) scoreText->text = std::to_string(user->GetTotalScore());
    } else if (auto* bot = seat->GetComponent<Bot>()) {
        if (userPic && bot->playerImage) userPic->sprite = bot->playerImage->sprite;
        if (userName) userName->text = bot->playerName;
        if (engine::Transform* hand = bot->handCard) {
            // Laid out and shown now, whatever it was during play.
            for (auto* layout :
                 hand->gameObject().GetComponentsInChildren<engine::HorizontalLayoutGroup>(true))
                layout->setEnabled(true);
            if (cards) moveHandInto(*hand, *cards, grpSize);
            if (auto* group = hand->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1;
        }
        bot->CalculatePoints();
        if (pointsText) pointsText->text = std::to_string(bot->points);
        if (scoreText) scoreText->text = std::to_string(bot->GetTotalScore());
    }
    if (roundText) roundText->text.clear();
    showAnimation(pid == board->knockPlayerId);
}

// Shows the points as last calculated, without recounting the hand. A row that is not the user's
// reads the bot at index 0.
void ScoreItem::updatePoints() {
    if (!pointsText) return;
    if (isUser()) {
        pointsText->text = std::to_string(User::instance->points);
    } else if (Bot* bot = BoardManager::instance ? BoardManager::instance->BotAt(0) : nullptr) {
        pointsText->text = std::to_string(bot->points);
    }
}

int ScoreItem::ReadNumber(const std::string& text) {
    std::string_view s = text;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    // On failure from_chars leaves `v` at 0. Reading stops at the first non-digit: "+28" gives 28,
    // but "1,000" would give 1, so the total must be shown without separators.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

void ScoreItem::updateScore() {
    if (!scoreText) return;
    int total = 0;
    if (isUser())
        total = User::instance ? User::instance->GetTotalScore() : 0;
    else
        for (int s : Bot::score)
            total += s; // the bot side's total
    // The count starts from the number on screen, as no earlier total is stored.
    StartCoroutine(UpdateCoinsAmount(ReadNumber(scoreText->text), total));
}

void ScoreItem::showAnimation(bool state) {
    if (outerRing) outerRing->SetActive(state);
}

engine::Routine ScoreItem::UpdateCoinsAmount(int pscore, int score) {
    // Only a rise is animated; an equal or lower total is written at once.
    if (pscore >= score) {
        scoreText->text = std::to_string(score);
        co_return;
    }
    scoreText->color = engine::Color::Rgba8(90, 230, 110);
    for (float t = 0; t < 0.5f; t += engine::Time::deltaTime()) {
        // From 40 to 68, a quarter of a second in: floor(28 * 2 * 0.25) = 14, so 54 is shown.
        scoreText->text = std::to_string(pscore + int(std::floor(float(score - pscore) * 2 * t)));
        co_await engine::NextFrame();
    }
    // The last frame of the loop stops short of the total, so the exact value is written here.
    scoreText->text = std::to_string(score);
}
