#pragma once
// The SDL2 backend: a resizable window, or an off-screen software surface that needs no
// display and gives byte-identical pictures from run to run. The 1920 by 1080 reference
// canvas is scaled to fit and letterboxed.
#include <SDL_rect.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // Null, with a message saying why, when no window can be opened.
    static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title, int width, int height);
    static std::unique_ptr<SdlRenderer> OpenSoftware(int width, int height);
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void Draw(Texture& texture, Rect source, const Quad& quad, Color tint) override;
    void Fill(const Quad& quad, Color color) override;
    void PushClip(Rect canvasRect) override;
    void PopClip() override;
    void EndFrame() override;
    bool keepsPicture() const override { return software_; }
    void BeginPartialFrame(Color clear, Rect area) override;
    bool partialFrameSpoiled() const override { return spoiled_; }
    float pixelsPerUnit() const override { return scale_; }
    Vec2 CanvasFromPixels(Vec2 pixels) const override;
    std::optional<PixelBuffer> ReadFrame() override;

    // Window events of this frame as engine input; false once the window asks to close.
    bool PollEvents(std::vector<InputEvent>& out);
    bool isWindow() const { return window_ != nullptr; }
    // Sleeps until a window event arrives or the time is up, leaving the event queued.
    void WaitForEvent(double seconds);
    // Whether the window was uncovered or resized since the last call: the picture must be
    // drawn again even if nothing in it changed.
    bool TakeRedrawRequest();
    // The window to the desktop's full screen and back; the picture follows through the
    // window's size-changed event.
    void ToggleFullscreen();
    // The platform's text input on or off (Input::textInputActive), the input method's window
    // placed beside `area` (canvas units); asked every frame, it calls SDL only on a change.
    void SetTextInput(bool on, Rect area);

private:
    SdlRenderer() = default;
    void updateMapping();
    Vec2 toPixels(Vec2 canvas) const;
    struct SdlTexture;
    SdlTexture* upload(Texture& texture);
    // One draw, its corners in pixels.
    struct Layer {
        Texture* texture; // valid while the frame is drawn
        Rect source;
        Vec2 corners[4];
        Color tint;
        SDL_Rect covered() const;
        // What the layer's pixels depend on, kept after the frame.
        struct Key {
            uint64_t textureId, version;
            Rect source;
            SDL_Rect covered;
            Color tint;
            bool operator==(const Key& o) const;
        };
        Key key() const;
    };
    void drawNow(const Layer& layer);
    void copyTinted(SDL_Texture* picture, bool opaque, Color tint, const SDL_Rect& to);
    // The big stretched pictures a frame starts with (the room, the table) are kept composed
    // into one opaque picture: a partial frame copies it instead of blending each again.
    struct Backdrop {
        std::vector<Layer::Key> layers;
        SDL_Rect rect;
        SDL_Texture* texture;
        uint64_t lastUsed;
    };
    bool holdAsBackdrop(const Layer& layer);
    void endBackdrop();
    const Backdrop* backdrop(const std::vector<Layer>& layers);
    void applyClip();
    SDL_Texture* prescaled(SDL_Texture* source, const Texture& texture, const SDL_Rect& src, int w, int h);
    void dropUnusedPrescaled();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t generation_ = 0;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    int outW_ = 0, outH_ = 0;
    std::vector<Rect> clips_; // in pixels
    SDL_Rect clipPixels_{};   // the clip of the draws, as a whole frame applies it
    // A partial frame draws only inside this, in pixels; a draw it would cut differently
    // from a whole frame spoils the frame.
    bool partial_ = false, spoiled_ = false;
    SDL_Rect areaPixels_{};
    std::vector<SDL_Rect> presented_; // the areas of this partial frame
    std::optional<PixelBuffer> lastFrame_;
    bool software_ = false, redrawRequested_ = false;
    bool textInput_ = false;
    SDL_Rect textInputRect_{};
    // SDL's software renderer rescales a stretched picture on every copy; big ones are kept
    // scaled to their drawn size instead.
    struct Prescaled {
        uint64_t textureId, version;
        SDL_Rect src;
        int w, h;
        SDL_Texture* texture;
        uint64_t lastUsed;
    };
    std::vector<Prescaled> prescaled_;
    std::vector<Backdrop> backdrops_;
    std::vector<Layer> held_; // this pass's backdrop so far, not drawn yet
    bool leading_ = false;    // nothing but backdrop drawn yet in this pass
    uint64_t frame_ = 0;
    std::unique_ptr<Texture> white_; // fills that are not plain rectangles
    int lastW_ = 0, lastH_ = 0;      // the output size of the last whole frame
};

} // namespace engine
