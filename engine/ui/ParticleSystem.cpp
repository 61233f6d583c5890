#include "engine/ui/ParticleSystem.h"

#include <cmath>

#include "engine/core/Changes.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace engine {

ParticleSystem::ParticleSystem() : rng_(Random::NewStreamSeed()) {
    raycastTarget = false; // a burst over a button must not swallow its clicks
}

float ParticleSystem::draw(Range r) {
    uint64_t x = (rng_ += 0x9e3779b97f4a7c15);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
    x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
    x ^= x >> 31;
    float u = float(x >> 40) * (1.0f / float(1 << 24)); // 0 inclusive to 1 exclusive
    return r.min + (r.max - r.min) * u;
}

void ParticleSystem::Play() {
    particles_.clear();
    age_ = 0;
    for (int i = 0; i < count; ++i) {
        Particle p;
        float speed = draw(startSpeed);
        float a = (angle + draw({-angleSpread / 2, angleSpread / 2})) * kDegToRad;
        p.velocity = {speed * std::cos(a), speed * std::sin(a)};
        p.lifetime = draw(lifetime);
        p.size = draw(startSize);
        p.rotation = draw(startRotation);
        p.spin = draw(spin);
        particles_.push_back(p);
    }
    playing_ = particleCount() > 0 && duration > 0;
    if (!playing_) particles_.clear();
    Changes::Mark(); // the frames that follow must come at the display rate
}

void ParticleSystem::Stop() {
    playing_ = false;
    particles_.clear();
}

int ParticleSystem::particleCount() const {
    int n = 0;
    for (const Particle& p : particles_)
        n += alive(p);
    return n;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    float dt = Time::deltaTime();
    if (dt <= 0) return; // paused: nothing moves, so the window may sleep
    age_ += dt;
    if (age_ >= double(duration) || particleCount() == 0) {
        // No mark: the frame still draws the burst gone, and then the window may go idle.
        Stop();
        onStopped.Invoke();
        return;
    }
    Changes::Mark();
}

void ParticleSystem::OnDisable() {
    // A burst behind a closed panel must not resume when it opens again.
    Stop();
}

void ParticleSystem::Draw(Renderer& renderer, float alpha) {
    if (!playing_) return;
    Color base = drawColor(alpha);
    if (base.a <= 0) return;
    Rect src = sprite ? sprite->rect : Rect{0, 0, 1, 1};
    float aspect = src.width > 0 ? src.height / src.width : 1;
    const Affine& m = rectTransform().localToWorld();
    float t = float(age_);
    for (const Particle& p : particles_) {
        if (!alive(p)) continue;
        // Fully opaque until the last `fadeOut` of its life, then linearly to clear.
        float left = p.lifetime - t, fadeSpan = fadeOut * p.lifetime;
        float fade = fadeSpan > 0 ? Clamp01(left / fadeSpan) : 1;
        Color tint = base;
        tint.a *= fade;
        if (tint.a <= 0) continue;
        Vec2 at{p.velocity.x * t, p.velocity.y * t - gravity * t * t / 2};
        float r = (p.rotation + p.spin * t) * kDegToRad, c = std::cos(r), s = std::sin(r);
        float hw = p.size / 2, hh = p.size * aspect / 2;
        auto corner = [&](float x, float y) {
            return m.apply({at.x + x * c - y * s, at.y + x * s + y * c, 0}).xy();
        };
        Quad q{{corner(-hw, -hh), corner(-hw, hh), corner(hw, hh), corner(hw, -hh)}};
        if (sprite)
            renderer.Draw(*sprite->texture, src, q, tint);
        else
            renderer.Fill(q, tint);
    }
}

} // namespace engine
