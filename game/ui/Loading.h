#pragma once
// The loading scene's progress bar: it fills for five seconds while the advertising service
// starts and the connectivity check runs, then the main menu takes over. The check only
// greets the player; it never holds up the move.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"

class Loading : public engine::Behaviour {
public:
    // Game seconds from the first frame to the main menu.
    static constexpr float kSeconds = 5;
    // The check's answer always comes while the scene is still up.
    static constexpr float kCheckTimeoutSeconds = 4;

    // The connectivity check: a toast that greets or warns.
    void SendRes();
    // Reports to `action` whether a GET of the probe address ended without an error.
    engine::Routine CheckInternetConnection(std::function<void(bool)> action);
    // The bar full, the main menu loaded, an interstitial after it when one is ready.
    void LoadHomePanel();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Slider* bar();
    bool checkStarted_ = false;
};
