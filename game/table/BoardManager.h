#pragma once
// The controller of the table scene: the table's settings (statics that outlive the scene),
// the seats, the turn loop of one round and the table's labels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"
#include "game/rules/Rules.h"

class Bot;
class User;

class BoardManager : public engine::Behaviour {
public:
    // Table settings, one copy for the whole app.
    static inline engine::Ref<BoardManager> instance;
    static inline int round = 0;       // rounds started at this table; 0: no table under way
    static inline int currentTurn = 0; // id of the player whose turn it is; 0: not chosen yet
    static inline int betPoints = 100; // target points ("To Finish")
    static inline int betCoins = 0;    // the boot each seat puts into the pot
    static inline int knockPoint = rules::kClassicKnockLimit; // the highest deadwood a player may knock with
    static inline Enums::GameMode mode = Enums::GameMode::Classic;
    static inline std::string dealSeed; // this round's deal seed, 32 lowercase hex digits
    static void ResetStatics();         // back to the values at launch

    // Scene references.
    engine::Template declareTemplate;
    engine::GameObject* rateUsPopup = nullptr;
    engine::GameObject* warningPopup = nullptr;
    engine::Transform* discardTransform = nullptr;
    std::vector<engine::Ref<engine::GameObject>> Players; // seats in id order: bots first, the human last
    engine::Text *betPointsText = nullptr, *knockPointsText = nullptr, *userCoinsText = nullptr,
                 *betCoinsText = nullptr, *gameModeText = nullptr;

    // Round state.
    int knockPlayerId = 0;
    bool firstTurn = false;
    bool hasBotPassed = false, hasUserPassed = false;
    Enums::GameState gameState = Enums::GameState::None;

    void OnCardDealt();
    engine::Routine StartGame();
    // After a declaration: the score board opens and the round is counted, in one transaction.
    void CloseRound();
    void ChangeTurn();
    void SetupComplete();
    void OnRestartClick();
    static std::string GetStringFromCoin(int64_t pcoins);
    // The rate-us rule after a round: whether to show the popup, and RateUs afterwards.
    struct RateUsChoice {
        bool show;
        int rateUs;
    };
    static RateUsChoice RateUsRule(int gamesPlayed, int rateUs, bool online);

    // The seat objects: by player id (1 up to the number of seats), none outside.
    engine::GameObject* Seat(int playerId) const;
    Bot* BotAt(int index) const; // index 0 is the first bot
    User* UserSeat() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void applyRateUsRule();
    engine::Subscription dealt_;
};
