#pragma once
// A frame's drawing kept as a list of commands, so the frame loop can tell whether the
// picture differs from the last one drawn and leave an unchanged frame alone. It records
// through the Renderer interface and answers the target's scale, so widgets draw into it
// as into the real backend.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class DrawList final : public Renderer {
public:
    explicit DrawList(Renderer& target) : target_(target) {}

    // Recording: BeginFrame starts a new list; the last one is kept for SameAsLast.
    void BeginFrame(Color clear) override;
    void Draw(Texture& texture, Rect source, const Quad& quad, Color tint) override;
    void Fill(const Quad& quad, Color color) override;
    void PushClip(Rect canvasRect) override;
    void PopClip() override;
    void EndFrame() override {}
    float pixelsPerUnit() const override { return target_.pixelsPerUnit(); }
    Vec2 CanvasFromPixels(Vec2 pixels) const override { return target_.CanvasFromPixels(pixels); }
    bool drawsPixels() const override { return target_.drawsPixels(); }

    // Whether this list draws what the previous one drew, command for command; pictures
    // compare by identity and version.
    bool SameAsLast() const;
    // Draws this list onto the target. A target that keeps its picture redraws only where
    // this list differs from the last one, unless told to draw it whole.
    void Replay(bool whole = false);
    // Where this list differs from the last: canvas areas outside which both draw the same
    // pixels; none when it cannot tell (a clip changed).
    std::optional<std::vector<Rect>> ChangedAreas() const;
    size_t size() const { return current_.size(); }

private:
    struct Command {
        enum class Kind : uint8_t { Draw, Fill, PushClip, PopClip } kind;
        Texture* texture = nullptr; // valid only while this frame's list is replayed
        uint64_t textureId = 0, textureVersion = 0;
        Rect source{};
        Quad quad{};
        Color color{};
        bool operator==(const Command& o) const;
        bool isClip() const { return kind == Kind::PushClip || kind == Kind::PopClip; }
        Rect bounds() const;
    };
    void replayCommands();
    Renderer& target_;
    Color clear_{};
    std::vector<Command> current_, previous_;
    mutable std::vector<uint16_t> common_; // the lining-up table of ChangedAreas
};

} // namespace engine
