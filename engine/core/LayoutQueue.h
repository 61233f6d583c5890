#pragma once
// The layouts waiting for the frame's layout step. A rectangle that changes size or
// children queues the outermost layout it belongs to; the ui's LayoutRebuilder rebuilds
// what is queued. The queue lives here, beside RectTransform, so a transform can mark itself
// without knowing the layout components.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RectTransform;

class LayoutQueue {
public:
    // Queues the outermost layout above `rect` (itself included), once.
    static void Mark(RectTransform& rect);
    // Everything queued so far; the queue starts empty again.
    static std::vector<Ref<RectTransform>> Take();

    // While a rebuild runs, the sizes it sets must not queue it again.
    static bool rebuilding();
    static void setRebuilding(bool on);

    // Back to the launch state: nothing queued, no rebuild running.
    static void Reset();
};

} // namespace engine
