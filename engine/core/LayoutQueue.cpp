/*
 * Collects layouts to rebuild. Mark climbs from a changed rectangle to the top of its chain of
 * layouts and queues that one; Take hands the list over.
 */
#include "engine/core/LayoutQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {
namespace {

std::vector<Ref<RectTransform>> g_queue;
bool g_rebuilding = false;

// Every object's transform is a RectTransform.
RectTransform* asRect(Transform* t) {
    return t ? &t->gameObject().rectTransform() : nullptr;
}

} // namespace

void LayoutQueue::Mark(RectTransform& rect) {
    if (g_rebuilding) return;
    RectTransform* at = &rect;
    // A rectangle with no layout of its own can only matter to its direct parent's layout; without
    // one there, nothing is queued.
    if (!at->hasLayoutController()) {
        at = asRect(at->parent());
        if (!at || !at->hasLayoutController()) return;
    }
    // The whole chain of nested layouts is rebuilt from its top.
    while (auto* p = asRect(at->parent())) {
        if (!p->hasLayoutController()) break;
        at = p;
    }
    // The flag on the rectangle prevents duplicates. Take leaves it set, so until it is cleared
    // Mark skips this rectangle.
    if (at->layoutQueued()) return;
    at->setLayoutQueued(true);
    g_queue.emplace_back(*at);
}

std::vector<Ref<RectTransform>> LayoutQueue::Take() {
    auto queue = std::move(g_queue);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    g_queue.clear();
    return queue;
}

bool LayoutQueue::rebuilding() {
    return g_rebuilding;
}
void LayoutQueue::setRebuilding(bool on) {
    g_rebuilding = on;
}

void LayoutQueue::Reset() {
    g_queue.clear();
    g_rebuilding = false;
}

} // namespace engine
