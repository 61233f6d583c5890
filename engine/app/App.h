#pragma once
// The frame loop. One App runs at a time; the engine's static APIs (scenes, time, input,
// timed sequences) act on it. Its window is titled with Application::identity(), which the
// game configures first.
//
// Frame order: 1 a requested scene load; 2 pending Starts; 3 input events; 4 Update;
// 5 timed sequences waiting for the next frame, seconds or a condition; 6 LateUpdate;
// 7 layout rebuild; 8 the destroy queue; 9 drawing; 10 timed sequences waiting for the
// end of the frame; 11 the destroy queue again.
//
// Drawing is recorded first and reaches the backend only when it differs from the last
// frame drawn (or the window was uncovered or resized). In a window, Run follows a frame in
// which something changed at the display rate; after a frame in which nothing did it sleeps
// until an event, the earliest timed wait, or at most a quarter second, and the time slept
// passes at once, the next frame being one frame long. The headless clock is unaffected.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FrameWait.h"
#include "engine/core/Input.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class Renderer;
class SdlRenderer;
class DrawList;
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

    void Step(); // one frame
    // A held frame runs no game code: no scene load, Start, Update, timed sequence or
    // LateUpdate, so nothing moves, whatever it waits on (frames, game or real time). Input,
    // layout and drawing go on. For a watcher's pause.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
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

    // Frames whose picture reached the backend; an unchanged frame is not drawn again.
    uint64_t framesDrawn() const { return framesDrawn_; }
    // What the window decides its sleep after the last frame by (SecondsUntilNextFrame).
    FrameWaitState nextFrameState() const;

private:
    void pollInput();
    void waitForFrame(bool mayIdle);
    void drawNow();

    AppOptions options_;
    bool ok_ = true;
    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Renderer> renderer_;
    SdlRenderer* sdl_ = nullptr; // the renderer, when it is SDL's
    std::vector<InputEvent> injected_;
    std::vector<std::vector<InputEvent>> scripted_; // one list per coming frame
    uint64_t lastTicks_ = 0;                        // the start of the last frame
    std::unique_ptr<DrawList> drawList_;
    uint64_t framesDrawn_ = 0;
    bool mustDraw_ = true, drewLastFrame_ = false;
    bool changedLastFrame_ = false; // something marked a change, or ran after drawing
    bool httpLastFrame_ = false;    // transfers were under way
    bool slept_ = false;            // the window slept before this frame
    bool held_ = false;
};

} // namespace engine
