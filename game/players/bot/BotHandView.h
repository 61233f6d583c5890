#pragma once
// The bot's hand as the human sees it: a fanned row of card backs at its seat, one for each
// card the bot holds there, so its count is always known and none of its faces is.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

class Bot;

class BotHandView final : public engine::Behaviour {
public:
    Bot* bot = nullptr;                   // the seat's own bot
    engine::RectTransform* row = nullptr; // where the backs are fanned
    engine::Vec2 backSize{78, 109};       // one back, in reference units
    float step = 27;                      // from one back to the next, at most
    float widest = 380;                   // the row never grows past this; the backs close up

    // The backs shown now.
    int Shown() const { return shown_; }
    const std::vector<engine::Image*>& Backs() const { return backs_; }

    // The place and tilt of back `i` of `n` in the row: its centre and its turn in degrees.
    struct Pose {
        engine::Vec2 at;
        float degrees = 0;
    };
    Pose PoseOf(int i, int n) const;

protected:
    void LateUpdate() override; // follows the hand after the bot's turn and every flight

private:
    void show(int count);
    std::vector<engine::Image*> backs_; // made as the hand first needs them, children of the row
    int shown_ = -1;
};
