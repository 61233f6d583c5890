// The human's turn: the opening, drawing, discarding, declaring, dragging.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/game/human/HandFixture.h"

using State = Enums::GameState;

namespace {

// These tests call the handlers behind the human's buttons and then run frames, because cards fly
// and the turn moves on over time. StartTurn enters a turn at the drawing step through the
// TurnHandler coroutine, while HoldDrawnCard enters at the discard step. The results are read from
// the user and from the shared BoardManager, Dealer and Waste instances, so tests that loop over
// several hands reset what the last one left. DragTest goes through the same rules with pointer
// drags instead of handler calls.
class TurnTest : public testing_support::HandTest {
protected:
    BoardManager& board() { return *BoardManager::instance; }
    // The turn is given to the human before the coroutine starts, so the handler finds it set from
    // its first step.
    void StartTurn() {
        BoardManager::currentTurn = user().playerID;
        user().StartCoroutine(user().TurnHandler());
    }
    // The stock is replaced, while the pile's cards are added to whatever Waste holds already. The
    // first card named for the stock is the next one drawn: "KH 2S" gives KH.
    void Stack(const std::string& stock, const std::string& pile) {
        Dealer::instance->deck.cardValuesList = testing_support::Cards(stock);
        for (auto& c : testing_support::Cards(pile))
            Waste::instance->addCard(c);
    }
};

TEST_F(TurnTest, OpeningOffersTheUpcardOrAPassPerTheFlags) {
    Deal("3C 4C 5C");
    struct Case {
        bool userPassed, botPassed;
        bool pass, stock, faceUp;
    };
    // Passing is offered until the human has passed, and the stock opens only after that. The
    // upcard stays on offer until both have passed: with both flags set, only the stock is left.
    for (Case c : {Case{false, false, true, false, true},
                   {false, true, true, false, true},
                   {true, true, false, true, false},
                   {true, false, false, true, true}}) {
        board().firstTurn = true;
        board().hasUserPassed = c.userPassed;
        board().hasBotPassed = c.botPassed;
        user().setCardDrawButtons(true);
        EXPECT_EQ(Shown(user().PassButton), c.pass) << c.userPassed << c.botPassed;
        EXPECT_EQ(Shown(user().newCardButton), c.stock) << c.userPassed << c.botPassed;
        EXPECT_EQ(Shown(user().faceupCardButton), c.faceUp) << c.userPassed << c.botPassed;
    }
}

TEST_F(TurnTest, PassingEndsTheTurnWithoutACard) {
    Deal("3C 4C 5C");
    Stack("9S", "KD");
    board().firstTurn = true;
    StartTurn();
    user().OnPass();
    Frames(2);
    EXPECT_TRUE(board().hasUserPassed);
    EXPECT_TRUE(user().isPlayed);
    EXPECT_EQ(user().cardsObj.size(), 3u);
}

TEST_F(TurnTest, DrawFromAnEmptyPileChangesNothing) {
    Deal("3C 4C 5C");
    StartTurn();
    // Emptied after the turn has begun, and no pile was stacked, so both draws find nothing. The
    // turn must stay at the drawing step, or the human could discard without having drawn.
    Dealer::instance->deck.cardValuesList.clear();
    user().OnDrawFromStockPile();
    user().OnDrawFromWastePile();
    EXPECT_TRUE(user().canDrawCard);
    EXPECT_FALSE(user().canDiscardCard);
    EXPECT_EQ(user().cardsObj.size(), 3u);
}

TEST_F(TurnTest, DrawnCardBecomesARaisedSelectedGroupAtTheRightEnd) {
    Deal("3C 4C 5C 9D");
    Stack("KH 2S", "");
    StartTurn();
    user().OnDrawFromStockPile();
    Frames(30);
    // The king is not merged into a group already there: it gets a group of its own, to the right
    // of 9D.
    EXPECT_EQ(Layout(), "[3C 4C 5C] [9D] [KH]");
    EXPECT_EQ(testing_support::Names(user().selectedCards), "KH");
    EXPECT_EQ(CardOf("KH").cardImage->transform().localPosition().y, 40);
    EXPECT_FALSE(board().firstTurn);
    EXPECT_TRUE(Shown(user().discardCardButton));
    EXPECT_FALSE(Shown(user().newCardButton));
}

TEST_F(TurnTest, DiscardNeedsExactlyOneSelectedCardAndASecondRequestWaits) {
    Deal("3C 4C 5C 9D KH");
    HoldDrawnCard();
    CardOf("9D").selectCard();
    CardOf("KH").selectCard();
    user().OnDiscardCard();
    Frames(30);
    EXPECT_EQ(user().cardsObj.size(), 5u) << "two selected: nothing thrown";
    // selectCard toggles, so this second call on 9D drops it and leaves KH as the one card
    // selected.
    CardOf("9D").selectCard();
    user().OnDiscardCard();
    user().OnDiscardCard(); // during the flight: refused
    Frames(30);
    // Five cards less one. Had the second request gone through as well, three would be left.
    EXPECT_EQ(user().cardsObj.size(), 4u);
    ASSERT_EQ(Waste::instance->wastePile.size(), 1u);
    EXPECT_EQ(Waste::instance->wastePile.back().ToString(), "KH");
    EXPECT_TRUE(user().isPlayed);
}

// Joins the names of all the controls on show, so a hand that wrongly offers two gives a text such
// as "GinKnock" and fails. An empty text means none is offered.
std::string Offered(User& u) {
    std::string s;
    if (u.BigGinButton->activeSelf()) s += "BigGin";
    if (u.GinButton->activeSelf()) s += "Gin";
    if (u.KnockButton->activeSelf()) s += "Knock";
    return s;
}

TEST_F(TurnTest, DeclareControlsFollowTheTests) {
    struct Case {
        Enums::GameMode mode;
        const char* hand; // grouped by suit, eleven cards after the draw
        const char* offered;
    };
    // The tests look at what is left after the best throw. With 9D and 4D loose, throwing the nine
    // leaves 4, within the 10 allowed. AD and 2D leave 1, enough for Classic but not for Straight,
    // where the limit is 0. In the last hand 40 points are loose and 30 remain after a throw, so
    // nothing is offered.
    for (Case c : {Case{Enums::GameMode::Straight, "3C 4C 5C 6H 7H 8H 9S 10S JS QS KD", "Gin"},
                   {Enums::GameMode::Classic, "3C 4C 5C 6H 7H 8H 10S JS QS 9D 4D", "Knock"},
                   {Enums::GameMode::Classic, "3C 4C 5C 6H 7H 8H 10S JS QS AD 2D", "Knock"},
                   {Enums::GameMode::Straight, "3C 4C 5C 6H 7H 8H 10S JS QS AD 2D", ""},
                   {Enums::GameMode::Classic, "3C 4C 5C 6H 7H 8H 9H 10S JS QS KS", "BigGin"},
                   {Enums::GameMode::Classic, "3C 4C 5C 6H 7H 8H 9D KD 2S 9S QS", ""}}) {
        NewHand();
        // The mode of a case reaches the game only as this limit.
        BoardManager::knockPoint = c.mode == Enums::GameMode::Classic ? 10 : 0;
        Deal(c.hand);
        HoldDrawnCard();
        EXPECT_EQ(Offered(user()), c.offered) << c.hand;
        BoardManager::currentTurn = 1; // not the human's turn: nothing is offered
        // The controls are judged again during the count, so it has to run after the turn has
        // changed hands.
        user().CalculatePoints();
        EXPECT_EQ(Offered(user()), "") << c.hand;
    }
}

TEST_F(TurnTest, KnockingThrowsTheHighestUnmeldedCardTheFirstOfEqualRanks) {
    struct Case {
        const char *hand, *thrown;
    };
    // Queen and king both count ten, so rank decides and the king goes. In the second hand the run
    // holds 7H, and of the loose sevens 7D stands before 7S.
    for (Case c : {Case{"AC 2C 3C 5H 6H 7H QD KS", "KS"}, {"AC 2C 3C 5H 6H 7H 8H 7D 2S 7S", "7D"}}) {
        NewHand();
        // Emptied for each hand, so the last card of the pile can only be the one thrown by this
        // knock.
        Waste::instance->wastePile.clear();
        Deal(c.hand);
        HoldDrawnCard();
        user().OnKnock();
        Frames(30);
        ASSERT_FALSE(Waste::instance->wastePile.empty()) << c.hand;
        EXPECT_EQ(Waste::instance->wastePile.back().ToString(), c.thrown) << c.hand;
        EXPECT_EQ(board().gameState, State::Knock);
        EXPECT_EQ(board().knockPlayerId, user().playerID);
        EXPECT_TRUE(user().knocked);
    }
}

TEST_F(TurnTest, BigGinKeepsElevenCardsAndAZeroKnockIsGin) {
    Deal("3C 4C 5C 6H 7H 8H 9H 10S JS QS KS");
    HoldDrawnCard();
    user().OnBigGin();
    Frames(30);
    // All eleven cards are in melds of 3, 4 and 4, so there is no card to throw and the pile stays
    // empty.
    EXPECT_EQ(user().cardsObj.size(), 11u);
    EXPECT_TRUE(Waste::instance->wastePile.empty());
    EXPECT_EQ(board().gameState, State::BigGin);

    NewHand();
    // The big gin left its state on the board, so it is set back to running before the second hand
    // declares.
    board().gameState = State::Running;
    Deal("3C 4C 5C 6H 7H 8H 9H 10S JS QS KS");
    HoldDrawnCard();
    user().OnKnock();
    // No frame has run since OnKnock, so the state is settled within the call. With no deadwood
    // the knock counts as gin, though the same hand could have declared a big gin.
    EXPECT_EQ(user().knockState, State::Gin);
    EXPECT_EQ(board().gameState, State::Gin);
}

TEST_F(TurnTest, AfterABotDeclarationOnlyDoneIsOffered) {
    Deal("3C 4C 5C 9D");
    StartTurn();
    user().BotHasKnocked();
    for (auto* c : {user().PassButton, user().newCardButton, user().faceupCardButton, user().GroupCardButton,
                    user().discardCardButton, user().BigGinButton, user().GinButton, user().KnockButton})
        EXPECT_FALSE(Shown(c));
    EXPECT_TRUE(Shown(user().doneButton));
    user().OnDone();
    // Done marks the human as knocked too, although it was the bot that declared.
    EXPECT_TRUE(user().knocked);
    EXPECT_FALSE(Shown(user().doneButton));
}

class DragTest : public TurnTest {
protected:
    engine::Vec2 At(const char* card) { return CardOf(card).transform().position().xy(); }
    engine::Vec2 Pile() { return Waste::instance->wastePileTransform->position().xy(); }
    // Both points are worked out before the drag begins, from where the cards lie at that moment.
    // The frames afterwards let the card land and the groups close up, so the next call to At
    // reads settled positions.
    void DragTo(engine::Vec2 from, engine::Vec2 to) {
        app->Drag(from, to);
        Frames(40);
    }
};

TEST_F(DragTest, OntoAnotherGroupTheCardJoinsItSortedAndJudged) {
    Deal("3C 5C 4D 4H 4S");
    Group("4D 4H");
    // The new group needs a frame to be laid out before the cards' positions can serve as drag
    // points.
    Frames(1);
    EXPECT_EQ(Layout(), "[3C 5C] [4S] [4D 4H]");
    DragTo(At("4S"), At("4H"));
    EXPECT_EQ(Layout(), "[3C 5C] [4D 4H 4S]");
    EXPECT_EQ(user().groupedCards.back()->meld, Enums::Meld::Set);
    // Only 3C and 5C count, 3 + 5. The three fours became a set and no longer add their 12.
    EXPECT_EQ(user().points, 8);
}

TEST_F(DragTest, OntoThePileItIsThrownOnlyDuringTheDiscardStep) {
    Deal("3C 5C 9D");
    // HoldDrawnCard has not been called yet, so the pile refuses the card and it returns to its
    // group.
    DragTo(At("9D"), Pile());
    EXPECT_EQ(Layout(), "[3C 5C] [9D]") << "not the discard step: back to its place";
    EXPECT_TRUE(Waste::instance->wastePile.empty());
    HoldDrawnCard();
    DragTo(At("5C"), {1700, 700}); // onto nothing, after the pile once refused it
    EXPECT_EQ(Layout(), "[3C 5C] [9D]");
    EXPECT_TRUE(Waste::instance->wastePile.empty()) << "an old drop zone must not discard it";
    DragTo(At("9D"), Pile());
    ASSERT_EQ(Waste::instance->wastePile.size(), 1u);
    EXPECT_EQ(Waste::instance->wastePile.back().ToString(), "9D");
    EXPECT_EQ(Layout(), "[3C 5C]");
}

} // namespace
