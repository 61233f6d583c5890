#pragma once
// The human's turn from the keyboard. The arrows move a focus ring over the hand's cards, left
// to right, and the turn's controls; Space presses what the ring is on (a card toggles in the
// selection, a pile draws); G, D and K press Group, Discard and the declare control on offer.
// Every key acts through the control's own click, so the keyboard plays by the same rules as
// the pointer, and only on what a click could reach now: nothing while it is not the human's
// turn, while game time is stopped, or where a dialog or an overlay covers the table.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"

class User;

class KeyboardPlay : public engine::Behaviour {
public:
    User* user = nullptr;          // the seat's own
    engine::Image* ring = nullptr; // drawn over the focused card or control; hidden at first

    // What the keys reach now, in the order the arrows walk it: the hand's cards in hand order,
    // then the piles and the controls; empty when the human may not play.
    std::vector<engine::GameObject*> Targets() const;
    engine::GameObject* focused() const { return focus_.get(); }
    bool ringShown() const { return ring && ring->gameObject().activeSelf(); }

    // A key pressed, as Update hands them on; a pointer press at a canvas point.
    void OnKey(engine::KeyCode key);
    void OnPointerPressed(engine::Vec2 at);

protected:
    void Update() override;
    void LateUpdate() override; // the ring follows its target

private:
    bool humanPlays() const;
    bool isCard(const engine::GameObject& go) const;
    void move(engine::KeyCode arrow, const std::vector<engine::GameObject*>& targets);
    bool press(engine::GameObject* control, const std::vector<engine::GameObject*>& targets);
    void focusOn(engine::GameObject* target);
    bool focusGone() const; // thrown, hidden or switched off: not merely covered for now
    void refocus(const std::vector<engine::GameObject*>& targets);
    void placeRing(engine::GameObject& target);
    bool keyboard_ = false;   // a key was used since the last pointer press: the ring shows
    bool focusOnCard_ = true; // the ring starts on the hand's first card
    engine::Ref<engine::GameObject> focus_, lastCard_;
    size_t index_ = 0;      // the focus's place among the targets, for when it leaves them
    engine::Vec2 ringSize_; // the size its picture was drawn for
};
