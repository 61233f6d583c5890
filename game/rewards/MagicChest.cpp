/*
 * Drives a chest through a ladder of timed stages. Awake loads the stages, fits them to the rows
 * and restores the stored stage; BegainTimer starts the countdown, and Update calls tick until
 * elapsedTime reaches target(). OnTressureChestFull then opens the collection, and
 * OnCollectTreaure pays, moves to the next stage and calls BegainTimer again. minitue and rewards
 * run in parallel and keep one length, with lastCollectTime as the index into both. elapsedTime is
 * static and so outlives the object.
 */
#include "game/rewards/MagicChest.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/Assets.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SoundManager.h"

namespace {

constexpr const char* kStageKey = "lastTimerCollect";
constexpr const char* kFile = "chest";
// A countdown is at most a day, so the seconds stay far from overflowing an int.
constexpr int kMaxMinutes = 24 * 60;

void fault(const std::string& what) {
    engine::Debug::LogError("the content file " + Assets::PathOf(kFile).string() + " " + what +
                            "; the magic chest stays closed");
}

std::string twoDigits(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

} // namespace

std::optional<std::vector<MagicChest::Stage>> MagicChest::ReadStages(const engine::Json& json) {
    if (!json.is_object() || !json.contains("stages") || !json["stages"].is_array()) {
        fault("holds no list \"stages\"");
        return std::nullopt;
    }
    const engine::Json& list = json["stages"];
    if (list.empty()) {
        fault("lists no stage");
        return std::nullopt;
    }
    std::vector<Stage> stages;
    // One bad stage rejects the whole list, so a stage's number is its position in the file.
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& entry = list[i];
        const std::string at = "stage " + std::to_string(i);
        if (!entry.is_object()) {
            fault("has " + at + " that is not an object");
            return std::nullopt;
        }
        Stage stage;
        // Both fields share the checks with their own bounds. Minutes start at 1, so no stage is
        // full before it has begun, while a stage may pay 0 coins.
        for (auto [name, field, lo, hi] : {std::tuple{"minutes", &stage.minutes, 1, kMaxMinutes},
                                           std::tuple{"coins", &stage.coins, 0, INT_MAX}}) {
            if (!entry.contains(name) || !entry[name].is_number_integer()) {
                fault("has " + at + " without a whole number \"" + name + "\"");
                return std::nullopt;
            }
            const engine::Json& value = entry[name];
            // Read wide, so a huge number is judged rather than cut.
            const bool inRange =
                value.is_number_unsigned()
                    ? value.get<uint64_t>() >= uint64_t(lo) && value.get<uint64_t>() <= uint64_t(hi)
                    : value.get<int64_t>() >= lo && value.get<int64_t>() <= hi;
            if (!inRange) {
                fault("has " + at + " with \"" + name + "\" out of " + std::to_string(lo) + " to " +
                      std::to_string(hi));
                return std::nullopt;
            }
            *field = value.get<int>();
        }
        stages.push_back(stage);
    }
    return stages;
}

std::optional<std::vector<MagicChest::Stage>> MagicChest::LoadStages() {
    std::optional<engine::Json> json = Assets::Load(kFile);
    if (!json) return std::nullopt;
    return ReadStages(*json);
}

std::string MagicChest::RowTime(int minutes) {
    return std::to_string(minutes) + ":00";
}

std::string MagicChest::StageTime(int minutes) {
    return twoDigits(minutes) + ":00";
}

std::string MagicChest::TimeLeft(int seconds) {
    // A negative time reads as "00:00". Minutes are not split into hours: 299 seconds give "04:59"
    // and a full day gives "1440:00".
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

engine::Text* MagicChest::textAt(engine::GameObject* object, const std::string& path) {
    if (!object) return nullptr;
    engine::Transform* child = object->transform().Find(path);
    // A missing object, child or text component ends in null alike, so callers test just the
    // result.
    return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

void MagicChest::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    if (auto stages = LoadStages()) {
        for (const Stage& s : *stages) {
            minitue.push_back(s.minutes);
            rewards.push_back(s.coins);
        }
    }
    // The rows shown are as many as both the stages and the rows built.
    const size_t shown = std::min(minitue.size(), rewardsGameObj.size());
    // With three stages and four rows the last row is hidden. With six stages and four rows the
    // last two stages are cut from both lists below, so the ladder ends at a stage that has a row.
    for (size_t i = 0; i < rewardsGameObj.size(); ++i) {
        if (rewardsGameObj[i]) rewardsGameObj[i]->SetActive(i < shown);
        if (i >= shown) continue;
        if (auto* t = textAt(rewardsGameObj[i], "Timer/text")) t->text = RowTime(minitue[i]);
        if (auto* t = textAt(rewardsGameObj[i], "Coins/text")) t->text = std::to_string(rewards[i]);
    }
    if (shown < minitue.size()) {
        minitue.resize(shown);
        rewards.resize(shown);
    }
    // A stage beyond the ladder (a store written by hand, or a ladder made shorter) reads as
    // its nearest end; the stored value stays until a collection writes a new one.
    if (hasStages()) lastCollectTime = UserPrefs::ReadInt(kStageKey, 0, int(minitue.size()) - 1);
    if (Panel) Panel->SetActive(false);
}

void MagicChest::Start() {
    BegainTimer();
}

void MagicChest::OnDestroy() {
    // A duplicate destroyed in Awake is not the instance and must not clear the reference to the
    // live one.
    if (_instance.get() == this) _instance = nullptr;
}

void MagicChest::BegainTimer() {
    // Without stages there is no entry for target() or the countdown text to read, so the chest is
    // shown closed and no tick runs.
    if (!hasStages()) {
        counting_ = false;
        if (TimerButon) TimerButon->SetActive(false);
        if (collectButton) collectButton->SetActive(false);
        if (collectWindowButton) collectWindowButton->SetActive(false);
        if (infoText) infoText->text = Localize("chest_closed"_key);
        return;
    }
    if (TimerButon) TimerButon->SetActive(true);
    if (collectButton) collectButton->SetActive(false);
    // Within the ladder: Awake reads the stage limited to its ends, and OnCollectTreaure caps the
    // next one.
    const size_t stage = size_t(lastCollectTime);
    for (size_t i = 0; i < rewardsGameObj.size(); ++i)
        if (auto* picture = rewardsGameObj[i] ? rewardsGameObj[i]->GetComponent<engine::Image>() : nullptr)
            picture->color = i == stage ? currentColor : engine::Color::White();
    if (infoText) infoText->text = "";
    countdown_ = StageTime(minitue[stage]);
    if (auto* t = textAt(TimerButon, "text")) t->text = countdown_;

    // Ticks fall on whole real seconds from now: the first one at once when nothing was waited
    // yet, otherwise one second on, so a countdown left at 00:30 comes back at 00:30.
    counting_ = true;
    const double now = engine::Time::unscaledTime();
    // A count already at the target means that the chest filled but was not collected, for example
    // before this object was built; the tick then opens the collection at once.
    if (elapsedTime == 0 || elapsedTime >= target()) {
        nextTick_ = now;
        tick();
    } else {
        timeTick(target() - elapsedTime);
        nextTick_ = now + 1;
    }
}

void MagicChest::tick() {
    if (!counting_) return;
    // Checked before counting, so the last second is waited in full. For one minute, the first
    // tick shows 00:59 at once, the 60th shows 00:00 after 59 seconds, and the 61st fills the
    // chest after 60.
    if (elapsedTime >= target()) {
        counting_ = false;
        OnTressureChestFull();
        return;
    }
    ++elapsedTime;
    timeTick(target() - elapsedTime);
    // Moved on from the planned time, not from the current one, so late frames do not add up to a
    // slow countdown.
    nextTick_ += 1;
}

// The loop ends because each tick either moves nextTick_ on by a second or clears counting_. The
// tiny margin lets a tick run when rounding leaves the clock just short of it.
void MagicChest::Update() {
    // Real time runs while game time is paused; a long frame catches up tick by tick.
    while (counting_ && engine::Time::unscaledTime() + 1e-6 >= nextTick_)
        tick();
}

void MagicChest::timeTick(int time) {
    countdown_ = TimeLeft(time);
    if (auto* t = textAt(TimerButon, "text")) t->text = countdown_;
    // The stage counting shows the time left, the others their whole wait.
    const size_t rows = std::min(minitue.size(), rewardsGameObj.size());
    for (size_t i = 0; i < rows; ++i)
        if (auto* t = textAt(rewardsGameObj[i], "Timer/text"))
            t->text = int(i) == lastCollectTime ? countdown_ : RowTime(minitue[i]);
}

void MagicChest::OnTressureChestFull() {
    SoundManager::Play(Enums::Sound::MagicChestFull);
    if (chest) chest->sprite = chestFull;
    if (TimerButon) TimerButon->SetActive(false);
    // The close button gives way to the collect button until the coins are taken.
    if (closeWindowButton) closeWindowButton->SetActive(false);
    if (collectWindowButton) collectWindowButton->SetActive(true);
    const std::string reward = std::to_string(rewards[size_t(lastCollectTime)]);
    if (auto* t = textAt(collectButton, "text")) t->text = reward;
    if (infoText) infoText->text = Localize("reward_message"_key) + " " + reward;
    if (collectButton) collectButton->SetActive(true);
    countdown_ = TimeLeft(0);
    canCollect = true;
}

void MagicChest::OnCollectTreaure() {
    if (!canCollect || !hasStages()) return;
    // Cleared before paying, so a second press pays nothing until the chest is full again.
    canCollect = false;
    const int reward = rewards[size_t(lastCollectTime)];
    // The last stage repeats: with four stages, 2 leads to 3 and 3 stays at 3.
    const int next = std::min(lastCollectTime + 1, int(minitue.size()) - 1);
    {
        // The coins and the next stage are one change of the store.
        engine::PlayerPrefs::Batch batch("chest collection");
        UserPrefs::AddCoins(reward);
        engine::PlayerPrefs::SetInt(kStageKey, next);
    }
    if (auto p = UserProfileManager::instance()) p->updateCoins();
    if (collectWindowButton) collectWindowButton->SetActive(false);
    if (closeWindowButton) closeWindowButton->SetActive(true);
    if (auto m = MenuBehavior::instance()) m->ShowCoinExplosion();
    SoundManager::Play(Enums::Sound::CoinCollect);
    lastCollectTime = next;
    // Both the stage and the count must be new before BegainTimer reads them; a count left at the
    // old target could fill the next chest at once.
    elapsedTime = 0;
    BegainTimer();
    if (chest) chest->sprite = chestEmpty;
    StartCoroutine(AfterCollect());
}

engine::Routine MagicChest::AfterCollect() {
    co_await engine::Seconds(2);
    engine::AdsService& ads = engine::AdsService::instance();
    if (ads.IsInterstitialReady() && engine::AdsService::Adsenabled) ads.ShowInterstitial();
    // The window closes whether or not an ad was shown.
    if (Panel) Panel->SetActive(false);
}

void MagicChest::ResetStatics() {
    // Only the wait is dropped; the stage in the store stays.
    elapsedTime = 0;
    _instance = nullptr;
}
