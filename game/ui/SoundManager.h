#pragma once
// The sound-effect player with its on/off switch.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "game/Enums.h"

class SoundManager : public engine::Behaviour {
public:
    static engine::Ref<SoundManager> instance() { return _instance; }
    static inline bool soundStatus = false;
    static void ResetStatics(); // back to the values at launch

    std::vector<engine::AudioClipPtr> soundFiles; // one per Enums::Sound, in order
    engine::SpritePtr volumeSprite[2];            // 0: sound off icon, 1: sound on
    engine::Image* volumeImage = nullptr;
    engine::AudioSource* audioSource = nullptr;

    // Plays effect `index` once when the switch is on (effects overlap).
    static void Play(Enums::Sound index);
    void changeStatus();
    void showIcon();

protected:
    void Awake() override;

private:
    static inline engine::Ref<SoundManager> _instance;
    void play(Enums::Sound index);
};
