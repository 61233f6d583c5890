/*
 * Runs a prize wheel whose result is fixed before it moves. TurnWheel picks a sector, derives the
 * rest angle and the prize from it and pays; Update then turns the circle to that angle, and
 * GiveAwardByAngle shows what was won. isSpinAvailable is static and mirrors a stored flag, so
 * CheckDate and AvailSpin work without an instance and refresh the buttons when there is one.
 * isStarted locks out a second spin until the wheel rests.
 */
#include "game/rewards/FortuneWheelManager.h"

#include <climits>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/Assets.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/ui/MenuBehavior.h"

using engine::PlayerPrefs;

float FortuneWheelManager::Ease(float x) {
    // Halfway in time is halfway in angle: 0.5 gives 0.125 * (0.5 * -12 + 10) = 0.5.
    return x * x * x * (x * (6 * x - 15) + 10);
}

float FortuneWheelManager::RestAngle(float finalAngle) {
    // std::fmod keeps the sign of its first argument, so -1830 gives -30, and -2160 gives a
    // negative zero.
    float r = std::fmod(finalAngle, 360.0f);
    return r == 0 ? 0.0f : r; // no -0
}

int FortuneWheelManager::EntryAt(float restAngle) {
    // Rounding to the nearest sector absorbs small float errors. A rest angle of -30 is one sector
    // turned and pays entry 11; at 0 the modulo below turns 12 back into entry 0.
    int turned = int(std::lround(-restAngle / 30.0f)) % kSectors; // sectors turned clockwise
    return (kSectors - turned) % kSectors;
}

std::optional<std::vector<int>> FortuneWheelManager::ReadPrizes(const engine::Json& json) {
    auto fail = [](const std::string& what) -> std::optional<std::vector<int>> {
        engine::Debug::LogError("the content file wheel.json " + what + "; the wheel does not spin");
        return std::nullopt;
    };
    if (!json.is_object() || !json.contains("prizes")) return fail("has no \"prizes\" list");
    const engine::Json& list = json["prizes"];
    if (!list.is_array()) return fail("has no \"prizes\" list");
    if (list.size() != kSectors)
        return fail("holds " + std::to_string(list.size()) + " prizes, not " + std::to_string(kSectors));
    std::vector<int> prizes;
    for (const engine::Json& p : list) {
        if (!p.is_number_integer()) return fail("holds a prize that is not a whole number");
        // Read as 64 bits, so a prize too large for an int meets the range check instead of being
        // cut.
        auto v = p.get<int64_t>();
        if (v < 0 || v > INT_MAX) return fail("holds the prize " + std::to_string(v) + ", out of range");
        prizes.push_back(int(v));
    }
    return prizes;
}

std::optional<std::vector<int>> FortuneWheelManager::LoadPrizes() {
    auto json = Assets::Load("wheel");
    if (!json) return std::nullopt;
    return ReadPrizes(*json);
}

void FortuneWheelManager::Awake() {
    if (!engine::MakeSingleton(*this, _instance)) return;
    // A failed load leaves the list empty: setPrizes then labels the sectors "?" and TurnWheel
    // refuses to spin.
    rewardAmout = LoadPrizes().value_or(std::vector<int>{});
}

void FortuneWheelManager::Start() {
    CheckDate();
    setPrizes();
}

// The panel opened: the prize display starts at 0 and the flag is read again.
void FortuneWheelManager::OnEnable() {
    if (_instance.get() != this) return;
    OnClickSpinner();
    if (RewardedCoinText && !isStarted) RewardedCoinText->text = "0";
}

void FortuneWheelManager::ShowWheel(bool state) {
    if (Spinner) Spinner->SetActive(state);
    if (RewardedCoinText) RewardedCoinText->text = "0";
}

void FortuneWheelManager::OnClickSpinner() {
    PreviousCoinsAmount = 0;
    CheckDate();
}

void FortuneWheelManager::CheckDate() {
    int today = engine::WallClock::Today();
    // A whole date is stored, so an old day-of-month value (1 to 31) is never today.
    if (UserPrefs::ReadInt(LastDaySpin) != today) {
        // The date and the flag belong together: the date stored alone would use up the day
        // without granting its spin. The flag is set to 1, not raised, so unused spins do not pile
        // up.
        PlayerPrefs::Batch daily("the daily spin");
        PlayerPrefs::SetInt(LastDaySpin, today);
        PlayerPrefs::SetInt(Isspinavailable, 1);
    }
    isSpinAvailable = UserPrefs::ReadInt(Isspinavailable) > 0;
    if (auto* wheel = _instance.get()) wheel->ShowButtons();
}

void FortuneWheelManager::AvailSpin() {
    isSpinAvailable = true;
    PlayerPrefs::SetInt(Isspinavailable, 1);
    if (auto* wheel = _instance.get()) wheel->ShowButtons();
}

void FortuneWheelManager::ShowButtons() {
    // While the wheel turns neither shows, so no second spin starts before the first rests.
    if (spinnButton) spinnButton->SetActive(isSpinAvailable && !isStarted);
    if (watchVideo) watchVideo->SetActive(!isSpinAvailable && !isStarted);
}

void FortuneWheelManager::setPrizes() {
    if (!Circle || Circle->transform().childCount() == 0) return;
    engine::Transform& labels = *Circle->transform().GetChild(0);
    for (int i = 0; i < kSectors && i < labels.childCount(); ++i)
        if (auto* text = labels.GetChild(i)->gameObject().GetComponent<engine::Text>())
            text->text = i < int(rewardAmout.size()) ? std::to_string(rewardAmout[size_t(i)]) : "?";
}

void FortuneWheelManager::TurnWheel() {
    if (isStarted || !isSpinAvailable) return;
    if (int(rewardAmout.size()) != kSectors) {
        engine::Debug::LogWarning("the wheel has no prizes to spin for");
        return;
    }
    currentLerpRotationTime = 0;
    float a = sectorsAngles[size_t(engine::Random::Range(0, kSectors))];
    isStarted = true;
    // Five full turns plus the sector, negative for clockwise. For a = 90 this is -1890, which
    // rests at -90 and pays entry 9. The start is never below -330, so the wheel turns at least
    // 1500 degrees.
    finalAngle = -(a + 1800);
    prize_ = rewardAmout[size_t(EntryAt(RestAngle(finalAngle)))];
    isSpinAvailable = false;
    {
        // The spin used up and its prize paid in one write, whatever happens before it rests.
        PlayerPrefs::Batch spin("the wheel's prize");
        UserPrefs::AddCoins(prize_);
        PlayerPrefs::SetInt(Isspinavailable, 0);
    }
    ShowButtons();
    AchievementInterface::Increment("Spiner");
}

void FortuneWheelManager::Update() {
    if (!isStarted || !Circle) return;
    currentLerpRotationTime += engine::Time::deltaTime();
    if (currentLerpRotationTime > kSpinSeconds) {
        currentLerpRotationTime = kSpinSeconds;
        // Cleared before GiveAwardByAngle, because ShowButtons keeps both buttons hidden while it
        // is set.
        isStarted = false;
        // The same direction as finalAngle without the full turns, so the picture does not jump
        // and the next spin has its whole distance to cover.
        startAngle = RestAngle(finalAngle);
        Circle->transform().setLocalEulerAngles({0, 0, startAngle});
        GiveAwardByAngle();
        return;
    }
    float angle = startAngle + (finalAngle - startAngle) * Ease(currentLerpRotationTime / kSpinSeconds);
    Circle->transform().setLocalEulerAngles({0, 0, angle});
}

void FortuneWheelManager::GiveAwardByAngle() {
    RewardCoins(prize_);
    ShowButtons();
}

// The prize is already in the balance: this shows it, counts it up and refreshes the strip.
void FortuneWheelManager::RewardCoins(int awardCoins) {
    CurrentCoinsAmount += awardCoins;
    if (RewardedCoinText) RewardedCoinText->text = std::to_string(awardCoins);
    StartCoroutine(UpdateCoinsAmount());
    if (auto p = UserProfileManager::instance()) p->updateCoins();
    if (auto m = MenuBehavior::instance()) m->ShowCoinExplosion();
}

engine::Routine FortuneWheelManager::UpdateCoinsAmount() {
    // The factor 2 * elapsed grows to 1 in half a second: from 0 to 100, a quarter of a second in
    // shows 50. The loop can stop short of the end, so the exact amount is written after it.
    for (float elapsed = 0; elapsed < 0.5f; elapsed += engine::Time::deltaTime()) {
        float shown =
            float(PreviousCoinsAmount) + float(CurrentCoinsAmount - PreviousCoinsAmount) * 2 * elapsed;
        if (RewardedCoinText) RewardedCoinText->text = std::to_string(int(std::floor(shown)));
        co_await engine::EndOfFrame();
    }
    PreviousCoinsAmount = CurrentCoinsAmount;
    if (RewardedCoinText) RewardedCoinText->text = std::to_string(CurrentCoinsAmount);
}

void FortuneWheelManager::ResetStatics() {
    _instance = nullptr;
    isSpinAvailable = false;
}
