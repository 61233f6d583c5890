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
    // Clips drawing to a canvas rectangle until PopClip; clips nest by intersection.
    virtual void PushClip(Rect canvasRect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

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
    void PushClip(Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    float pixelsPerUnit() const override { return 1; }
    Vec2 CanvasFromPixels(Vec2 p) const override { return p; }
    bool drawsPixels() const override { return false; }
};

} // namespace engine
