#pragma once
// The roots of the user interface and the groups that fade or block parts of it.
#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

namespace engine {

constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;

// Marks a root object as a drawing surface covering the whole reference canvas. Canvases
// are drawn in order of sortingOrder, then of creation; within one, in hierarchy order.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    // A root object with a Canvas, sized and placed to cover the reference canvas.
    static Canvas& Create(std::string name, int sortingOrder = 0);

protected:
    void Awake() override;
};

// Fades everything below it and decides whether it takes pointer input.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true; // false lets the pointer through to what lies beneath
    bool ignoreParentGroups = false;

    // The combined settings of every group from `go` up to its root.
    static float EffectiveAlpha(const GameObject& go);
    static bool IsInteractable(const GameObject& go);
    static bool BlocksRaycasts(const GameObject& go);
};

// Clips the drawing and the pointer hits of everything below it to its rectangle.
class RectMask2D : public Behaviour {};

// Draws every canvas of the loaded scenes.
void DrawCanvases(Renderer& renderer);
// Canvas roots of the loaded scenes in drawing order.
std::vector<Canvas*> CanvasesInDrawOrder();

} // namespace engine
