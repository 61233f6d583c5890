#pragma once
// The SDL2 backend: a resizable window, or an off-screen software surface that needs no
// display and gives byte-identical pictures from run to run. The 1920 by 1080 reference
// canvas is scaled to fit and letterboxed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // Null, with a message saying why, when no window can be opened.
    static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title, int width, int height);
    static std::unique_ptr<SdlRenderer> OpenSoftware(int width, int height);
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void Draw(Texture& texture, Rect source, const Quad& quad, Color tint) override;
    void PushClip(Rect canvasRect) override;
    void PopClip() override;
    void EndFrame() override;
    float pixelsPerUnit() const override { return scale_; }
    Vec2 CanvasFromPixels(Vec2 pixels) const override;
    std::optional<PixelBuffer> ReadFrame() override;

    // Window events of this frame as engine input; false once the window asks to close.
    bool PollEvents(std::vector<InputEvent>& out);
    bool isWindow() const { return window_ != nullptr; }

private:
    SdlRenderer() = default;
    void updateMapping();
    Vec2 toPixels(Vec2 canvas) const;
    struct SdlTexture;
    SdlTexture* upload(Texture& texture);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t generation_ = 0;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    int outW_ = 0, outH_ = 0;
    std::vector<Rect> clips_; // in pixels
    std::optional<PixelBuffer> lastFrame_;
};

} // namespace engine
