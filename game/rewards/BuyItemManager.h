#pragma once
// The purchase popup of the theme shop: buy the pending item when the balance covers its
// price, or watch a rewarded video for coins, after which the popup opens again.
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"

class BuyItemManager : public engine::Behaviour {
public:
    // The pending purchase, from ThemeManager::BuyItem until the next one.
    static inline int id = 0, cost = 0;
    static inline Enums::ThemeItem themeItem = Enums::ThemeItem::CardFace;
    static void ResetStatics(); // back to the values at launch

    // Wiring, set by the scene builder.
    engine::Button* PurchaseItem = nullptr;
    engine::Button* WatchVideo = nullptr;
    engine::Text* message = nullptr; // what the pending item costs

    // The two buttons.
    void BuyItem();
    void WatchVideoAd();

protected:
    void OnEnable() override; // offers the purchase when the balance covers it, else the video
};
