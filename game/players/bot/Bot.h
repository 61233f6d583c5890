#pragma once
// A computer opponent at the table: its hand, its turn and its declarations.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/cards/Card.h"
#include "game/cards/Enums.h"

class Bot : public engine::Behaviour {
public:
    static inline int botDp = 0;
    static inline std::vector<int> score;

    int playerID = 1;
    int points = 0;
    int totalScore = 0;
    std::string playerName;
    std::string declareMsg = "Declare";
    engine::GameObject* turnStatus = nullptr;
    engine::Template groupTemplate;
    engine::Text *pointsText = nullptr, *scoreText = nullptr, *playerNameText = nullptr;
    engine::Image* playerImage = nullptr;
    std::vector<engine::Ref<Card>> selectedCards;
    std::vector<engine::Ref<Card>> discardCards;
    bool canDrawCard = false, canDiscardCard = false, isUpdatedCards = false, passTurn = false, knocked = false;
    engine::Transform* handCard = nullptr;
    std::vector<engine::Ref<Card>> cardsObj;
    Enums::GameState knockState = Enums::GameState::None;

    engine::Routine TurnHandler();
    void addCard(const CardValue& cardValue);
    void DeclaredGame();
    void updatePlayer(int dp);
    int GetTotalScore() const;
};
