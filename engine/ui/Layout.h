#pragma once
// Automatic layout: groups that place their children in a row or a column, a fitter that
// sizes an object to its content, and per-child overrides. Changes mark the layout for a
// rebuild at the frame's layout step; ForceRebuildLayoutImmediate applies it at once.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Anything that can tell the size it would like (a text, an image with a sprite).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual Vec2 preferredSize() const = 0;
};

// Per-child settings for the parent's layout group.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1; // negative: not set
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    // The size the content needs, for a fitter.
    virtual Vec2 preferredSize() const = 0;
    virtual void PlaceChildren() = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    std::vector<RectTransform*> layoutChildren() const;
};

// A row (horizontal) or a column (vertical) of children with a fixed spacing between them;
// a negative spacing makes neighbours overlap.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    Vec2 preferredSize() const override;
    void PlaceChildren() override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    bool horizontal_;
    float spacing_ = 0;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Sizes its object to the preferred size of its content in the chosen directions.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained, verticalFit = FitMode::Unconstrained;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
};

// The preferred size of an element as its parent's layout sees it.
Vec2 PreferredSize(const RectTransform& element);

class LayoutRebuilder {
public:
    // Queues the layout that `rect` belongs to for the frame's layout step.
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    static void RebuildQueued(); // frame step

    // For a run of the current app that draws nothing and whose play reads no laid-out place or
    // size: while suspended, rebuilds do nothing and what is queued is dropped, so objects keep
    // the places and sizes they had. A later app starts with layouts running.
    static void SetSuspended(bool suspended);
    static bool suspended();
};

} // namespace engine
