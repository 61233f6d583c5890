#pragma once
// The table set-up screen over the main menu: the target points quick play uses for each mode,
// and a custom table with a chosen mode, target points and stake.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class CustomeTable : public engine::Behaviour {
public:
    // The remembered target points of each mode, kept in step with their preferences.
    static inline int twoPlayerPoints = 10;   // Classic
    static inline int threePlayerPoints = 10; // Straight
    static inline int fourPlayerPoints = 10;  // Oklahoma
    static void ResetStatics();               // back to the values at launch

    engine::Text* twoPlayerPointText = nullptr;
    engine::Text* threePlayerPointText = nullptr;
    engine::Text* fourPlayerPointText = nullptr;
    engine::Text* betPointsText = nullptr;
    engine::Text* betCoinText = nullptr;
    engine::Slider* betPointSlider = nullptr;
    engine::Slider* betCoinSlider = nullptr;
    // Classic, Straight, Oklahoma: the one of the current mode is on as the screen starts.
    std::array<engine::Toggle*, 3> modeToggles{};
    int betPoints = 10;  // the custom table's target points
    int betCoins = 1000; // and its stake

    // Remembered points: `value` is the control's step, negative to go down.
    void IncrTwoPlayerPoints(int value);
    void IncrThreePlayerPoints(int value);
    void IncrFourPlayerPoints(int value);

    // The custom table.
    void OnToggleGameMode(int i); // 1 Classic, 2 Straight, 3 Oklahoma; anything else nothing
    void OnPointSliderChange();
    void OnCoinSliderChange();
    void OnCreate(); // refused with the menu's notice when the balance does not cover the stake

    // The rules behind the controls, apart from the screen.
    static int SteppedPoints(int points, int value); // on from 10 the first step lands on it
    static int SnappedPoints(float sliderValue);     // 10, 50, 100, ... 250
    static int MaxStake(int balance);                // the stake slider's top

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ShowScreen();
    bool started_ = false;
};
