/*
 * Fills two plain records from string literals; ApplyGameIdentity configures the engine with one,
 * then builds a house-ads provider from the other.
 */
#include "game/GameIdentity.h"

#include <memory>

engine::AppIdentity GameIdentity() {
    engine::AppIdentity identity;
    identity.title = "Velmora";
    identity.dataFolder = "velmora";
    identity.dataDirVariable = "VELMORA_DATA_DIR";
    identity.identifier = "com.quillfern.velmora";
    identity.userAgent = "Velmora/1.0";
    return identity;
}

engine::HouseAdTexts GameHouseAdTexts() {
    engine::HouseAdTexts texts;
    texts.banner = "<color=#F0C450>Velmora</color>  Classic, Straight and Oklahoma gin";
    texts.title = "Velmora";
    texts.rewardedTitle = "Velmora rewards";
    texts.tagline = "Three ways to play gin rummy, one table at a time.";
    texts.promoted = "More from the makers of Velmora";
    texts.install = "Install";
    return texts;
}

void ApplyGameIdentity(bool adsReady) {
    engine::Application::Configure(GameIdentity());
    // Ownership of the provider passes to the ads service here, so this code keeps no pointer to
    // it afterwards.
    engine::AdsService::setInstance(std::make_unique<engine::HouseAds>(GameHouseAdTexts(), adsReady));
}
