/*
 * Shows one achievement or quest and pays its reward. The panel sets achivemet and calls
 * setUpAchivement, which reads the stored record, or creates it, and derives count, bar and button
 * from it. A tap leads to claimAchivement, which reads the record again before paying, because the
 * row's own fields may be out of date. The coins and the claim mark are written in one batch, and
 * the coin display is refreshed after it.
 */
#include "game/rewards/AchievemetItem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/ContentText.h"
#include "game/ui/MenuBehavior.h"

namespace {
constexpr TextKey kClaim = "reward_claim"_key;
constexpr TextKey kClaimed = "reward_claimed"_key;
} // namespace

void AchievemetItem::Awake() {
    showButton(false, kClaim);
}

// Interactivity, sprite and caption change together, each only if its component is found under the
// claim object.
void AchievemetItem::showButton(bool ready, TextKey caption) {
    if (!claim) return;
    if (auto* button = claim->GetComponent<engine::Button>()) button->setInteractable(ready);
    if (auto* face = claim->GetComponent<engine::Image>()) face->sprite = ready ? btnEnable : btnDisable;
    if (auto* text = claim->GetComponentInChildren<engine::Text>()) ContentText::Show(*text, caption.name);
}

// A count of 3 against a condition of 10 gives "3/10" and a bar filled to 0.3. The fill is
// clamped, and a condition of 0 or less gives an empty bar instead of a division by zero.
void AchievemetItem::showCount(int count) {
    int of = achivemet ? achivemet->condition : 1;
    if (condition) condition->text = std::to_string(count) + "/" + std::to_string(of);
    if (bar) bar->fillAmount = of > 0 ? std::clamp(float(count) / float(of), 0.f, 1.f) : 0.f;
}

void AchievemetItem::setUpAchivement() {
    // Starts from not ready, so the early returns below leave nothing to claim.
    showButton(false, kClaim);
    if (!achivemet) return;
    AchievementSystem::Achievement& entry = *achivemet;
    id = entry.id;
    nameId = entry.nameId;
    reward = entry.reward;
    if (achivementName) ContentText::Show(*achivementName, entry.name);
    if (rewardText) rewardText->text = std::to_string(reward);
    if (description) ContentText::Show(*description, entry.description);

    std::optional<AchievementInterface::Record> record;
    try {
        record = AchievementInterface::ReadRecord(nameId);
    } catch (const std::exception& e) {
        // Left as stored: the row waits, not ready, until the record reads again.
        engine::Debug::Log("Achievement " + nameId + " : " + e.what());
        // Marking the row claimed makes claimAchivement return at its first test, though nothing
        // is written to the store.
        isClaimed = true;
        showCount(0);
        // Replaces the "0/..." that showCount has just written, since the true count is unknown.
        if (condition) condition->text = "?/" + std::to_string(entry.condition);
        return;
    }
    // Creating the record is what starts the counting, as events for an id without one are
    // ignored. isClaimed is cleared before the save because saveValue writes that member along
    // with the count.
    if (!record) {
        progress = 0;
        isClaimed = false;
        saveValue(nameId, 0);
    } else {
        progress = record->progress;
        isClaimed = record->isClaimed;
    }
    isDone = false;
    // With a condition of 10, a stored 12 is shown and saved as 10. The claim mark was loaded
    // above, so this save keeps it.
    if (progress >= entry.condition) {
        entry.isDone = isDone = true;
        progress = entry.condition;
        saveValue(nameId, progress); // the count stops at the condition
    }
    showCount(progress);
    if (isClaimed)
        showButton(false, kClaimed);
    else
        showButton(isDone, kClaim);
    if (auto* button = claim ? claim->GetComponent<engine::Button>() : nullptr)
        clicked_ = button->onClick.Subscribe([this] { claimAchivement(); });
}

void AchievemetItem::claimAchivement() {
    // A cheap first test on the row's own state; it turns away a second tap once isClaimed is set
    // below.
    if (!isDone || isClaimed || !achivemet) return;
    // The store decides, not the row: a record claimed since the row was drawn, or one that no
    // longer reads, never pays.
    try {
        auto record = AchievementInterface::ReadRecord(nameId);
        // The store disagrees with the row, so the row is drawn again from the record and nothing
        // is paid.
        if (!record || record->isClaimed || record->progress < achivemet->condition) {
            setUpAchivement();
            return;
        }
    } catch (const std::exception& e) {
        engine::Debug::Log("Achievement " + nameId + " : " + e.what());
        return;
    }
    isClaimed = true;
    showButton(false, kClaimed);
    {
        // Coins and claim mark belong to one transaction: coins alone could be claimed again, and
        // the mark alone would lose the reward. The block ends the batch before the display is
        // refreshed.
        engine::PlayerPrefs::Batch claimBatch("the claim of " + nameId);
        UserPrefs::AddCoins(reward);
        AchievementInterface::WriteRecord(nameId, {achivemet->condition, true});
    }
    if (auto p = UserProfileManager::instance()) p->updateCoins();
    if (auto m = MenuBehavior::instance()) m->ShowCoinExplosion();
}

// Writes the row's current isClaimed with the count, so that member must be right before the call.
void AchievemetItem::saveValue(const std::string& key, int value) {
    AchievementInterface::WriteRecord(key, {value, isClaimed});
}
