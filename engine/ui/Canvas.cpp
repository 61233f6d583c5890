/*
 * Places canvas roots, combines the canvas groups above an object, and draws the interface. The
 * three group queries walk from an object up through its parents, while drawing carries the
 * combined alpha down the tree instead, so no object has to climb again. The list of canvases made
 * here sets the drawing order, and hit tests read it backwards.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

Canvas& Canvas::Create(std::string name, int sortingOrder) {
    GameObject& go = GameObject::Create(std::move(name));
    Canvas& c = go.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    c.Awake(); // place it now, not only when it wakes, so a builder can lay out under it
    return c;
}

// Writes constants only, so running it again after Create gives the same layout: centre at (960,
// 540), covering (0, 0) to (1920, 1080).
void Canvas::Awake() {
    RectTransform& rt = rectTransform();
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta({kCanvasWidth, kCanvasHeight});
    rt.setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
}

// A group of 0.5 under one of 0.8 gives 0.4. A group that ignores its parents still counts itself
// before the walk stops; a disabled group is passed over, its ignore flag included.
float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float a = 1;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
            a *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    return true;
}

std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    World& w = World::get();
    for (Scene* s : {w.active.get(), w.persistent.get()})
        for (int i = 0; i < s->rootCount(); ++i)
            if (auto* c = s->root(i).GetComponent<Canvas>(); c && s->root(i).activeSelf()) out.push_back(c);
    // The stable sort keeps canvases of equal sortingOrder as collected: the active scene's roots
    // first, then the persistent ones, so the latter are drawn over them.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
// The smallest upright box around the four corners; a rotated rectangle therefore clips to more
// than its own area.
Rect boundsOf(const RectTransform& rt) {
    Vec3 c[4];
    rt.GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void drawTree(GameObject& go, Renderer& r, float alpha) {
    if (!go.activeSelf()) return;
    bool clip = false;
    // Groups and masks are read before anything is drawn, since they also apply to the graphics on
    // their own object.
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()))
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        if (dynamic_cast<RectMask2D*>(c.get()) && !clip) {
            r.PushClip(boundsOf(go.rectTransform()));
            clip = true;
        }
    }
    if (alpha > 0) {
        for (auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(r, alpha);
        Transform& t = go.transform();
        for (int i = 0; i < t.childCount(); ++i)
            drawTree(t.GetChild(i)->gameObject(), r, alpha);
    }
    // Outside the alpha test, so a pushed clip is popped even when nothing was drawn.
    if (clip) r.PopClip();
}
} // namespace

void DrawCanvases(Renderer& renderer) {
    for (Canvas* c : CanvasesInDrawOrder())
        drawTree(c->gameObject(), renderer, 1);
}

} // namespace engine
