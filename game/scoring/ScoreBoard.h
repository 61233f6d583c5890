#pragma once
// Settles a declared round: lay-offs onto the declarer's melds, the scores with their
// bonuses, the end of the table with the payout, and the board that shows it all.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"
#include "game/scoring/ScoreItem.h"

class Card;

class ScoreBoard : public engine::Behaviour {
public:
    static inline engine::Ref<ScoreBoard> instance;
    static void ResetStatics(); // back to the values at launch

    engine::GameObject* scoreBoard = nullptr; // the panel
    engine::Template rowTemplate;
    engine::Transform* content = nullptr;
    engine::GameObject* nextRound = nullptr;
    engine::GameObject* userWinnerAnimation = nullptr;
    engine::GameObject* badgeAnimation = nullptr;
    std::vector<engine::Ref<ScoreItem>> playerScores; // seat order
    engine::SpritePtr badgeSprites[3];                // big gin, gin, undercut
    engine::Image* badgeImage = nullptr;
    engine::Text* userCoins = nullptr;
    // The words around the numbers: the declaration and outcome, the round's arithmetic, the
    // table's end, and the next control's caption ("Next Round", or "New Table" with its boot).
    engine::Text *headline = nullptr, *arithmetic = nullptr, *tableResult = nullptr;
    engine::Text* nextCaption = nullptr;

    void ShowScoreBoard();

    // The settlement.
    engine::Routine DoLayOff();
    engine::Routine LayOffToUser(int n);
    engine::Routine LayOffToBot(int n);
    engine::Routine CalculateScore();
    void addScores(int p1Score, int p2Score);
    void updateScores(int p1Score, int p2Score);
    void EndRound();
    void updateAchivement();

    // The pictures.
    engine::Routine ShowWinnerAnimation();
    engine::Routine ShowBadgeAnimation(int i);
    engine::Routine ShowCardAnimation(engine::Ref<Card> card, engine::Ref<engine::Transform> end);
    engine::Routine ShowPointAnimation(int win);
    engine::Routine ShowPointAnimation(engine::Ref<engine::GameObject> g, engine::Ref<engine::Transform> end);
    engine::Routine UpdateCoinsAmount(int pcois, int tcoins);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The deadwood counts fly for kPointsFlight seconds; the round's points follow kPointsLanding
    // seconds after they leave.
    static constexpr float kPointsFlight = 0.6f;
    static constexpr double kPointsLanding = 0.7;

private:
    ScoreItem* rowOf(bool user) const;
    void showRoundPoints(int botPoints, int userPoints);
    void freezeHand();
    // The settled round appended to the history, inside the batch of what it counts.
    void recordRound(bool tableEnded, bool userWonTable);
    void countLayOff(const Card& card);
    engine::Subscription next_;
    // Of the round being settled, for its history row.
    bool settled_ = false, undercut_ = false;
    int layOffCards_ = 0, layOffPoints_ = 0;
};
