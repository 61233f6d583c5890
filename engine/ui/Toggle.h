#pragma once
// An on/off control and the group that keeps at most one of its toggles on (radio buttons).
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// A click flips it while it is interactable (its own flag and every canvas group above it).
// onValueChanged is raised on every change but SetIsOnWithoutNotify's, and only on a change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    // The check mark: an object below the toggle (an image, or a tree of them), kept active
    // exactly while the toggle is on.
    GameObject* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void SetIsOnWithoutNotify(bool on) { set(on, false); }

    // A toggle belongs to its group while it is active and enabled.
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    // Changes the value without the group's say; the group's own way to turn members off.
    void apply(bool on, bool notify);
    void showGraphic();
    ToggleGroup* joined() const { return registered_ ? group_.get() : nullptr; }

    Ref<ToggleGroup> group_;
    bool isOn_ = false, registered_ = false;
};

// Turning a member on turns the others off, each raising its onValueChanged(false). Unless
// allowSwitchOff is set, the member that is on cannot be turned off but by another turning on
// (or SetAllTogglesOff). A member that joins while on, when another already is, is turned off:
// the first to join on stays on. A group with none on is left so until one is turned on.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

protected:
    void OnDestroy() override;

private:
    friend class Toggle;
    void join(Toggle& t);
    void leave(Toggle& t);
    void turnOthersOff(Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles_; // in the order they joined
};

} // namespace engine
