// Cost of a headless frame: a busy scene and an idle one, on the fixed clock.
#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += 1; }
};

// Waits one game second at a time, for ever: a sequence that is always pending.
struct Waiter : Behaviour {
    void Start() override { StartCoroutine(loop()); }
    // Static, so the suspended coroutine holds no pointer to its component.
    static Routine loop() {
        for (;;)
            co_await Seconds(1000);
    }
};

void build(int objects, int updaters, int sequences) {
    Transform& canvas = Canvas::Create("Canvas").transform();
    for (int i = 0; i < objects; ++i) {
        GameObject& go = GameObject::Create("o", &canvas);
        go.rectTransform().setSizeDelta({20, 20});
        // Rows of 80, 20 units apart, from (-800, -400); the row relies on integer division.
        // Object 85 is column 5 of row 1, at (-700, -380).
        go.transform().setLocalPosition({float(i % 80) * 20 - 800, float(i / 80) * 20 - 400, 0});
        go.AddComponent<Image>();
        // Both tests count from object 0, so the two kinds overlap: with 2000, 300 and 300 the
        // first 300 objects carry both and the other 1700 only an image.
        if (i < updaters) go.AddComponent<Spinner>();
        if (i < sequences) go.AddComponent<Waiter>();
    }
}

void runFrames(benchmark::State& state, int objects, int updaters, int sequences) {
    Debug::setLogEnabled(false);
    App app;
    // The counts are captured by value, so the builder needs none of this function's locals when
    // the scene loads.
    SceneManager::RegisterScene("Bench", [=] { build(objects, updaters, sequences); });
    SceneManager::LoadScene("Bench");
    // Untimed steps, so that building and starting the scene stay out of the measured frames.
    for (int i = 0; i < 3; ++i)
        app.Step();
    for (auto _ : state)
        app.Step();
}

void BusyFrame(benchmark::State& state) {
    runFrames(state, 2000, 300, 300);
}
void IdleFrame(benchmark::State& state) {
    runFrames(state, 200, 0, 0);
}

} // namespace

BENCHMARK(BusyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);
