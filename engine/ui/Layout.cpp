/*
 * Sizes objects to their content and places children in rows or columns, working on a tree of
 * rectangles. Enabling a component, disabling a group or changing the spacing only marks a
 * rectangle. RebuildQueued later takes the marked ones and rebuilds each, while
 * ForceRebuildLayoutImmediate does so at once. A rebuild settles the children, then the object's
 * own size, then the places of its children, as each step can read what the one before it set. A
 * suspended flag kept in the World holds back both ways in.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/LayoutQueue.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Every transform is a RectTransform (GameObject::Create makes them so).
RectTransform* asRect(Transform* t) {
    return t ? &t->gameObject().rectTransform() : nullptr;
}

// Relies on the order of TextAnchor: three per row, left to right, upper row first. MiddleRight is
// 5, so x = (5 % 3) / 2 = 1 and y = 1 - (5 / 3) / 2 = 0.5.
Vec2 alignmentFactors(TextAnchor a) {
    int i = int(a);
    return {float(i % 3) / 2.0f, 1.0f - float(i / 3) / 2.0f}; // x: left 0 .. right 1; y: lower 0 .. upper 1
}

void rebuild(RectTransform& rt) {
    GameObject& go = rt.gameObject();
    // A hidden layout waits: the controllers' OnEnable queue it again once it is shown.
    if (!go.activeInHierarchy()) {
        rt.setLayoutQueued(false);
        return;
    }
    // Sizes come from the inside out: children first.
    for (int i = 0; i < rt.childCount(); ++i)
        if (auto* c = asRect(rt.GetChild(i)); c && c->hasLayoutController()) rebuild(*c);
    auto* group = go.GetComponent<LayoutGroup>();
    // A disabled group counts as none: it neither gives the fitter a size nor places children.
    if (group && !group->enabled()) group = nullptr;
    if (auto* fitter = go.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        Vec2 want = group ? group->preferredSize() : PreferredSize(rt);
        Vec2 size = rt.sizeDelta();
        if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) size.x = want.x;
        if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) size.y = want.y;
        rt.setSizeDelta(size);
    }
    // Must follow the fitter, because the group reads the rectangle's size to align and stretch
    // its children.
    if (group) group->PlaceChildren();
    rt.setLayoutQueued(false);
}

} // namespace

// An enabled group decides first, then the first enabled LayoutSource in component order, and with
// neither the current size stands. A LayoutElement then overrides each axis on its own: content of
// 80 x 20 with preferredWidth 120 gives 120 x 20. Zero counts as set; only a negative value leaves
// the axis alone.
Vec2 PreferredSize(const RectTransform& element) {
    GameObject& go = element.gameObject();
    Vec2 size = element.size();
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled())
        size = g->preferredSize();
    else
        for (size_t i = 0; i < go.components().size(); ++i)
            if (auto* src = go.GetComponentAt<const LayoutSource>(i); src && go.components()[i]->enabled()) {
                size = src->preferredSize();
                break;
            }
    if (auto* e = go.GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

// LayoutGroup --------------------------------------------------------------------------------

void LayoutGroup::Awake() {
    rectTransform().addLayoutController(1);
}
void LayoutGroup::OnDestroy() {
    rectTransform().addLayoutController(-1);
}
void LayoutGroup::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}
void LayoutGroup::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* c = asRect(t.GetChild(i));
        // Looks at the child's own switch, not the hierarchy, so a group under a hidden parent
        // still counts its children.
        if (!c || !c->gameObject().activeSelf()) continue;
        auto* e = c->gameObject().GetComponent<LayoutElement>();
        if (e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(c);
    }
    return out;
}

void LinearLayoutGroup::setSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Three 50 x 20 children in a row with spacing 10 and padding 5 on each side need 150 + 20 + 10 =
// 180 by 20 + 10 = 30. Without children only the padding remains.
Vec2 LinearLayoutGroup::preferredSize() const {
    auto children = layoutChildren();
    float along = 0, across = 0;
    for (auto* c : children) {
        Vec2 s = PreferredSize(*c);
        along += horizontal_ ? s.x : s.y;
        across = std::max(across, horizontal_ ? s.y : s.x);
    }
    if (!children.empty()) along += spacing_ * float(children.size() - 1);
    float padAlong = horizontal_ ? padding.left + padding.right : padding.top + padding.bottom;
    float padAcross = horizontal_ ? padding.top + padding.bottom : padding.left + padding.right;
    return horizontal_ ? Vec2{along + padAlong, across + padAcross}
                       : Vec2{across + padAcross, along + padAlong};
}

void LinearLayoutGroup::PlaceChildren() {
    auto children = layoutChildren();
    RectTransform& self = rectTransform();
    Rect area = self.rect();
    area.x += padding.left;
    // The y axis points up, so the bottom padding moves the origin and the top padding only
    // shortens the height.
    area.y += padding.bottom;
    area.width -= padding.left + padding.right;
    area.height -= padding.top + padding.bottom;
    Vec2 align = alignmentFactors(childAlignment);

    bool controlAlong = horizontal_ ? childControlWidth : childControlHeight;
    bool controlAcross = horizontal_ ? childControlHeight : childControlWidth;
    bool expandAlong = horizontal_ ? childForceExpandWidth : childForceExpandHeight;
    bool expandAcross = horizontal_ ? childForceExpandHeight : childForceExpandWidth;
    float areaAlong = horizontal_ ? area.width : area.height;
    float areaAcross = horizontal_ ? area.height : area.width;

    std::vector<Vec2> sizes;
    float total = 0;
    for (auto* c : children) {
        Vec2 s = controlAlong || controlAcross ? PreferredSize(*c) : c->size();
        // An axis the group doesn't control keeps the child's current size, even though the
        // preferred size was fetched for the other one.
        if (!controlAlong) (horizontal_ ? s.x : s.y) = horizontal_ ? c->size().x : c->size().y;
        if (!controlAcross) (horizontal_ ? s.y : s.x) = horizontal_ ? c->size().y : c->size().x;
        sizes.push_back(s);
        total += horizontal_ ? s.x : s.y;
    }
    if (!children.empty()) total += spacing_ * float(children.size() - 1);
    // Spare room is shared equally: an area of 300 with three children totalling 240 adds 20 to
    // each. Setting total to the area's length then leaves no slack, so alignment along this axis
    // has no effect.
    if (controlAlong && expandAlong && !children.empty() && total < areaAlong) {
        float extra = (areaAlong - total) / float(children.size());
        for (auto& s : sizes)
            (horizontal_ ? s.x : s.y) += extra;
        total = areaAlong;
    }

    // Rows run left to right; columns run top to bottom.
    float start = horizontal_ ? area.x + (areaAlong - total) * align.x
                              : area.y + area.height - (areaAlong - total) * (1 - align.y);
    // From here start is the leading edge of the next child: its left side in a row, its top in a
    // column.
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        Vec2 s = sizes[i];
        if (controlAcross && expandAcross) (horizontal_ ? s.y : s.x) = areaAcross;
        if (controlAlong || controlAcross) c.setSizeDelta(s);
        float a = horizontal_ ? s.x : s.y, b = horizontal_ ? s.y : s.x;
        float crossStart =
            horizontal_ ? area.y + (areaAcross - b) * align.y : area.x + (areaAcross - b) * align.x;
        Vec2 p = c.pivot();
        Vec3 pos = c.localPosition();
        if (horizontal_) {
            // The position is that of the pivot, not of a corner: a child 100 wide starting at 10
            // with pivot 0.5 goes to x = 60. In a column the pivot is measured down from the top,
            // hence 1 - p.y.
            pos.x = start + p.x * a;
            pos.y = crossStart + p.y * b;
            start += a + spacing_;
        } else {
            pos.y = start - (1 - p.y) * a;
            pos.x = crossStart + p.x * b;
            start -= a + spacing_;
        }
        c.setLocalPosition(pos);
    }
}

// ContentSizeFitter --------------------------------------------------------------------------

void ContentSizeFitter::Awake() {
    // Paired with OnDestroy, so the object counts as a layout controller while the component is
    // disabled too.
    rectTransform().addLayoutController(1);
}
void ContentSizeFitter::OnDestroy() {
    rectTransform().addLayoutController(-1);
}
void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// LayoutRebuilder ----------------------------------------------------------------------------

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    LayoutQueue::Mark(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (suspended()) return;
    // Only the outermost call clears the flag, so a nested call can't end the rebuilding state
    // early.
    bool outer = !LayoutQueue::rebuilding();
    LayoutQueue::setRebuilding(true);
    rebuild(rect);
    if (outer) LayoutQueue::setRebuilding(false);
}

void LayoutRebuilder::RebuildQueued() {
    // A rebuild can resize and so queue again; those wait for the next frame.
    bool skip = suspended();
    // An entry is skipped if its object is gone or if its flag was already cleared, as happens
    // when an ancestor's rebuild earlier in this loop reached it.
    for (auto& r : LayoutQueue::Take())
        if (auto* rt = r.get(); rt && rt->layoutQueued()) {
            if (skip)
                rt->setLayoutQueued(false); // so a later change queues it again
            else
                ForceRebuildLayoutImmediate(*rt);
        }
}

void LayoutRebuilder::SetSuspended(bool suspended) {
    World::get().layoutSuspended = suspended;
}

bool LayoutRebuilder::suspended() {
    World* w = World::current();
    // With no current World, layouts count as running.
    return w && w->layoutSuspended;
}

} // namespace engine
