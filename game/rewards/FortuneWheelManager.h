#pragma once
// The fortune wheel: twelve equal sectors, each worth its coins, turned for four seconds with a
// smooth start and stop. A spin comes from a rewarded video or, once a calendar day, for free;
// the prize is decided and paid as the spin starts and shown when the wheel rests, so leaving
// during the turn loses nothing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/Json.h"
#include "engine/ui/Text.h"

class FortuneWheelManager : public engine::Behaviour {
public:
    static engine::Ref<FortuneWheelManager> instance() { return _instance; }
    static void ResetStatics(); // back to the values at launch

    static constexpr int kSectors = 12;
    static constexpr float kSpinSeconds = 4;
    static inline const std::string Isspinavailable = "isSpinAvailable";
    // The date (yyyymmdd) of the last free daily spin.
    static inline const std::string LastDaySpin = "LastDaySpin";
    static constexpr std::array<float, kSectors> sectorsAngles{30,  60,  90,  120, 150, 180,
                                                               210, 240, 270, 300, 330, 360};
    static inline bool isSpinAvailable = false; // a spin is available now

    engine::GameObject* Spinner = nullptr; // the panel
    engine::GameObject* Circle = nullptr;  // the wheel; its first child holds the twelve labels
    engine::GameObject* spinnButton = nullptr;
    engine::GameObject* watchVideo = nullptr;
    engine::Text* RewardedCoinText = nullptr;
    std::vector<int> rewardAmout; // coins of sector label 0 to 11; empty when the file is broken

    bool isStarted = false;
    float startAngle = 0, finalAngle = 0, currentLerpRotationTime = 0;
    int PreviousCoinsAmount = 0, CurrentCoinsAmount = 0;

    void ShowWheel(bool state);
    void OnClickSpinner();
    // The stored flag read again; a calendar day without its free spin grants one first.
    static void CheckDate();
    static void AvailSpin(); // one spin more, stored
    void TurnWheel();
    void GiveAwardByAngle();
    void RewardCoins(int awardCoins);

    // The arithmetic of a spin.
    static float Ease(float x);               // x^3 (x (6x - 15) + 10), 0 to 1 with flat ends
    static float RestAngle(float finalAngle); // in (-360, 0]
    static int EntryAt(float restAngle);      // the prize entry a rest angle pays
    // The twelve prizes of assets/wheel.json, or none with one error line.
    static std::optional<std::vector<int>> ReadPrizes(const engine::Json& json);
    static std::optional<std::vector<int>> LoadPrizes();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void ShowButtons();
    void setPrizes();
    engine::Routine UpdateCoinsAmount();
    static inline engine::Ref<FortuneWheelManager> _instance;
    int prize_ = 0; // paid as the spin started, shown when it rests
};
