#pragma once
// One row of the score board: a seat's picture, name, laid-out hand, deadwood, the round's
// points and the total.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class ScoreItem : public engine::Behaviour {
public:
    int playerId = 0;
    engine::Image* userPic = nullptr;
    engine::Text* userName = nullptr;
    engine::GameObject* cards = nullptr; // the seat's hand is moved in here
    engine::Text *pointsText = nullptr, *scoreText = nullptr;
    engine::Text* roundText = nullptr; // the round's points, signed; empty until scored
    engine::GameObject* outerRing = nullptr;
    engine::Vec3 grpSize{0.6f, 0.6f, 0.6f};

    void SetUp(int pid);
    void updateScore();
    void updatePoints();
    void showAnimation(bool state);
    // Counts the shown total up from `pscore` to `score` in half a second, in green. A total
    // has no sign: the "+" belongs to the round's points beside it.
    engine::Routine UpdateCoinsAmount(int pscore, int score);
    // A number as shown, "+" prefix allowed.
    static int ReadNumber(const std::string& text);

private:
    bool isUser() const;
};
