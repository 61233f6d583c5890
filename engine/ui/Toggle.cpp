#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* g = group_.get()) g->join(*this);
    showGraphic();
}

// Again here, for a check mark wired after the toggle woke (outside a builder).
void Toggle::Start() {
    showGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (auto* g = group_.get()) g->leave(*this);
    registered_ = false;
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (auto* g = joined()) g->leave(*this);
    registered_ = false;
    group_ = group;
    if (group && isActiveAndEnabled()) group->join(*this);
}

void Toggle::set(bool on, bool notify) {
    if (auto* g = joined(); g && !on && isOn_ && !g->allowSwitchOff) return;
    apply(on, notify);
}

void Toggle::apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    showGraphic();
    Ref<Toggle> self(this); // a handler of the others' change may destroy this one
    if (auto* g = joined(); g && on) g->turnOthersOff(*this, notify);
    if (notify && self) onValueChanged.Invoke(on);
}

void Toggle::showGraphic() {
    if (graphic && graphic->activeSelf() != isOn_) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto members = toggles_;
    for (auto& r : members)
        if (Toggle* t = r.get()) t->apply(false, notify);
}

void ToggleGroup::join(Toggle& t) {
    if (t.registered_) return;
    if (t.isOn() && AnyTogglesOn()) t.apply(false, true);
    // The change above may have run code that disabled the toggle or moved it elsewhere.
    if (!t.isActiveAndEnabled() || t.group_.get() != this) return;
    t.registered_ = true;
    toggles_.emplace_back(t);
}

void ToggleGroup::leave(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::turnOthersOff(Toggle& on, bool notify) {
    auto members = toggles_; // a handler may make toggles join or leave
    for (auto& r : members)
        if (Toggle* t = r.get(); t && t != &on && t->joined() == this) t->apply(false, notify);
}

void ToggleGroup::OnDestroy() {
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) t->registered_ = false;
    toggles_.clear();
}

} // namespace engine
