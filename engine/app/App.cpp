#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Changes.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNotification.h"
#include "engine/platform/FileChooser.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {
App* g_app = nullptr;
double secondsSince(uint64_t ticks) {
    return double(SDL_GetPerformanceCounter() - ticks) / double(SDL_GetPerformanceFrequency());
}
double framePeriod() {
    return 1.0 / std::max(1, Application::targetFrameRate());
}
} // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    g_app = this;
    Time::Reset(options_.fixedStep);
    Input::Reset();
    EventSystem::Reset();
    if (options_.seed)
        Random::InitState(*options_.seed);
    else
        Random::Reset(); // no run seed: the deals' seeds come fresh from the system
    Application::ResetState();
    Network::Reset();
    AdsService::Adsenabled = true;
    if (!options_.dataDir.empty()) Application::setDataPath(options_.dataDir);
    scheduler_ = std::make_unique<detail::Scheduler>();
    world_ = std::make_unique<World>();
    // Checkpoints stall, so they happen between scenes, never inside a frame's game logic.
    world_->onSceneLoadStarting = [] { PlayerPrefs::Checkpoint(); };

    switch (options_.display) {
    case AppOptions::Display::Window:
        renderer_ = SdlRenderer::OpenWindow(Application::identity().title, options_.width, options_.height);
        break;
    case AppOptions::Display::Software:
        renderer_ = SdlRenderer::OpenSoftware(options_.width, options_.height);
        break;
    case AppOptions::Display::None:
        break;
    }
    if (!renderer_) {
        ok_ = options_.display == AppOptions::Display::None;
        renderer_ = std::make_unique<NullRenderer>();
    }
    Application::setDesktopReachable(options_.display == AppOptions::Display::Window && ok_);
    if (options_.audio && ok_) Audio::Open();
    drawList_ = std::make_unique<DrawList>(*renderer_);
    sdl_ = dynamic_cast<SdlRenderer*>(renderer_.get()); // asked every frame: learnt once
    lastTicks_ = SDL_GetPerformanceCounter();
}

App::~App() {
    world_.reset(); // components first: their timed sequences withdraw from the scheduler
    scheduler_.reset();
    Http::Shutdown();
    FileChooser::Shutdown();
    DesktopNotification::Shutdown();
    Application::setDesktopReachable(false);
    PlayerPrefs::Checkpoint();
    renderer_.reset();
    TextRenderer::Shutdown();
    Audio::Close();
    if (g_app == this) g_app = nullptr;
}

App* App::current() {
    return g_app;
}
bool App::quitting() const {
    return Application::quitRequested();
}

void App::Inject(InputEvent e) {
    injected_.push_back(std::move(e));
}

void App::Click(Vec2 p) {
    Inject({InputEvent::Type::PointerDown, p});
    Inject({InputEvent::Type::PointerUp, p});
}

void App::Drag(Vec2 from, Vec2 to, int steps) {
    // One event per frame, as a real finger would move.
    scripted_.push_back({{InputEvent::Type::PointerDown, from}});
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        scripted_.push_back({{InputEvent::Type::PointerMove, from + (to - from) * t}});
    }
    scripted_.push_back({{InputEvent::Type::PointerUp, to}});
}

void App::pollInput() {
    std::vector<InputEvent> events;
    if (sdl_ && !sdl_->PollEvents(events)) Application::Quit();
    events.insert(events.end(), injected_.begin(), injected_.end());
    injected_.clear();
    if (!scripted_.empty()) {
        events.insert(events.end(), scripted_.front().begin(), scripted_.front().end());
        scripted_.erase(scripted_.begin());
    }
    if (!events.empty()) Changes::Mark();
    for (auto& e : events) {
        Input::Apply(e);
        Guarded("input", [&] { EventSystem::Process(e); });
        // F11 is the window's own, whatever the scene does with keys.
        if (sdl_ && e.type == InputEvent::Type::KeyDown && e.key == KeyCode::F11 && !e.repeat)
            sdl_->ToggleFullscreen();
    }
}

void App::Step() {
    bool window = options_.display == AppOptions::Display::Window;
    float step = options_.fixedStep;
    if (window) {
        uint64_t now = SDL_GetPerformanceCounter();
        double real = double(now - lastTicks_) / double(SDL_GetPerformanceFrequency());
        lastTicks_ = now;
        if (std::exchange(slept_, false) && real > framePeriod()) {
            // Unchanged frames would have filled the sleep and changed nothing: its time passes
            // at once, and this frame is one frame long, as the last of them would have been.
            Time::Skip(real - framePeriod());
            real = framePeriod();
        }
        step = std::min(float(real), 1.0f / 3); // a long stall must not teleport everything
    }
    Time::Advance(step);
    Input::BeginFrame();

    World& w = *world_;
    if (!held_) {
        w.RunPendingLoad(); // 1
        w.RunStarts();      // 2
    }
    pollInput();                               // 3
    httpLastFrame_ = Http::pendingCount() > 0; // its callbacks may set what a condition waits on
    Http::Poll();
    FileChooser::Poll();
    if (!held_) {
        w.RunUpdates();              // 4
        scheduler_->RunFrameWaits(); // 5
        w.RunDelayedDestroys();
        w.RunLateUpdates(); // 6
    }
    LayoutRebuilder::RebuildQueued(); // 7
    w.RunDestroyQueue();              // 8
    // What the text fields asked of the platform's text input, at their final places.
    if (sdl_) sdl_->SetTextInput(Input::textInputActive(), Input::textInputArea());
    drewLastFrame_ = false;
    if (renderer_->drawsPixels()) { // 9
        drawList_->BeginFrame(Color::Black());
        Guarded("drawing", [&] { DrawCanvases(*drawList_); });
        auto* sdl = sdl_;
        bool requested = sdl && sdl->TakeRedrawRequest();
        bool whole = std::exchange(mustDraw_, false) || requested;
        if (whole || !drawList_->SameAsLast()) {
            drawList_->Replay(whole);
            ++framesDrawn_;
            drewLastFrame_ = true;
        }
    }
    bool afterDrawing = !held_ && scheduler_->endOfFrameWaiting();
    if (!held_) scheduler_->RunEndOfFrame(); // 10
    w.RunDestroyQueue();                     // 11
    changedLastFrame_ = Changes::Take() || afterDrawing;
}

FrameWaitState App::nextFrameState() const {
    const World& w = *world_;
    auto wake = scheduler_->NextWake();
    FrameWaitState s;
    // Changes marked since the frame ended come from code run between frames (autoplay).
    s.busy = changedLastFrame_ || Changes::marked() || wake.nextFrame || !w.pendingLoad.empty() ||
             !w.pendingStart.empty() || !w.destroyQueue.empty() || !injected_.empty() || !scripted_.empty() ||
             httpLastFrame_ || Http::pendingCount() > 0;
    s.timeScale = Time::effectiveTimeScale();
    s.gameTime = Time::time();
    s.gameDeadline = wake.gameDeadline;
    for (auto& d : w.delayed)
        s.gameDeadline = std::min(s.gameDeadline, d.at);
    s.realTime = Time::unscaledTime();
    s.realDeadline = wake.realDeadline;
    return s;
}

void App::waitForFrame(bool mayIdle) {
    // The next frame's clock counts from the start of the last one.
    double idle = mayIdle ? SecondsUntilNextFrame(nextFrameState()) : 0;
    if (idle > 0) {
        double left = idle - secondsSince(lastTicks_);
        if (sdl_ && left > 0) sdl_->WaitForEvent(left); // an event ends it early
        slept_ = true;
    }
    double left = framePeriod() - secondsSince(lastTicks_);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void App::Run(std::optional<uint64_t> frames) {
    for (uint64_t i = 0; !frames || i < *frames; ++i) {
        if (Application::quitRequested()) break;
        // A counted run (a script's wait, --frames) is so many frames at the display rate.
        if (options_.display == AppOptions::Display::Window) waitForFrame(!frames);
        Step();
    }
}

void App::drawNow() {
    drawList_->BeginFrame(Color::Black());
    Guarded("drawing", [&] { DrawCanvases(*drawList_); });
    drawList_->Replay(true);
    ++framesDrawn_;
}

std::optional<PixelBuffer> App::Screenshot() {
    // A window keeps no picture of its own once shown; the off-screen surface does.
    if (options_.display == AppOptions::Display::Window && !drewLastFrame_ && renderer_->drawsPixels())
        drawNow();
    return renderer_->ReadFrame();
}

} // namespace engine
