#pragma once
// The human player at the table: the hand with its groups and selection, and the turn with
// drawing, discarding and declaring.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"
#include "game/cards/Card.h"
#include "game/cards/CardHolder.h"
#include "game/players/human/CardGroup.h"
#include "game/rules/Rules.h"

class User : public CardHolder {
public:
    static inline engine::Ref<User> instance;
    static inline engine::Event<> OnUserSelctCard; // after every change of the selection
    static inline std::vector<int> score;          // this table's round scores, oldest first
    static void ResetStatics();                    // back to the values at launch

    int playerID = 2;
    int points = 0; // deadwood count
    int totalScore = 0;
    std::string knockMsg;
    engine::RectTransform* handCard = nullptr; // horizontal layout of the group objects
    engine::Text *pointsText = nullptr, *scoreText = nullptr, *userName = nullptr;
    engine::Image *playerImage = nullptr, *winnerPlayerImage = nullptr;
    std::vector<engine::Ref<Card>> cardsObj;      // every card of the hand, in arrival order
    std::vector<engine::Ref<Card>> selectedCards; // in order of selection
    std::vector<engine::Ref<CardGroup>> groupedCards;
    bool canDrawCard = false, canDiscardCard = false, knocked = false, isPlayed = false;
    Enums::GameState knockState = Enums::GameState::None;
    engine::GameObject *turnStatus = nullptr, *PassButton = nullptr, *newCardButton = nullptr,
                       *faceupCardButton = nullptr, *GroupCardButton = nullptr, *discardCardButton = nullptr,
                       *BigGinButton = nullptr, *GinButton = nullptr, *KnockButton = nullptr,
                       *doneButton = nullptr, *arrangeButton = nullptr;
    engine::GameObject* discardHint = nullptr; // beside the Discard control, with its text
    engine::Text* discardHintText = nullptr;
    engine::Template groupTemplate;

    // Dealt cards and the reveal.
    void addCard(const CardValue& cardValue);
    void OnCardDealt();
    engine::Routine viewCards();
    void View();
    void ShowCards();

    // Selection and grouping.
    bool isSelected(const Card& card) const override;
    void addSelectedCards(Card& card) override;
    void removeSelectedCards(Card& card) override;
    void removeAllSelectedCards() override;
    void updateButtons();
    CardGroup* createGroup();
    void OnGroupCards();
    void OnAddHereClick(CardGroup& group);
    void adjustSpacing();
    static float SpacingFor(int groups);
    // Regroups the hand into its least-deadwood melds and one group of the rest, through the
    // same steps as grouping by hand; offered on the human's turn and while Done waits.
    bool canArrange() const;
    void OnArrange();

    // Cards joining and leaving the hand.
    void addCard(Card& card); // a drawn card: its own selected group at the right end
    engine::Routine setPosition(engine::Ref<engine::Transform> cardsT);
    void addCard2(Card& card); // a laid-off card; the caller picks its group
    void removeCard(Card& card);
    void clearBotGroups();
    bool isPartOfMeld(const Card& card) const;
    std::vector<engine::Ref<Card>> GetUnmeldedCard();

    // Counting.
    void CalculatePoints();
    int GetTotalScore() const;
    int getScore() const { return score.back(); }

    // The turn.
    engine::Routine TurnHandler();
    void setCardDrawButtons(bool state);
    void OnPass();
    void OnDrawFromStockPile();
    void OnDrawFromWastePile();
    engine::Routine DrawCard(CardValue cv, engine::Ref<engine::Transform> from);
    void OnDiscardCard();
    engine::Routine AnimateDiscardCard(engine::Ref<Card> card);
    engine::Routine showAnimation(engine::Ref<Card> card, engine::Ref<engine::Transform> end);
    bool canKnock() const;
    bool canGin() const;
    bool canBigGin() const;
    void OnKnock();
    void OnGin();
    void OnBigGin();
    void OnDeclared();
    void findUnmeldedCards();
    void BotHasKnocked();
    void OnDone();
    void chnageTurn();
    void setDp(); // the stored name and picture ("DP") at the seat

    // A card of the hand dragged: the hand's row holds still, a drop on the pile throws it
    // during the discard step, a drop on a group moves it there.
    engine::RectTransform* dragLayer() const override { return handCard; }
    void cardDragStarted() override;
    void cardDragEnded() override;
    bool isDiscardArea(const engine::Transform& zone) const override;
    bool throwDroppedCard(Card& card) override;
    void dropCard(Card& card, engine::GameObject& zone) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void selectionChanged();
    void showDeclareLabel(const std::string& text);
    void refreshDeclareControls();
    void refreshArrangeControls();       // the Arrange control and the discard hint
    std::vector<Card*> unmelded() const; // in hand order
    bool toThrow() const;                // the human's turn, a card drawn and not yet thrown
    rules::HandCount handCount() const;
    void take(Card& card);    // the card joins the hand, face up, answering to it
    bool discarding_ = false; // a discard is in flight; a second request is refused
    engine::Subscription dealt_;
    std::vector<engine::Subscription> controls_;
};
