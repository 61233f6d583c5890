/*
 * Handles two separate sets of choices on one screen. The step controls change the remembered
 * points of a mode and store them at once, while the sliders change only this object's target and
 * stake, which reach the table's statics when OnCreate accepts them. The mode toggles write the
 * table's mode directly. Showing the screen puts target and stake back to their lowest values but
 * keeps the mode.
 */
#include "game/table/CustomeTable.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/QuickPlay.h"
#include "game/ui/SceneController.h"

using Mode = Enums::GameMode;

namespace {

constexpr int kMinStake = 1000;
// With no more than the smallest stake to spend the slider still spans the usual range; the
// create button refuses what the balance does not cover.
constexpr int kStakeRangeWithoutCoins = 500000000;

void showPoints(engine::Text* label, int points) {
    if (label) label->text = Localize("setup_points"_key, {std::to_string(points)});
}

void showBetPoints(engine::Text* label, int points) {
    if (label) label->text = Localize("setup_bet_points"_key, {std::to_string(points)});
}

void showBetCoins(engine::Text* label, int coins) {
    if (label) label->text = Localize("setup_bet_coins"_key, {std::to_string(coins)});
}

} // namespace

void CustomeTable::Awake() {
    // Loaded before the first ShowScreen, which writes these numbers into the labels.
    twoPlayerPoints = QuickPlay::RememberedPoints(Mode::Classic);
    threePlayerPoints = QuickPlay::RememberedPoints(Mode::Straight);
    fourPlayerPoints = QuickPlay::RememberedPoints(Mode::Oklahoma);
}

// Start runs once in the component's life; a screen closed and opened again starts afresh here.
void CustomeTable::OnEnable() {
    if (started_) ShowScreen();
}

void CustomeTable::Start() {
    // The first OnEnable comes before Start and finds this false, so the screen is not set up
    // twice on its first opening; later openings find it true.
    started_ = true;
    ShowScreen();
}

void CustomeTable::ShowScreen() {
    showPoints(twoPlayerPointText, twoPlayerPoints);
    showPoints(threePlayerPointText, threePlayerPoints);
    showPoints(fourPlayerPointText, fourPlayerPoints);
    betPoints = 10;
    betCoins = kMinStake;
    if (betPointSlider) betPointSlider->SetValueWithoutNotify(float(betPoints));
    if (betCoinSlider) {
        // The range is set before the value, so the handle is placed on the new scale. The setters
        // without notify keep this set-up from being taken for the player's own change.
        betCoinSlider->minValue = float(kMinStake);
        betCoinSlider->maxValue = float(MaxStake(UserPrefs::Coins()));
        betCoinSlider->SetValueWithoutNotify(float(betCoins));
    }
    showBetPoints(betPointsText, betPoints);
    showBetCoins(betCoinText, betCoins);
    // The current mode's toggle first, so a group turns the others off before they are asked.
    auto current = size_t(BoardManager::mode);
    if (current < modeToggles.size() && modeToggles[current])
        modeToggles[current]->SetIsOnWithoutNotify(true);
    for (size_t i = 0; i < modeToggles.size(); ++i)
        if (i != current && modeToggles[i]) modeToggles[i]->SetIsOnWithoutNotify(false);
}

int CustomeTable::SteppedPoints(int points, int value) {
    // The minimum is not a multiple of the step, so a step up from it is shortened. With a minimum
    // of 10 and a step of 50, 10 goes to 50 and then to 100; going down, 50 becomes 0 and is
    // clamped back to 10.
    points += points == UserPrefs::kMinPoints ? value - UserPrefs::kMinPoints : value;
    return std::clamp(points, UserPrefs::kMinPoints, UserPrefs::kMaxPoints);
}

// Rounds down to the nearest stop: 99.9 is cut to 99 and gives 50, and 120 gives 100. Anything
// under 50 gives 10, and 250 is the top.
int CustomeTable::SnappedPoints(float sliderValue) {
    int a = int(sliderValue);
    if (a < 50) return 10;
    if (a < 100) return 50;
    if (a < 150) return 100;
    if (a < 200) return 150;
    if (a < 250) return 200;
    return 250;
}

// A balance of exactly 1000 also gets the wide range, since the slider's two ends would otherwise
// coincide; 1001 gives a top of 1001.
int CustomeTable::MaxStake(int balance) {
    return balance > kMinStake ? balance : kStakeRangeWithoutCoins;
}

// The clamped result is what gets stored and shown, so the static, the preference and the label
// agree even at the ends of the range.
void CustomeTable::IncrTwoPlayerPoints(int value) {
    twoPlayerPoints = SteppedPoints(twoPlayerPoints, value);
    UserPrefs::ClassicPoints(twoPlayerPoints);
    showPoints(twoPlayerPointText, twoPlayerPoints);
}

void CustomeTable::IncrThreePlayerPoints(int value) {
    threePlayerPoints = SteppedPoints(threePlayerPoints, value);
    UserPrefs::StraightPoints(threePlayerPoints);
    showPoints(threePlayerPointText, threePlayerPoints);
}

void CustomeTable::IncrFourPlayerPoints(int value) {
    fourPlayerPoints = SteppedPoints(fourPlayerPoints, value);
    UserPrefs::OklahomaPoints(fourPlayerPoints);
    showPoints(fourPlayerPointText, fourPlayerPoints);
}

void CustomeTable::OnToggleGameMode(int i) {
    // The controls count from 1 and the enum is converted from 0, so this relies on the enum
    // keeping the order Classic, Straight, Oklahoma. The choice takes effect at once, even if no
    // table is created afterwards.
    if (i < 1 || i > 3) return;
    BoardManager::mode = Mode(i - 1);
}

void CustomeTable::OnPointSliderChange() {
    if (!betPointSlider) return;
    betPoints = SnappedPoints(betPointSlider->value());
    // Moves the handle onto the chosen stop. With a notification this would call the handler again
    // from inside itself.
    betPointSlider->SetValueWithoutNotify(float(betPoints));
    showBetPoints(betPointsText, betPoints);
}

void CustomeTable::OnCoinSliderChange() {
    if (!betCoinSlider) return;
    // The fraction is cut off and the whole number written back, so handle, label and stake show
    // the same amount.
    betCoins = int(betCoinSlider->value());
    betCoinSlider->SetValueWithoutNotify(float(betCoins));
    showBetCoins(betCoinText, betCoins);
}

void CustomeTable::OnCreate() {
    // A refused stake returns before any static is touched, so the table settings stay as they
    // were.
    if (!MenuBehavior::CanPlay(betCoins)) {
        if (auto menu = MenuBehavior::instance())
            menu->ShowNotice();
        else
            engine::Debug::LogWarning("CustomeTable: no main menu to show the notice on");
        return;
    }
    Dealer::noOfPlayer = 2;
    // The settings must be in place before the scene loads, because BoardManager reads them as it
    // wakes.
    BoardManager::betPoints = betPoints;
    BoardManager::knockPoint = 10; // the table sets its mode's limit as it wakes
    BoardManager::betCoins = betCoins;
    if (auto controller = SceneController::instance())
        controller->LoadScene(SceneController::GAME);
    else
        engine::SceneManager::LoadScene(SceneController::GAME);
}

void CustomeTable::ResetStatics() {
    twoPlayerPoints = threePlayerPoints = fourPlayerPoints = 10;
}
