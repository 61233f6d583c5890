/*
 * Flattens the active scene into rectangles and compares them pairwise. The walk goes down from
 * the root objects, dropping what is inactive, faded out or named as overlay, and records cards,
 * controls and drawn text with their paths. The comparison then works on that list alone, apart
 * from following object pointers up the hierarchy, so the scene must still be alive when it runs.
 */
#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/cards/Card.h"

using namespace engine;

namespace testing_support {
namespace {

// Takes the extremes of the four corners, so a rotated or mirrored rectangle still gives an
// upright box with a width and height of zero or more.
Rect bounds(const RectTransform& t) {
    Vec3 c[4];
    t.GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where the text itself is drawn inside its box, by its alignment.
Rect textRect(const Text& text, Rect box) {
    Vec2 size = text.preferredSize();
    // Clamped to the box, so the free space shared out below is not negative.
    float w = std::min(size.x, box.width), h = std::min(size.y, box.height);
    int a = int(text.alignment); // upper, middle, lower rows of left, centre, right
    // Alignment 5, middle right, gives fx = 2 / 2 = 1 and fy = 1 - 1 / 2 = 0.5. The upper row
    // gives fy = 1 because y grows upwards.
    float fx = float(a % 3) / 2, fy = 1 - float(a / 3) / 2;
    return {box.x + (box.width - w) * fx, box.y + (box.height - h) * fy, w, h};
}

std::string pathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

void visit(const GameObject& go, const std::function<bool(const GameObject&)>& overlay,
           std::vector<ScreenElement>& out) {
    // Returning here skips the children too, while a faded object is still descended into below.
    if (!go.activeInHierarchy() || overlay(go)) return;
    if (CanvasGroup::EffectiveAlpha(go) > 0.01f) {
        auto* rt = dynamic_cast<const RectTransform*>(&go.transform());
        // The card test comes first, so a card that can also be pressed counts as a card. Text is
        // tested apart from both, so one object may add two elements.
        if (auto* card = go.GetComponent<Card>(); rt && card) {
            // The picture, which a selected card raises above its place.
            const RectTransform& face = card->cardImage ? card->cardImage->rectTransform() : *rt;
            out.push_back({ScreenElement::Kind::Card, bounds(face), &go, pathOf(go)});
        } else if (auto* s = go.GetComponent<Selectable>();
                   rt && s && s->enabled() && s->targetGraphic && s->targetGraphic->color.a > 0.01f) {
            out.push_back({ScreenElement::Kind::Control, bounds(*rt), &go, pathOf(go)});
        }
        auto* text = go.GetComponent<Text>();
        if (rt && text && text->enabled() && !text->text.empty() && text->color.a > 0.01f)
            out.push_back({ScreenElement::Kind::Label, textRect(*text, bounds(*rt)), &go, pathOf(go)});
    }
    for (int i = 0; i < go.transform().childCount(); ++i)
        visit(go.transform().GetChild(i)->gameObject(), overlay, out);
}

bool below(const GameObject& a, const GameObject& b) {
    for (const Transform* t = a.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &b) return true;
    return false;
}

} // namespace

std::vector<ScreenElement> VisibleElements(const std::function<bool(const GameObject&)>& overlay) {
    std::vector<ScreenElement> out;
    const Scene& scene = SceneManager::GetActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i)
        visit(scene.root(i), overlay, out);
    return out;
}

std::vector<std::string> Collisions(const std::vector<ScreenElement>& elements, float slack) {
    using Kind = ScreenElement::Kind;
    std::vector<std::string> out;
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const ScreenElement &a = elements[i], &b = elements[j];
            if (a.kind == Kind::Card && b.kind == Kind::Card) continue;
            if (below(*a.object, *b.object) || below(*b.object, *a.object)) continue;
            // Nearest right edge less furthest left edge, negative when the two are apart: spans
            // 0..10 and 7..20 share 10 - 7 = 3, more than the default slack of 2.
            float w =
                std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width) - std::max(a.rect.x, b.rect.x);
            float h =
                std::min(a.rect.y + a.rect.height, b.rect.y + b.rect.height) - std::max(a.rect.y, b.rect.y);
            if (w > slack && h > slack) out.push_back(a.name + " overlaps " + b.name);
        }
    return out;
}

} // namespace testing_support
