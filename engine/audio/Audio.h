#pragma once
// Sound effects: clips of samples made in memory, played as overlapping one-shots through
// SDL2_mixer. When no audio device opens, the mixer falls back to SDL's dummy driver, and
// failing that everything stays silent; a missing device is never a failure of the game.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip {
public:
    // Mono 16-bit samples at `sampleRate` per second.
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = 44100);
    ~AudioClip();
    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int sampleRate() const { return rate_; }
    float length() const { return float(samples_.size()) / float(rate_); }

    struct Chunk; // the mixer's copy, made on first play
    Chunk* chunk();

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int rate_;
    std::unique_ptr<Chunk> chunk_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class Audio {
public:
    // Opens the device (or the dummy driver); false when only silence is left.
    static bool Open();
    static void Close();
    static bool isOpen();
    static void PlayOneShot(AudioClip& clip, float volume = 1);
    // Clips started since launch, for tests and the headless log.
    static uint64_t playCount();
    // Back to the launch state: closed, no clips started.
    static void Reset();
};

// A component that plays clips, as a scene's sound manager does.
class AudioSource : public Behaviour {
public:
    float volume = 1;
    bool mute = false;
    AudioClipPtr clip;
    void Play() {
        if (clip) PlayOneShot(*clip);
    }
    void PlayOneShot(AudioClip& c, float volumeScale = 1) {
        if (!mute) Audio::PlayOneShot(c, volume * volumeScale);
    }
};

} // namespace engine
