// The particle burst: ballistic flight on game time, fading, ending by itself, drawing
// nothing as objects, repeating with the run's seed and leaving the deals' generator alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Globals.h"
#include "engine/core/Changes.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Keeps what one frame's drawing asked of the renderer.
struct Recorder final : Renderer {
    struct Command {
        const Texture* texture; // null for a fill
        Rect source;
        Quad quad;
        Color tint;
        bool operator==(const Command& o) const {
            if (texture != o.texture || tint.a != o.tint.a) return false;
            for (int i = 0; i < 4; ++i)
                if (!(quad.corners[i] == o.quad.corners[i])) return false;
            return true;
        }
    };
    std::vector<Command> commands;
    void BeginFrame(Color) override { commands.clear(); }
    void Draw(Texture& t, Rect s, const Quad& q, Color c) override { commands.push_back({&t, s, q, c}); }
    void Fill(const Quad& q, Color c) override { commands.push_back({nullptr, {}, q, c}); }
    void PushClip(Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    float pixelsPerUnit() const override { return 1; }
    Vec2 CanvasFromPixels(Vec2 p) const override { return p; }
};

int countObjects(Transform& t) {
    int n = 1;
    for (int i = 0; i < t.childCount(); ++i)
        n += countObjects(*t.GetChild(i));
    return n;
}

int countObjects() {
    int n = 0;
    const Scene& s = SceneManager::GetActiveScene();
    for (int i = 0; i < s.rootCount(); ++i)
        n += countObjects(s.root(i).transform());
    return n;
}

Vec2 centre(const Quad& q) {
    Vec2 sum{};
    for (Vec2 c : q.corners)
        sum = sum + c;
    return sum * 0.25f;
}

class ParticleSystemTest : public EngineTest {
protected:
    ParticleSystemTest() { start(12345); }

    // A fresh app on `seed` with a canvas and an emitter 100 right of and 200 below its centre,
    // so at (1060, 340) on the reference canvas.
    void start(uint64_t seed) {
        if (app) {
            system = nullptr;
            app.reset();
            engine::ResetGlobals();
        }
        AppOptions options;
        options.seed = seed;
        options.dataDir = data.path();
        app = std::make_unique<App>(options);
        LoadScene([this] {
            Canvas& c = Canvas::Create("Canvas");
            GameObject& go = GameObject::Create("burst", &c.transform());
            go.transform().setLocalPosition({100, -200, 0});
            system = &go.AddComponent<ParticleSystem>();
        });
    }

    // One particle thrown at 500 units/s, 60 degrees above the horizontal, under 1000 units/s²,
    // living 2 s and fading over its last quarter; a 20 by 10 sprite drawn 40 wide.
    void oneParticle() {
        system->sprite = Sprite::FromPixels(PixelBuffer(20, 10, 0xffffffff), "coin");
        system->count = 1;
        system->duration = 3;
        system->lifetime = {2, 2};
        system->startSpeed = {500, 500};
        system->angle = 60;
        system->angleSpread = 0;
        system->gravity = 1000;
        system->startSize = {40, 40};
        system->fadeOut = 0.25f;
        system->color = {1, 1, 1, 0.8f};
    }

    const std::vector<Recorder::Command>& drawn() {
        recorder.BeginFrame(Color::Black());
        DrawCanvases(recorder);
        return recorder.commands;
    }

    // Every frame's draws over `frames` frames of a burst with the usual settings.
    std::vector<std::vector<Recorder::Command>> burst(int frames) {
        system->count = 8;
        system->spin = {-90, 90};
        system->Play();
        std::vector<std::vector<Recorder::Command>> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(drawn());
        }
        return out;
    }

    ParticleSystem* system = nullptr;
    Recorder recorder;
};

TEST_F(ParticleSystemTest, OneParticleFlyingUnderGravityAndFading) {
    // x = 250 t, y = 433.0127 t - 500 t² (500 cos 60°, 500 sin 60°, half of 1000), from
    // (1060, 340); fully opaque until 1.5 s, then to clear at 2 s, times the colour's 0.8.
    struct Case {
        int frames;
        float x, y, alpha;
    };
    const Case cases[] = {
        {15, 1060 + 62.5f, 340 + 77.0032f, 0.8f},     // 0.25 s
        {30, 1060 + 125, 340 + 91.5064f, 0.8f},       // 0.5 s
        {60, 1060 + 250, 340 - 66.9873f, 0.8f},       // 1 s
        {90, 1060 + 375, 340 - 475.4809f, 0.8f},      // 1.5 s, the fade starts
        {105, 1060 + 437.5f, 340 - 773.4778f, 0.4f},  // 1.75 s, half way through it
        {117, 1060 + 487.5f, 340 - 1056.8752f, 0.08f} // 1.95 s
    };
    oneParticle();
    system->Play();
    int at = 0;
    for (const Case& k : cases) {
        Frames(k.frames - at);
        at = k.frames;
        auto& d = drawn();
        ASSERT_EQ(d.size(), 1u) << k.frames << " frames";
        const auto& q = d[0].quad;
        EXPECT_NEAR(centre(q).x, k.x, 0.02f) << k.frames << " frames";
        EXPECT_NEAR(centre(q).y, k.y, 0.02f) << k.frames << " frames";
        // Unrotated, 40 wide and 10 / 20 of that high.
        EXPECT_NEAR(q.corners[0].x, k.x - 20, 0.02f);
        EXPECT_NEAR(q.corners[0].y, k.y - 10, 0.02f);
        EXPECT_NEAR(q.corners[2].x, k.x + 20, 0.02f);
        EXPECT_NEAR(q.corners[2].y, k.y + 10, 0.02f);
        EXPECT_NEAR(d[0].tint.a, k.alpha, 1e-3f) << k.frames << " frames";
        EXPECT_EQ(d[0].texture, system->sprite->texture.get());
    }
    Frames(3); // 2 s: the particle is gone, and with it the burst
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, SpinTurnsTheSpriteAboutItsCentre) {
    oneParticle();
    system->startRotation = {90, 90};
    system->spin = {180, 180};
    system->Play();
    Frames(15); // 0.25 s: turned 90 + 45 = 135 degrees
    auto& d = drawn();
    ASSERT_EQ(d.size(), 1u);
    // The bottom-left corner (-20, -10) turned 135°: (-20 cos - -10 sin, -20 sin + -10 cos).
    Vec2 c = centre(d[0].quad);
    EXPECT_NEAR(c.x, 1122.5f, 0.02f);
    EXPECT_NEAR(c.y, 417.0032f, 0.02f);
    EXPECT_NEAR(d[0].quad.corners[0].x - c.x, 21.2132f, 0.01f);
    EXPECT_NEAR(d[0].quad.corners[0].y - c.y, -7.0711f, 0.01f);
}

TEST_F(ParticleSystemTest, EndsByItselfWithoutMakingAnyObject) {
    // Ends when its duration passes, or sooner once its last particle has died.
    struct Case {
        const char* what;
        float duration;
        ParticleSystem::Range lifetime;
        int lastPlaying, ended; // frames of 1/60 s
    };
    const Case cases[] = {
        {"duration 0.51 s", 0.51f, {1, 1}, 30, 31},
        {"lifetimes under 0.4 s", 1, {0.3f, 0.4f}, 17, 24},
    };
    for (const Case& k : cases) {
        system->count = 12;
        system->duration = k.duration;
        system->lifetime = k.lifetime;
        int stopped = 0;
        auto sub = system->onStopped.Subscribe([&] { ++stopped; });
        int objects = countObjects();
        system->Play();
        for (int f = 1; f <= k.lastPlaying; ++f) {
            Frames(1);
            ASSERT_EQ(countObjects(), objects) << k.what << ", frame " << f;
        }
        EXPECT_TRUE(system->isPlaying()) << k.what;
        EXPECT_EQ(drawn().size(), 12u) << k.what;
        Frames(k.ended - k.lastPlaying);
        EXPECT_FALSE(system->isPlaying()) << k.what;
        EXPECT_TRUE(drawn().empty()) << k.what;
        EXPECT_EQ(stopped, 1) << k.what;
        EXPECT_EQ(countObjects(), objects) << k.what;
        Frames(5);
        EXPECT_EQ(stopped, 1) << k.what;
    }
}

TEST_F(ParticleSystemTest, StopEndsAtOnceAndPlayRestarts) {
    oneParticle();
    int stopped = 0;
    auto sub = system->onStopped.Subscribe([&] { ++stopped; });
    system->Play();
    Frames(30);
    ASSERT_EQ(drawn().size(), 1u);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(drawn().empty()) << "gone before any frame";
    Frames(10);
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(stopped, 0) << "a stop is the caller's, not news to it";

    system->Play();
    Frames(10);
    system->Play(); // starts over from the emitter
    Frames(15);
    auto& d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(centre(d[0].quad).x, 1060 + 62.5f, 0.02f);
    EXPECT_NEAR(centre(d[0].quad).y, 340 + 77.0032f, 0.02f);
}

TEST_F(ParticleSystemTest, RunsOnGameTimeAndHoldsWhilePaused) {
    oneParticle();
    system->Play();
    Frames(10);
    Vec2 before = centre(drawn()[0].quad);
    Time::setTimeScale(0);
    Frames(20);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(centre(drawn()[0].quad), before) << "held in place";
    EXPECT_FALSE(app->nextFrameState().busy) << "nothing moves, so the window may sleep";
    Time::setTimeScale(0.5f);
    Frames(10); // 10 frames at half speed: 15 frames of game time in all, 0.25 s
    EXPECT_NEAR(centre(drawn()[0].quad).x, 1060 + 62.5f, 0.02f);
    EXPECT_NEAR(centre(drawn()[0].quad).y, 340 + 77.0032f, 0.02f);
}

TEST_F(ParticleSystemTest, AsksForFramesWhilePlayingAndLetsTheWindowIdleAfter) {
    system->duration = 0.51f;
    system->lifetime = {1, 1};
    Frames(3);
    ASSERT_FALSE(app->nextFrameState().busy) << "an idle scene";
    system->Play();
    EXPECT_TRUE(Changes::marked()) << "the frame after Play must come soon";
    for (int f = 1; f <= 30; ++f) {
        Frames(1);
        ASSERT_TRUE(app->nextFrameState().busy) << "frame " << f;
    }
    Frames(1); // the burst ends: this frame still draws it gone
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(app->nextFrameState().busy);
    Frames(5);
    EXPECT_FALSE(app->nextFrameState().busy);
}

TEST_F(ParticleSystemTest, TheSameSeedDrawsTheSameBurstAndAnotherSeedAnother) {
    start(7);
    auto first = burst(40);
    start(7);
    auto again = burst(40);
    start(8);
    auto other = burst(40);
    ASSERT_EQ(first.size(), 40u);
    ASSERT_EQ(first[0].size(), 8u);
    // Same seed: the same draws frame for frame (the sprite is none, so no texture differs).
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first[0] == other[0]);

    // Two systems of one run draw bursts of their own.
    start(7);
    GameObject& go = GameObject::Create("second", &system->transform().parent()->gameObject().transform());
    go.transform().setLocalPosition({100, -200, 0});
    auto& second = go.AddComponent<ParticleSystem>();
    second.count = 8;
    second.spin = {-90, 90};
    second.Play();
    auto both = burst(1);
    ASSERT_EQ(both[0].size(), 16u);
    std::vector<Recorder::Command> a(both[0].begin(), both[0].begin() + 8),
        b(both[0].begin() + 8, both[0].end());
    EXPECT_FALSE(a == b);
}

TEST_F(ParticleSystemTest, LeavesTheDealsGeneratorAlone) {
    // What the shared generator gives after a burst on seed 99 and after no system at all.
    auto draws = [this](bool withBurst) {
        start(99);
        std::vector<int> out{Random::Range(0, 1 << 30)};
        if (withBurst) {
            burst(40);
        } else {
            Destroy(system->gameObject());
            Frames(40);
        }
        for (int i = 0; i < 3; ++i)
            out.push_back(Random::Range(0, 1 << 30));
        return out;
    };
    auto plain = draws(false);
    auto withBurst = draws(true);
    EXPECT_EQ(withBurst, plain);
}

} // namespace
