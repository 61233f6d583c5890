/*
 * Runs the shop popup, which offers either a purchase or a rewarded video depending on whether the
 * balance covers the cost. The choice is made whenever the popup is enabled, from the shared id,
 * cost and themeItem, so these must be set before it is shown. A purchase changes the store in one
 * batch and refreshes the display afterwards. An earned video adds coins and enables the popup
 * again, which repeats the choice with the new balance.
 */
#include "game/rewards/BuyItemManager.h"

#include <string>

#include "engine/platform/Ads.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/Constants.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/ThemeItem.h"
#include "game/rewards/ThemeManager.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/Toast.h"

namespace {
void toast(const std::string& text) {
    Toast::ShowToast(text, Toast::POSITION::BOTTOM, Toast::LENGTH::MEDIUM);
}
} // namespace

void BuyItemManager::OnEnable() {
    // A balance equal to the cost is enough: at a cost of 500, 500 coins offer the purchase and
    // 499 the video. The two buttons are never shown together.
    bool covered = UserPrefs::Coins() >= cost;
    if (PurchaseItem) PurchaseItem->gameObject().SetActive(covered);
    if (WatchVideo) WatchVideo->gameObject().SetActive(!covered);
    if (message)
        message->text = covered ? Localize("shop_buy_question"_key, {std::to_string(cost)})
                                : Localize("shop_video_question"_key,
                                           {std::to_string(cost), std::to_string(Constants::AD_REWARD)});
}

void BuyItemManager::BuyItem() {
    // A second press, or one for an item already owned, never pays again.
    if (UserPrefs::Coins() < cost || ThemeItem::IsBought(id, themeItem)) return;
    auto manager = ThemeManager::instance();
    {
        // The balance, the bought list and the choice change together or not at all.
        engine::PlayerPrefs::Batch purchase("a purchase");
        // Widened before the sign is turned, so the negation is done in 64 bits.
        UserPrefs::AddCoins(-int64_t(cost));
        if (manager) {
            manager->AddToBoughtItemList(id, themeItem);
            manager->Apply(id, themeItem);
        } else {
            // Without a theme manager the item is still recorded as bought, but it is not applied.
            ThemeItem::RecordBought(id, themeItem);
        }
    }
    gameObject().SetActive(false);
    // Redrawn after the batch has closed, so the shop and the balance show the finished purchase.
    if (manager) manager->UpdateUI();
    if (auto profile = UserProfileManager::instance()) profile->updateCoins();
}

void BuyItemManager::WatchVideoAd() {
    engine::AdsService& ads = engine::AdsService::instance();
    if (ads.IsRewardedReady() && engine::AdsService::Adsenabled) {
        // The video outlasts this call, and the popup may be gone when it ends. The callback
        // therefore holds a Ref that it tests before use, and reaches the other objects through
        // their instances.
        ads.ShowRewarded([popup = engine::Ref<BuyItemManager>(this)](bool earned) {
            if (!earned) {
                toast(Localize("toast_not_rewarded"_key));
                return;
            }
            {
                // The block ends the batch before the toast and the events, so the coins do not
                // depend on what follows them.
                engine::PlayerPrefs::Batch reward("a rewarded video");
                UserPrefs::AddCoins(Constants::AD_REWARD);
            }
            toast(Localize("toast_free_coins"_key, {std::to_string(Constants::AD_REWARD)}));
            // One video counts towards two ids, each only if its record exists and can be read.
            AchievementInterface::Increment("dailyVideo");
            AchievementInterface::Increment("video100");
            if (auto profile = UserProfileManager::instance()) profile->updateCoins();
            if (auto menu = MenuBehavior::instance()) menu->ShowCoinExplosion();
            // Open again, now offering the purchase when the balance covers it.
            if (popup) popup->gameObject().SetActive(true);
        });
    } else {
        toast(Localize("toast_video_unavailable"_key));
    }
    // Hides the popup whether or not a video was available; without an earned reward, nothing here
    // opens it again.
    gameObject().SetActive(false);
}

void BuyItemManager::ResetStatics() {
    id = cost = 0;
    themeItem = Enums::ThemeItem::CardFace;
}
