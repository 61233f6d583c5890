#pragma once
// What a player sees on screen, as rectangles in canvas units, and where two of them collide:
// a control over a label, a label over a card, two labels run into each other.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace testing_support {

struct ScreenElement {
    enum class Kind { Control, Label, Card };
    Kind kind;
    engine::Rect rect; // canvas units, where it is drawn (a label's text, not its box)
    const engine::GameObject* object;
    std::string name; // its path, for messages
};

// Every visible control (a button or toggle that can be pressed), label (text drawn) and card
// of the active scene, leaving out whatever `overlay` says is meant to cover the rest (a dialog,
// a flying card) together with everything below it.
std::vector<ScreenElement> VisibleElements(const std::function<bool(const engine::GameObject&)>& overlay);

// The pairs that overlap by more than `slack` units each way, as "A overlaps B" lines. Cards may
// overlap cards (a hand is fanned), and a label may sit on its own control or card.
std::vector<std::string> Collisions(const std::vector<ScreenElement>& elements, float slack = 2);

} // namespace testing_support
