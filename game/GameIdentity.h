#pragma once
// Who the game is to the platform and what its house ads say: the one place these are set.
// The program, the tools and the test fixtures hand them to the engine before the App starts.
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"

// The window title, the data folder ($VELMORA_DATA_DIR, else velmora in the XDG data
// folder), the package identifier and the HTTP user agent.
engine::AppIdentity GameIdentity();
engine::HouseAdTexts GameHouseAdTexts();

// Configures the engine with the identity and a house-ads provider that says the game's texts;
// `adsReady` is whether its interstitial and rewarded video are ready (--ads).
void ApplyGameIdentity(bool adsReady = true);
