#pragma once
// The frame loop. One App runs at a time; the engine's static APIs (scenes, time, input,
// timed sequences) act on it. Its window is titled with Application::identity(), which the
// game configures first.
//
// Frame order: 1 a requested scene load; 2 pending Starts; 3 input events; 4 Update;
// 5 timed sequences waiting for the next frame, seconds or a condition; 6 LateUpdate;
// 7 layout rebuild; 8 the destroy queue; 9 drawing; 10 timed sequences waiting for the
// end of the frame; 11 the destroy queue again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class Renderer;
struct World;
namespace detail {
class Scheduler;
}

struct AppOptions {
    enum class Display { None, Software, Window };
    Display display = Display::None;
    float fixedStep = 1.0f / 60; // headless clock; the window clock measures real frames
    std::optional<uint64_t> seed;
    std::filesystem::path dataDir;  // empty: the default data folder
    int width = 1280, height = 720; // window or software surface, in pixels
    bool audio = false;             // open the audio device (falls back to silence)
};

class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* current();
    // False (with a message) when the window or surface cannot be made.
    bool ok() const { return ok_; }
    const AppOptions& options() const { return options_; }

    void Step();                                             // one frame
    void Run(std::optional<uint64_t> frames = std::nullopt); // until Application::Quit or N frames
    bool quitting() const;

    // Input for tests and scripted runs; applied at the next frame's input step.
    void Inject(InputEvent e);
    void Click(Vec2 canvasPoint);
    void Drag(Vec2 from, Vec2 to, int steps = 8); // press, moves over several frames, release

    Renderer& renderer() { return *renderer_; }
    // The last frame, for screenshots; empty when nothing is drawn.
    std::optional<PixelBuffer> Screenshot();
    detail::Scheduler& scheduler() { return *scheduler_; }

private:
    void pollInput();

    AppOptions options_;
    bool ok_ = true;
    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<InputEvent> injected_;
    std::vector<std::vector<InputEvent>> scripted_; // one list per coming frame
    uint64_t lastTicks_ = 0;
};

} // namespace engine
