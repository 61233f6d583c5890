/*
 * Plays clips through SDL_mixer, building a clip's mixer chunk only when it is played. The device
 * state is shared by all clips: opening and closing both advance a generation number, and a chunk
 * stamped with another generation is rebuilt from the clip's samples at its next play. While no
 * device is open, plays are still counted but make no sound.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {
namespace {
bool g_open = false;
uint64_t g_plays = 0;
uint64_t g_generation = 0; // chunks of an earlier device are stale

// A failed attempt undoes its own subsystem start, so the caller can try again with another
// driver.
bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// A WAV file in memory lets the mixer convert the clip to whatever the device took.
std::vector<uint8_t> wavOf(const std::vector<int16_t>& samples, int rate) {
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: three samples make 6 data bytes, 42 here and
    // a 50-byte buffer.
    put32(4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, uint32_t(rate));
    put32(28, uint32_t(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, dataBytes);
    std::memcpy(&out[44], samples.data(), dataBytes);
    return out;
}
} // namespace

struct AudioClip::Chunk {
    Mix_Chunk* chunk = nullptr;
    uint64_t generation = 0;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), rate_(sampleRate) {}
AudioClip::~AudioClip() = default;

AudioClip::Chunk* AudioClip::chunk() {
    if (!g_open) return nullptr;
    if (chunk_ && chunk_->generation == g_generation) return chunk_.get();
    auto wav = wavOf(samples_, rate_);
    auto c = std::make_unique<Chunk>();
    // The mixer decodes into memory of its own, so `wav` need only outlive this call; the final 1
    // makes it close the stream too.
    c->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    c->generation = g_generation;
    // The clip keeps no chunk for this generation after a failure, so the next play tries, and
    // warns, again.
    if (!c->chunk) {
        Report::Warning("Sound '" + name_ + "' cannot be loaded: " + Mix_GetError());
        return nullptr;
    }
    chunk_ = std::move(c);
    return chunk_.get();
}

bool Audio::Open() {
    if (g_open) return true;
    if (!tryOpen()) {
        Report::Warning(std::string("No audio device (") + SDL_GetError() + "); sounds are silent");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!tryOpen()) return false;
    }
    Mix_AllocateChannels(16);
    g_open = true;
    ++g_generation;
    return true;
}

void Audio::Close() {
    // Keeps each subsystem quit paired with one successful open.
    if (!g_open) return;
    ++g_generation;
    g_open = false;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::isOpen() {
    return g_open;
}
uint64_t Audio::playCount() {
    return g_plays;
}
void Audio::Reset() {
    Close();
    g_plays = 0; // the generation goes on counting: chunks of earlier devices stay stale
}

void Audio::PlayOneShot(AudioClip& clip, float volume) {
    ++g_plays;
    AudioClip::Chunk* c = clip.chunk();
    if (!c) return;
    // -1 asks for any free channel; when all are busy the call returns -1 and this play is
    // dropped.
    int channel = Mix_PlayChannel(-1, c->chunk, 0);
    // A channel keeps the volume of its previous clip, so it is set on each play; 0.5 gives 64 of
    // 128.
    if (channel >= 0) Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

} // namespace engine
