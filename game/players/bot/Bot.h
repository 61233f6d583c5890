#pragma once
// A computer opponent at the table: its hidden hand of groups, its turn (think, draw,
// re-analyse, declare or discard) and its declarations.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"
#include "game/cards/Card.h"
#include "game/players/bot/BotCardGroup.h"
#include "game/rules/Rules.h"

class Bot : public engine::Behaviour {
public:
    static inline int botDp = 0; // the picture of the last opponent shown (UserDP); 0 until set
    int playerID = 1;
    int points = 0; // deadwood count
    int totalScore = 0;
    std::string playerName;
    std::string declareMsg = "Declare";
    engine::GameObject* turnStatus = nullptr;
    engine::Template groupTemplate;
    engine::Text *pointsText = nullptr, *scoreText = nullptr, *playerNameText = nullptr;
    engine::Image* playerImage = nullptr;
    std::vector<engine::Ref<Card>> selectedCards;
    std::vector<engine::Ref<BotCardGroup>> groupedCards; // in creation order
    std::vector<engine::Ref<Card>> discardCards;         // in value order
    static inline std::vector<int> score;                // this table's round scores, oldest first
    static void ResetStatics();                          // back to the values at launch
    bool canDrawCard = false, canDiscardCard = false, isUpdatedCards = false, passTurn = false,
         knocked = false;
    engine::RectTransform* handCard = nullptr; // the hidden container of the group objects, at the backs
    std::vector<engine::Ref<Card>> cardsObj;   // in arrival order
    float backScale = 1; // a back at the seat against a card on the table: flights end and start at it
    Enums::GameState knockState = Enums::GameState::None;

    // What the table, the dealer and the settlement call.
    engine::Routine TurnHandler();
    void addCard(const CardValue& cardValue); // a dealt card, face down until analysed
    void addCard(Card& card);                 // a drawn or laid-off card: face up and selected
    void RemoveCard(Card& card);              // laid off to the human; the object lives on
    std::vector<engine::Ref<Card>> GetUnmeldedCard();
    void CalculatePoints();
    void clearSelectedCards();
    int GetTotalScore() const;
    void DeclaredGame();
    void updatePlayer(int dp); // shows opponent dp of the avatar list, its name and face; 0 is ignored
    void OnCardDealt();

    // The turn's steps.
    engine::Routine DrawACard();
    engine::Routine DiscardACard();
    bool OnDrawFromWastePile(); // false when nothing was drawn
    bool OnDrawFromStockPile();
    engine::Routine DrawCard(CardValue cv, engine::Ref<engine::Transform> from);
    void OnPass();
    void OnDiscardCard();
    engine::Routine discardCard(engine::Ref<Card> card);
    void removeCard(Card& card); // a discarded card: out of the hand and destroyed
    engine::Routine showAnimation(engine::Ref<Card> card, engine::Ref<engine::Transform> end);
    void ShowDeclareAnimation(const std::string& msg);
    void changeTurn();

    // Declaring.
    bool canKnock();
    bool canGin();
    bool canBigGin();
    bool canDeclare();
    void OnDeclared();
    void findUnmeldedCards();

    // Selection and faces.
    void ShowCards();
    void addSelectedCards(Card& card);

    // Hand building: the groups after every change of the hand.
    BotCardGroup* createGroup(const std::vector<engine::Ref<Card>>& cards); // after the others
    BotCardGroup* createGroup();                                            // the selection, in front
    void PutInToGroup(Card& card);
    bool TryToMakeSeq(Card& card);
    bool TryToMakeSet();
    void UpdateRequiredCards();
    void CreateSeqFindMissing();
    void CheckWithInGrpForRequiredCards(int maxItr);
    void regroupSuitCards();
    void CreatTrio();
    void clearBotGroups();

    // The upcard and the discard.
    bool isMakingSeq(const CardValue& cv) const;
    bool isMakingSet(const CardValue& cv) const;
    void FindDiscardableCards();
    Card* GetDiscadableCard();

    // Read-only answers for views and tools.
    struct DiscardChoice {
        Card* card = nullptr;
        int pass = 0; // 1 to 7; 7 is the random pick, whose card a quiet ask leaves open
    };
    // The discard choice on the current analysis; `live` logs the passes and draws the random pick.
    DiscardChoice ChooseDiscard(bool live) const;
    int CountDeadwood() const; // what CalculatePoints would show now
    // The cards held at the seat: the hand less a card flying out to the pile or to a meld.
    int CardsAtSeat() const;
    // No card of the hand is on its way anywhere.
    bool HandAtRest() const;
    // The group objects under the hand container, in display order.
    std::vector<BotCardGroup*> GroupsInDisplayOrder() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override; // keeps the hidden hand laid out after cards come and go

private:
    friend class BotCardGroup;
    engine::Routine waitForAnalysis();
    bool toThrow() const; // the bot's turn, a card drawn and not yet thrown
    rules::HandCount handCount() const;
    BotCardGroup* makeGroup();
    BotCardGroup* createGroup(std::span<Card* const> cards); // the analysis's lists of plain cards
    void groupPass(void (BotCardGroup::*step)());
    void rebuildHand();
    void showPoints(int deadwood);
    engine::Subscription dealt_;
    engine::Ref<Card> thrown_; // on its way to the pile; shown as gone from the hand
    std::vector<engine::Ref<BotCardGroup>> passBuffer_;
    int groupsMade_ = 0; // a group remembers its number; a pass skips the ones made during it

    // The full analysis remakes most groups with the cards they already hold, and empties others
    // only to make new ones. While it runs a group of exactly a group's cards is that group
    // remade, an emptied group waits as a spare for the next one made, and the layout and the
    // deadwood wait for its end. Nothing but the bot holds a group across it.
    struct Analysis;
    void endAnalysis();
    BotCardGroup* sameGroup(std::span<Card* const> cards) const;
    BotCardGroup* remake(BotCardGroup& group);
    bool keepSpare(BotCardGroup& group); // false outside an analysis: the emptied group goes
    void recount();                      // the cards of a group changed
    int leftOut() const;                 // the deadwood of leftOut_, if it is one of the groups
    int analysing_ = 0;
    int analysisNo_ = 0; // the analyses begun, so a group knows whether it was looked at in this one
    std::vector<engine::Ref<BotCardGroup>> spare_;
    bool handMoved_ = false;            // a group was made while the layout waited
    bool recountDue_ = false;           // a group's cards changed while the count waited
    engine::Ref<BotCardGroup> making_;  // the group createGroup is filling, not yet in groupedCards
    engine::Ref<BotCardGroup> leftOut_; // the one being made at the analysis's last change of cards
};
