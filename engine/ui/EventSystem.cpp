/*
 * Turns input events into calls on the handler interfaces of interface objects. Process sends
 * pointer events through press, move, release and scroll, which raycast for the object hit, climb
 * to the nearest ancestor with a fitting handler and call it. Keys and text go to the selected
 * object first, and only then may Enter or Escape reach a button. The press in progress, the Enter
 * flag and the selection are kept in file-level state, which Reset clears.
 */
#include "engine/ui/EventSystem.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The current press. The targets are chosen when it begins and held as Refs, which are read again
// after handlers have run, since a handler may destroy them.
struct Pointer {
    PointerEventData data;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool down = false;
} g_pointer;

bool g_enterDown = false; // a release clicks only what a press seen here began
Ref<GameObject> g_selected;

// Tests in the reverse of drawing order: children from the last back, then the object itself. A
// mask that misses the point rules out its whole subtree. A false `blocks` does not, because a
// group further down that ignores its parents can turn it on again.
GameObject* hitTree(GameObject& go, Vec2 p, bool blocks) {
    if (!go.activeSelf()) return nullptr;
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()))
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        if (dynamic_cast<RectMask2D*>(c.get()) && !go.rectTransform().ContainsWorldPoint(p)) return nullptr;
    }
    Transform& t = go.transform();
    for (int i = t.childCount() - 1; i >= 0; --i)
        if (auto* hit = hitTree(t.GetChild(i)->gameObject(), p, blocks)) return hit;
    if (!blocks) return nullptr;
    for (auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g && g->enabled() && g->raycastTarget && go.rectTransform().ContainsWorldPoint(p))
            return &go;
    return nullptr;
}

// The hit object or its nearest ancestor with a live handler of kind H.
template <class H>
GameObject* handlerFor(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->gameObject();
    return nullptr;
}

// Calls every live H on the object. The targets are collected first, because a handler may add or
// remove components while the loop runs, and each is checked again just before its call, since an
// earlier one may have disabled or destroyed it.
template <class H, class F>
void execute(GameObject* go, F&& call) {
    if (!go) return;
    Ref<GameObject> keep(go);
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (auto* b = t.get(); b && b->isActiveAndEnabled())
            Guarded("a pointer handler", [&] { call(*dynamic_cast<H*>(b)); });
}

void press(Vec2 p) {
    auto& e = g_pointer.data;
    GameObject* hit = EventSystem::Raycast(p);
    e = PointerEventData{};
    e.position = e.pressPosition = p;
    e.hovered = hit;
    g_pointer.down = true;
    GameObject* downTarget = handlerFor<IPointerDownHandler>(hit);
    // A press on the selected object keeps it selected. Any other press deselects before the down
    // handlers run, so a field being edited ends its edit first.
    if (g_selected.get() && g_selected.get() != downTarget) {
        EventSystem::SetSelected(nullptr); // its handler may have changed the scene
        hit = EventSystem::Raycast(p);
        e.hovered = hit;
        downTarget = handlerFor<IPointerDownHandler>(hit);
    }
    execute<IPointerDownHandler>(downTarget, [&](auto& h) { h.OnPointerDown(e); });
    g_pointer.clickTarget = handlerFor<IPointerClickHandler>(hit);
    // An object that handles clicks but not presses still counts as pressed, and so can receive
    // the pointer up.
    e.pointerPress = downTarget ? downTarget : g_pointer.clickTarget.get();
    g_pointer.dragTarget = handlerFor<IDragHandler>(hit);
}

void move(Vec2 p) {
    auto& e = g_pointer.data;
    // Kept up to date without a press too, since IsPointerOverGameObject raycasts at this
    // position.
    e.delta = p - e.position;
    e.position = p;
    if (!g_pointer.down) return;
    GameObject* drag = g_pointer.dragTarget.get();
    if (!drag) return;
    if (!e.dragging) {
        Vec2 d = p - e.pressPosition;
        // Compares squares to avoid a root: a move of (6, 8) gives 100 and starts the drag, (6, 7)
        // gives 85 and does not.
        if (d.x * d.x + d.y * d.y < EventSystem::kDragThreshold * EventSystem::kDragThreshold) return;
        e.dragging = true;
        e.pointerDrag = drag;
        execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(e); });
    }
    e.hovered = EventSystem::Raycast(p);
    // Read again from the Ref, because OnBeginDrag may have destroyed the object.
    if (auto* d = e.pointerDrag.get()) execute<IDragHandler>(d, [&](auto& h) { h.OnDrag(e); });
}

void release(Vec2 p) {
    auto& e = g_pointer.data;
    if (!g_pointer.down) return;
    // A release away from the last known place is first treated as a move, so the drag handler
    // gets the final position, and a press that jumped far enough becomes a drag instead of a
    // click.
    if (!(p == e.position)) move(p);
    // Cleared before the handlers run, so they already see isPointerDown as false.
    g_pointer.down = false;
    GameObject* hit = EventSystem::Raycast(p);
    e.hovered = hit;
    if (auto* pressed = e.pointerPress.get())
        execute<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(e); });
    if (e.dragging) {
        execute<IDropHandler>(handlerFor<IDropHandler>(hit), [&](auto& h) { h.OnDrop(e); });
        // Looked up after the drop, whose handler may have destroyed the dragged object.
        if (auto* d = e.pointerDrag.get()) execute<IEndDragHandler>(d, [&](auto& h) { h.OnEndDrag(e); });
    } else if (auto* target = g_pointer.clickTarget.get();
               target && target == handlerFor<IPointerClickHandler>(hit)) {
        execute<IPointerClickHandler>(target, [&](auto& h) { h.OnPointerClick(e); });
    }
    e.dragging = false;
    e.pointerDrag = nullptr;
    g_pointer.clickTarget = nullptr;
    g_pointer.dragTarget = nullptr;
}

// A press in progress keeps its own data; a scroll only borrows the pointer's place.
void scroll(Vec2 p, Vec2 notches) {
    PointerEventData e = g_pointer.data;
    e.position = p;
    e.scrollDelta = notches;
    e.hovered = EventSystem::Raycast(p);
    execute<IScrollHandler>(handlerFor<IScrollHandler>(e.hovered.get()),
                            [&](auto& h) { h.OnScroll(e, notches.y); });
}

} // namespace

GameObject* EventSystem::Raycast(Vec2 p) {
    auto canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (auto* hit = hitTree((*it)->gameObject(), p, true)) return hit;
    return nullptr;
}

bool EventSystem::isPointerDown() {
    return g_pointer.down;
}

GameObject* EventSystem::selected() {
    return g_selected.get();
}

void EventSystem::SetSelected(GameObject* go) {
    GameObject* was = g_selected.get();
    if (was == go) return;
    // Replaced before the old object is told, so its OnDeselect sees the new selection and does
    // not try to clear it.
    g_selected = go;
    execute<IDeselectHandler>(was, [](auto& h) { h.OnDeselect(); });
}

bool EventSystem::IsPointerOverGameObject() {
    return Raycast(g_pointer.data.position) != nullptr;
}

void EventSystem::Process(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::PointerDown:
        press(e.position);
        break;
    case InputEvent::Type::PointerMove:
        move(e.position);
        break;
    case InputEvent::Type::PointerUp:
        release(e.position);
        break;
    case InputEvent::Type::KeyDown:
        // The selected object goes first: a key it uses fails the GetKeyDown test below, so Escape
        // in a text field does not also press a cancel button.
        execute<IKeyboardHandler>(g_selected.get(), [&](auto& h) { h.OnKeyboard(e); });
        if (e.repeat) break; // a held key's repeats are no new press
        if (e.key == KeyCode::Return) g_enterDown = true;
        // Escape closes the topmost overlay with a cancel control before any Update runs, so
        // the scene's back handler does not also act on the press (its release is used too).
        if (e.key == KeyCode::Escape && Input::GetKeyDown(KeyCode::Escape))
            if (Button* b = Button::TopmostCancel()) {
                // Used before onClick, so that its handlers find the press already taken.
                Input::Use(KeyCode::Escape);
                b->onClick.Invoke();
            }
        break;
    case InputEvent::Type::KeyUp: // Enter presses a dialog's main button, unless its press was used
        execute<IKeyboardHandler>(g_selected.get(), [&](auto& h) { h.OnKeyboard(e); });
        // The flag is cleared on every Enter release, even one whose key was used, so that it
        // cannot pair with a later release.
        if (e.key == KeyCode::Return && std::exchange(g_enterDown, false) && Input::GetKeyUp(KeyCode::Return))
            if (Button* b = Button::TopmostDefault()) b->onClick.Invoke();
        break;
    case InputEvent::Type::Text:
    case InputEvent::Type::Composition:
        execute<IKeyboardHandler>(g_selected.get(), [&](auto& h) { h.OnKeyboard(e); });
        break;
    case InputEvent::Type::Scroll:
        scroll(e.position, e.delta);
        break;
    default:
        break;
    }
}

// Drops the selection without calling OnDeselect, unlike SetSelected(nullptr).
void EventSystem::Reset() {
    g_pointer = Pointer{};
    g_enterDown = false;
    g_selected = nullptr;
}

} // namespace engine
