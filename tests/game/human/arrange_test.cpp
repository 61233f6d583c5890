// Arrange: the hand regrouped into its least-deadwood melds and one group of the rest, and the
// hint of what a discard would leave.
#include <gtest/gtest.h>

#include "game/cards/MeldStripe.h"
#include "game/rules/BestMelds.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"
#include "tests/game/human/HandFixture.h"

using Meld = Enums::Meld;
using testing_support::Cards;

namespace {

std::string text(const std::vector<CardValue>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}

// Ten cards before a draw or eleven after one. Each layout is the melds in the order of their
// first cards (clubs, diamonds, hearts, spades; low to high), then the rest in one group.
struct Hand {
    const char* cards;
    const char* layout;
    int deadwood;
};
const Hand kHands[] = {
    // 7H fits the run and the set; the run of four leaves 7C 7D (14) against 5H 6H 8H (19)
    // beside the set: 2 + 7 + 3 + 7 + 10 + 10.
    {"5H 6H 7H 8H 7C 7D KS QS 2C 3D", "[5H 6H 7H 8H] [2C 7C 3D 7D QS KS]", 39},
    // 7H again, now the set wins: it leaves 5H 6H (11) where the run leaves 7C 7D (14).
    // 2 + 3 + 5 + 6 + 9 + 10 + 10.
    {"5H 6H 7H 7C 7D KS QS 2C 3D 9S", "[7C 7D 7H] [2C 3D 5H 6H 9S QS KS]", 45},
    // Two runs of one suit, the gap at 4S between them: 9 + 4 + 9 + 10.
    {"AS 2S 3S 5S 6S 7S 9D 9C KH 4D", "[AS 2S 3S] [5S 6S 7S] [9C 4D 9D KH]", 32},
    // The four eights against two runs through them: the set leaves 9C 10C 9D 10D 2H 3S (43),
    // a run and the other three eights 24, the two runs 8H 8S 2H 3S: 21.
    {"8C 8D 8H 8S 9C 10C 9D 10D 2H 3S", "[8C 9C 10C] [8D 9D 10D] [2H 8H 3S 8S]", 21},
    // Four eights, two runs: the set of the other three beside the diamonds' run leaves
    // 6C 7C 2H 3S (18), both runs 21, the clubs' run and a set 24, all four eights 37.
    {"8C 8D 8H 8S 6C 7C 9D 10D 2H 3S", "[8C 8H 8S] [8D 9D 10D] [6C 7C 2H 3S]", 18},
    // Eleven after a draw: the long run and the set, 2 + 10 + 2 + 10.
    {"3C 4C 5C 6C 8D 8H 8S 2H 2D KD QH", "[3C 4C 5C 6C] [8D 8H 8S] [2D KD 2H QH]", 24},
    // Eleven that all meld: no group of the rest.
    {"AC 2C 3C 4D 4H 4S 7S 8S 9S 10S JS", "[AC 2C 3C] [4D 4H 4S] [7S 8S 9S 10S JS]", 0},
    // No meld at all: one group, 1 + 4 + 9 + 3 + 6 + 10 + 5 + 10 + 2 + 7.
    {"AC 3D 5H 7S 9C JD KH 2S 4C 6D", "[AC 4C 9C 3D 6D JD 5H KH 2S 7S]", 57},
    // The Ace is low only: QH KH AH is no run. 9 + 10 + 10 + 9.
    {"QH KH AH 2H 3H 5C 5D 5S 9D 9S", "[5C 5D 5S] [AH 2H 3H] [9D QH KH 9S]", 38},
    // A long run split: 6C in the set and 7C 8C 9C leave 4C 5C 2S 3S (14); the run of six, or
    // two runs of three, leave 6D 6H 2S 3S (17).
    {"4C 5C 6C 7C 8C 9C 6D 6H 2S 3S", "[6C 6D 6H] [7C 8C 9C] [4C 5C 2S 3S]", 14},
    // Two sets beat a run through the nines: KC 8H KS (28) against 7C 7D KC KS (34).
    {"7C 7D 7H 8H 9H 9C 9D 9S KC KS", "[7C 7D 7H] [9C 9D 9H 9S] [KC 8H KS]", 28},
    // Four fives: 5D stays in the run of five, the other three make the set. 10 + 2.
    {"3D 4D 5D 5C 5H 5S 6D 7D KC 2H", "[5C 5H 5S] [3D 4D 5D 6D 7D] [KC 2H]", 12},
    // Two runs of clubs that do not turn the corner at the King: 9 + 9 + 4 + 6.
    {"JC QC KC AC 2C 3C 9D 9H 4S 6S", "[AC 2C 3C] [JC QC KC] [9D 9H 4S 6S]", 28},
    // 9H leaves the run of four for the set: 2S 4S KD QC (26) against 9C 9D 2S 4S KD QC (44).
    {"6H 7H 8H 9H 9C 9D 2S 4S KD QC", "[9C 9D 9H] [6H 7H 8H] [QC KD 2S 4S]", 26},
};

std::string layoutOf(const Melds& m) {
    std::string s;
    for (auto& meld : m.melds)
        s += (s.empty() ? "[" : " [") + text(meld) + "]";
    if (!m.deadwood.empty()) s += (s.empty() ? "[" : " [") + text(m.deadwood) + "]";
    return s;
}

TEST(BestArrangement, HandsWorkedOutByHand) {
    for (const Hand& h : kHands) {
        Melds m = BestMelds(Cards(h.cards));
        EXPECT_EQ(layoutOf(m), h.layout) << h.cards;
        EXPECT_EQ(m.points, h.deadwood) << h.cards;
        EXPECT_EQ(LeastDeadwood(Cards(h.cards)), h.deadwood) << h.cards;
    }
}

class ArrangeTest : public testing_support::HandTest {
protected:
    BoardManager& board() { return *BoardManager::instance; }
    void StartTurn() {
        BoardManager::currentTurn = user().playerID;
        user().StartCoroutine(user().TurnHandler());
    }
    // The human's turn: before the draw with ten cards, after it with eleven.
    void OfferArrange() {
        BoardManager::currentTurn = user().playerID;
        bool drawn = user().cardsObj.size() == 11;
        user().canDrawCard = !drawn;
        user().canDiscardCard = drawn;
        user().CalculatePoints();
    }
    // Pressed where a player would press it: nothing else may sit over it.
    void PressArrange() {
        ASSERT_TRUE(Shown(user().arrangeButton));
        app->Click(user().arrangeButton->transform().position().xy());
        Frames(1);
    }
    // Every group but a last one of loose cards is a meld, and its stripe says so.
    void ExpectMeldsAsDrawn(const std::string& what, int deadwood) {
        auto& groups = user().groupedCards;
        for (size_t i = 0; i < groups.size(); ++i) {
            CardGroup& g = *groups[i];
            bool rest = deadwood > 0 && i + 1 == groups.size();
            EXPECT_EQ(g.isMeld(), !rest) << what << ": " << testing_support::Names(g.group);
            EXPECT_TRUE(g.stripe->color == MeldStripeColour(rest ? Meld::DeadWood : g.meld))
                << what << ": " << testing_support::Names(g.group);
        }
    }
};

TEST_F(ArrangeTest, RegroupsEveryHandAsWorkedOut) {
    for (const Hand& h : kHands) {
        Deal(h.cards); // grouped by suit, as dealt
        OfferArrange();
        PressArrange();
        EXPECT_EQ(Layout(), h.layout) << h.cards;
        EXPECT_EQ(user().points, h.deadwood) << h.cards;
        EXPECT_EQ(user().pointsText->text, std::to_string(h.deadwood)) << h.cards;
        ExpectMeldsAsDrawn(h.cards, h.deadwood);
        EXPECT_TRUE(user().selectedCards.empty()) << h.cards;
        PressArrange(); // a second press finds the hand as it is
        EXPECT_EQ(Layout(), h.layout) << h.cards;
        NewHand();
    }
}

// The spades as dealt make one group, 8 + 10 + 10 + 10 = 38, with 1 + 4 + 2 + 5 + 3 + 6 = 21 in
// the other suits: 59. 10S JS QS is a run only once it is a group of its own; nothing else
// melds, so the least is 59 - 30 = 29.
TEST_F(ArrangeTest, ARunInsideALargerGroupBecomesAMeldOfItsOwn) {
    Deal("AC 4C 2D 5D 3H 6H 8S 10S JS QS");
    ASSERT_EQ(Layout(), "[AC 4C] [2D 5D] [3H 6H] [8S 10S JS QS]");
    EXPECT_EQ(user().points, 59);
    EXPECT_EQ(user().groupedCards.back()->meld, Meld::DeadWood);
    StartTurn();
    Frames(1);
    PressArrange();
    EXPECT_EQ(Layout(), "[10S JS QS] [AC 4C 2D 5D 3H 6H 8S]");
    EXPECT_EQ(user().points, 29);
    EXPECT_EQ(user().pointsText->text, "29");
    ASSERT_EQ(user().groupedCards.size(), 2u);
    CardGroup& run = *user().groupedCards[0];
    CardGroup& rest = *user().groupedCards[1];
    EXPECT_EQ(run.meld, Meld::Run);
    EXPECT_TRUE(run.stripe->color == MeldStripeColour(Meld::Run));
    EXPECT_EQ(run.points, 30); // a group counts its cards, meld or not
    EXPECT_EQ(rest.meld, Meld::DeadWood);
    EXPECT_TRUE(rest.stripe->color == engine::Color::White());
    EXPECT_EQ(rest.points, 29);
}

TEST_F(ArrangeTest, OfferedOnTheTurnAndWhileDoneWaitsOnly) {
    Deal("3C 4C 5C 9D 9H KS 2S 7D 7H 10C");
    Dealer::instance->deck.cardValuesList = Cards("9S 2H");
    EXPECT_FALSE(Shown(user().arrangeButton)) << "the bot's turn";
    StartTurn();
    EXPECT_TRUE(Shown(user().arrangeButton)) << "before the draw";
    user().OnDrawFromStockPile();
    EXPECT_FALSE(Shown(user().arrangeButton)) << "the drawn card in flight";
    Frames(30);
    EXPECT_TRUE(Shown(user().arrangeButton)) << "the drawn card in hand";
    user().removeAllSelectedCards();
    CardOf("KS").selectCard();
    user().OnDiscardCard();
    EXPECT_FALSE(Shown(user().arrangeButton)) << "the discard in flight";
    Frames(30);
    EXPECT_TRUE(user().isPlayed);
    EXPECT_FALSE(Shown(user().arrangeButton)) << "the turn is over";
    BoardManager::currentTurn = 1;
    user().BotHasKnocked();
    EXPECT_TRUE(Shown(user().arrangeButton)) << "the bot declared";
    PressArrange();
    EXPECT_EQ(Layout(), "[3C 4C 5C] [9D 9H 9S] [10C 7D 7H 2S]"); // 10 + 7 + 7 + 2
    EXPECT_EQ(user().points, 26);
    EXPECT_TRUE(Shown(user().arrangeButton)) << "until Done";
    user().OnDone();
    EXPECT_FALSE(Shown(user().arrangeButton)) << "Done";
}

// After drawing 7H to "3H 4H 5H 9H 7C 7D KS 2S JD QD" (55, one run).
TEST_F(ArrangeTest, DiscardHintShowsTheDeadwoodTheRestWouldLeave) {
    struct Case {
        const char* selected;
        const char* hint; // "" for hidden
    };
    for (Case c : {
             Case{"7H", "Leaves 55"}, // the hand as it was: 7 + 7 + 10 + 10 + 9 + 2 + 10
             {"KS", "Leaves 31"},     // the run and 7C 7D 7H: 9H 2S JD QD
             {"3H", "Leaves 50"},     // the set only: 4H 5H 9H KS 2S JD QD
             {"9H", "Leaves 32"},     // the run and the set: KS 2S JD QD
             {"KS 9H", ""},           // two cards: no single discard
             {"", ""},                // none
         }) {
        Deal("3H 4H 5H 9H 7C 7D KS 2S JD QD 7H");
        HoldDrawnCard();
        for (auto& v : Cards(c.selected))
            CardOf(v.ToString()).selectCard();
        Frames(1);
        EXPECT_EQ(Shown(user().discardHint), *c.hint != '\0') << c.selected;
        if (*c.hint) {
            EXPECT_EQ(user().discardHintText->text, c.hint) << c.selected;
        }
        NewHand();
    }
}

TEST_F(ArrangeTest, DiscardHintOnlyAfterADrawAndUntilTheThrow) {
    Deal("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    Dealer::instance->deck.cardValuesList = Cards("7H");
    StartTurn();
    CardOf("KS").selectCard();
    EXPECT_FALSE(Shown(user().discardHint)) << "ten cards, before the draw";
    user().OnDrawFromStockPile();
    Frames(30);
    EXPECT_EQ(testing_support::Names(user().selectedCards), "7H"); // the drawn card is selected
    EXPECT_TRUE(Shown(user().discardHint));
    EXPECT_EQ(user().discardHintText->text, "Leaves 55");
    user().OnDiscardCard();
    EXPECT_FALSE(Shown(user().discardHint)) << "the card is on its way";
    Frames(30);
    EXPECT_FALSE(Shown(user().discardHint));
    ASSERT_EQ(Waste::instance->wastePile.size(), 1u);
    EXPECT_EQ(Waste::instance->wastePile.back().ToString(), "7H");
}

} // namespace

namespace {

struct Box {
    float left, bottom, right, top;
};
Box boxOf(const engine::Transform& t) {
    engine::Vec3 c[4];
    static_cast<const engine::RectTransform&>(t).GetWorldCorners(c); // bottom left first, top right third
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}
bool overlap(Box a, Box b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The widest hands the row lays out (eleven cards in ten or eleven groups, the spacing of
// User::SpacingFor), a card of the far end chosen so it and its group rise and every other
// group offers Add Here: neither the Arrange control nor the hint covers a card, an Add Here or
// another control of the seat.
TEST_F(ArrangeTest, ArrangeAndTheHintCoverNothingOfTheSeat) {
    struct Case {
        const char* groups; // separated by '|'
        const char* selected;
    };
    for (Case c : {Case{"AC|2D|3H|4S|5C|6D|7H|8S|9C|10D JD", "AC"},
                   {"AC|2D|3H|4S|5C|6D|7H|8S|9C|10D|JD", "JD"},
                   {"AC|2D|3H|4S|5C|6D|7H|8S|9C|10D|JD", "AC"},
                   {"AC 2D|3H|4S|5C|6D|7H|8S|9C|10D|JD", "JD"}}) {
        std::string all = c.groups;
        std::replace(all.begin(), all.end(), '|', ' ');
        Deal(all, false);
        std::string rest = c.groups;
        for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1))
            Group(rest.substr(0, bar));
        Group(rest);
        OfferArrange();
        CardOf(c.selected).selectCard();
        Frames(1);
        ASSERT_TRUE(Shown(user().arrangeButton)) << c.groups;
        ASSERT_TRUE(Shown(user().discardHint)) << c.groups;
        std::vector<std::pair<std::string, Box>> others;
        for (auto& card : user().cardsObj)
            others.emplace_back(card->CV.ToString(), boxOf(card->cardImage->transform()));
        for (auto& g : user().groupedCards)
            if (Shown(g->addHereButton))
                others.emplace_back("Add Here of " + testing_support::Names(g->group),
                                    boxOf(g->addHereButton->transform()));
        User& u = user();
        for (engine::GameObject* control :
             {u.GroupCardButton, u.discardCardButton, u.PassButton, u.KnockButton, u.GinButton,
              u.BigGinButton, u.doneButton, u.turnStatus})
            others.emplace_back(control->name(), boxOf(control->transform()));
        others.emplace_back("the counts",
                            boxOf(u.pointsText->transform().parent()->gameObject().transform()));
        for (engine::GameObject* mine : {u.arrangeButton, u.discardHint})
            for (auto& [name, box] : others)
                EXPECT_FALSE(overlap(boxOf(mine->transform()), box))
                    << mine->name() << " covers " << name << " in " << c.groups;
        NewHand();
    }
}

} // namespace
