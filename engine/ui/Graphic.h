#pragma once
// Visible widgets: a Graphic draws itself into its RectTransform and can be hit by the pointer.
#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"

namespace engine {

// A control that shades the picture it drives (pressed, disabled).
class TintSource {
public:
    virtual ~TintSource() = default;
    virtual Color Tint() const = 0;
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The control whose look this picture shows; asked only when drawing.
    const TintSource* tintSource = nullptr;
    Color stateTint() const { return tintSource ? tintSource->Tint() : Color::White(); }

    virtual void Draw(Renderer& renderer, float alpha) = 0;

protected:
    Quad worldQuad() const;
    Color drawColor(float alpha) const;
};

class Image : public Graphic, public LayoutSource {
public:
    SpritePtr sprite; // none draws a plain rectangle of `color`
    bool preserveAspect = false;
    float fillAmount = 1; // horizontal fill from the left, for bars

    void Draw(Renderer& renderer, float alpha) override;
    Vec2 preferredSize() const override;
};

} // namespace engine
