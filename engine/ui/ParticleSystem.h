#pragma once
// A burst of sprites for the user interface (coins flying out of a reward): Play throws
// `count` particles from the object's pivot at once; each flies under gravity, spins, fades
// over the last part of its life and is gone. The component draws them itself, one sprite
// each, so a burst makes and leaves no object. It runs on game time, so a paused time scale
// holds it, and draws its numbers from a generator of its own seeded from the run's seed:
// the same seed gives the same burst, and the deals' sequence is left alone.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem : public Graphic {
public:
    struct Range {
        float min = 0, max = 0;
    };

    SpritePtr sprite;           // none draws plain squares of `color`
    int count = 20;             // particles per burst
    float duration = 1.5f;      // seconds the burst plays at most
    Range lifetime{1.0f, 1.5f}; // seconds
    Range startSpeed{600, 900}; // reference units per second
    float angle = 90;           // degrees of the mean launch direction, 0 right, 90 up
    float angleSpread = 60;     // degrees of the whole cone around `angle`
    float gravity = 1800;       // reference units per second squared, pulling down
    Range startSize{48, 48};    // width in reference units; the height keeps the sprite's shape
    float fadeOut = 0.3f;       // the last fraction of a particle's life over which it fades out
    Range startRotation{0, 0};  // degrees, counter-clockwise
    Range spin{0, 0};           // degrees per second

    // Raised when a burst ends by itself: its duration passed or its last particle died.
    Event<> onStopped;

    ParticleSystem();
    // Throws a new burst; one still playing is dropped.
    void Play();
    // Ends the burst at once; nothing of it is drawn again.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Particles still alive in the burst.
    int particleCount() const;

    void Draw(Renderer& renderer, float alpha) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec2 velocity;
        float lifetime, size, rotation, spin;
    };
    float draw(Range r);
    bool alive(const Particle& p) const { return age_ < double(p.lifetime); }

    uint64_t rng_; // splitmix64 state
    std::vector<Particle> particles_;
    double age_ = 0; // seconds of game time since Play
    bool playing_ = false;
};

} // namespace engine
