#pragma once
// Pointer input for the user interface: the topmost raycast target under the pointer
// receives down, up and click; a press that moves becomes a drag (begin, drag, end), and
// on release the drop reaches the zone under the pointer before the dragged object's end.
// A wheel scroll reaches the scroll handler under the pointer. Keys, typed text and the input
// method's composition reach the selected object, the one that has the keyboard.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"

namespace engine {

struct PointerEventData {
    Vec2 position, delta, pressPosition;
    Vec2 scrollDelta;             // wheel notches of a scroll, as InputEvent::delta
    Ref<GameObject> pointerPress; // what received the press
    Ref<GameObject> pointerDrag;  // what is being dragged
    Ref<GameObject> hovered;      // the raycast hit under the pointer now
    bool dragging = false;
};

// Handlers, found on the hit object or the nearest of its ancestors that has one.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e, float amount) = 0;
};
// On the selected object: every key press, held key's repeat and release, typed text and
// composition, at the input step in the order they came, before the default and cancel
// buttons and any Update see them. A handler that acts on a key uses it (Input::Use).
struct IKeyboardHandler {
    virtual ~IKeyboardHandler() = default;
    virtual void OnKeyboard(const InputEvent& e) = 0;
};
// On the selected object when it stops being selected: another was selected, or a press
// landed anywhere but on it.
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    // Canvas units a press must travel before it becomes a drag.
    static constexpr float kDragThreshold = 10;

    static void Process(const InputEvent& e); // frame loop side
    static void Reset();                      // no press in progress, no targets, none selected

    // The object that has the keyboard (a text field being edited), or none.
    static GameObject* selected();
    // Selects `go` (none: nothing), telling the one it replaces.
    static void SetSelected(GameObject* go);

    // Whether a press is in progress: pointer down, not yet up.
    static bool isPointerDown();

    // The topmost raycast target at a canvas point, honouring canvas groups and masks.
    static GameObject* Raycast(Vec2 canvasPoint);
    static bool IsPointerOverGameObject();
};

} // namespace engine
