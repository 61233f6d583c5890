#pragma once
// What the user interface draws through. Positions are canvas units (1920 by 1080, origin
// bottom left, y up); the backend maps them to its pixels.
#include <optional>

#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace engine {

struct Quad {
    Vec2 corners[4]; // bottom left, top left, top right, bottom right
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    // Draws `source` (texture pixels) of the texture onto the quad, tinted.
    virtual void Draw(Texture& texture, Rect source, const Quad& quad, Color tint) = 0;
    // Fills the quad with a plain colour.
    virtual void Fill(const Quad& quad, Color color) = 0;
    // Clips drawing to a canvas rectangle until PopClip; clips nest by intersection.
    virtual void PushClip(Rect canvasRect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    // Partial frames, for a backend that keeps the last picture: BeginPartialFrame redraws
    // only `area` (canvas units) with the draws that follow, and leaves the rest as it was;
    // called again before EndFrame, it starts the next area of the same frame. A draw whose
    // pixels an area's edge would change spoils such a frame; it must then be drawn whole
    // (BeginFrame again, every draw, EndFrame).
    virtual bool keepsPicture() const { return false; }
    virtual void BeginPartialFrame(Color clear, Rect) { BeginFrame(clear); }
    virtual bool partialFrameSpoiled() const { return false; }

    // Pixels per canvas unit, so text can be rendered crisp at the real resolution.
    virtual float pixelsPerUnit() const = 0;
    // Canvas position of a point in the backend's pixels (pointer input).
    virtual Vec2 CanvasFromPixels(Vec2 pixels) const = 0;
    // False for a backend that draws nothing, so widgets can skip making pictures.
    virtual bool drawsPixels() const { return true; }
    // The last drawn frame, when the backend keeps one.
    virtual std::optional<PixelBuffer> ReadFrame() { return std::nullopt; }
};

// Draws nothing: for autoplay, soak runs and most tests.
class NullRenderer final : public Renderer {
public:
    void BeginFrame(Color) override {}
    void Draw(Texture&, Rect, const Quad&, Color) override {}
    void Fill(const Quad&, Color) override {}
    void PushClip(Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    float pixelsPerUnit() const override { return 1; }
    Vec2 CanvasFromPixels(Vec2 p) const override { return p; }
    bool drawsPixels() const override { return false; }
};

} // namespace engine
