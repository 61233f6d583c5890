#pragma once
// The magic chest of the main menu: a ladder of timed stages, each filling the chest in real
// seconds and paying its coins when collected. The stage reached is stored under
// "lastTimerCollect"; the seconds waited in it are kept for the run only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/Json.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class MagicChest : public engine::Behaviour {
public:
    static engine::Ref<MagicChest> instance() { return _instance; }
    static void ResetStatics(); // nothing waited, as at launch

    // The stages of assets/chest.json, read with one error line when the file is broken.
    struct Stage {
        int minutes = 0;
        int coins = 0;
    };
    static std::optional<std::vector<Stage>> ReadStages(const engine::Json& json);
    static std::optional<std::vector<Stage>> LoadStages();

    // Texts: a row's wait ("5:00", "20:00"), a stage's full wait ("05:00") and the time left
    // ("04:59").
    static std::string RowTime(int minutes);
    static std::string StageTime(int minutes);
    static std::string TimeLeft(int seconds);

    static inline int elapsedTime = 0; // seconds waited in the current stage, ticks begun
    std::vector<int> rewards;
    std::vector<int> minitue;
    int lastCollectTime = 0; // the current stage
    bool canCollect = false;
    engine::Color currentColor = engine::Color::Rgba8(0, 255, 240, 255);

    engine::GameObject* Panel = nullptr; // the chest window
    engine::Image* chest = nullptr;
    engine::SpritePtr chestFull, chestEmpty;
    engine::Text* infoText = nullptr;
    // One row per stage, each with a picture and the texts "Timer/text" and "Coins/text".
    std::vector<engine::GameObject*> rewardsGameObj;
    engine::GameObject* TimerButon = nullptr; // with its text at "text"
    engine::GameObject* collectButton = nullptr;
    engine::GameObject* collectWindowButton = nullptr;
    engine::GameObject* closeWindowButton = nullptr;

    void BegainTimer();
    void OnCollectTreaure();
    void OnTressureChestFull();
    void timeTick(int time);
    // The countdown's text as shown now ("00:59"), empty without stages.
    const std::string& countdownText() const { return countdown_; }
    bool hasStages() const { return !minitue.empty(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<MagicChest> _instance;
    engine::Routine AfterCollect();
    void tick();
    int target() const { return minitue[size_t(lastCollectTime)] * 60; }
    static engine::Text* textAt(engine::GameObject* object, const std::string& path);

    bool counting_ = false;
    double nextTick_ = 0; // the real time of the next tick
    std::string countdown_;
};
