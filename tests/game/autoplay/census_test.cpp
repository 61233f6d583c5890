// The card census on a dealt table: fine while the cards fly out of the deck, and each kind of lost
// or doubled card reported on the check after it happens, including changes that make, destroy or
// move no object, which the census cannot see in the hierarchy.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/autoplay/CardCensus.h"
#include "game/cards/Card.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/table/Waste.h"
#include "tests/support/GameFixture.h"

namespace {

class CensusTest : public testing_support::GameTest {
protected:
    CensusTest() {
        UserPrefs::Coins(1000000);
        dealt = Dealer::OnCardDealt.Subscribe([this] { ++deals; });
    }

    // A fresh table, checked by `census` on every frame of its deal; false when a check failed.
    bool DealTable(CardCensus& census) {
        int before = deals;
        LoadTable();
        bool fine = true;
        for (int i = 0; i < 1200 && deals == before; ++i) {
            Frames(1);
            std::string fault = census.Check();
            EXPECT_EQ(fault, "") << "frame " << i + 1 << " of the deal";
            fine = fine && fault.empty();
        }
        EXPECT_GT(deals, before) << "the deal ends";
        return fine && deals > before;
    }
    static User& user() { return *User::instance; }
    static Bot& bot() { return *BoardManager::instance->BotAt(0); }
    static Card& userCard(size_t i) { return *user().cardsObj.at(i); }
    static Card& botCard(size_t i) { return *bot().cardsObj.at(i); }

    engine::Subscription dealt;
    int deals = 0;
};

TEST_F(CensusTest, EveryCardOnceThroughADealAndWhileCardsAreTurnedOff) {
    CardCensus census;
    ASSERT_TRUE(DealTable(census));
    ASSERT_EQ(user().cardsObj.size(), 10u);
    ASSERT_EQ(bot().cardsObj.size(), 10u);
    // An inactive card is still on the table.
    userCard(3).gameObject().SetActive(false);
    EXPECT_EQ(census.Check(), "");
}

// Each fault is made on a freshly dealt table after a clean check, so a census that kept its last
// count too long would miss it.
TEST_F(CensusTest, EachLostOrDoubledCardIsReportedOnTheNextCheck) {
    struct Case {
        const char* fault;
        // Makes the fault and returns what the census says about it.
        std::function<std::string()> make;
    };
    const Case cases[] = {
        {"a value taken from the stock with no card made for it",
         [] {
             auto& stock = Dealer::instance->deck.cardValuesList;
             CardValue gone = stock.back();
             stock.pop_back();
             return gone.ToString() + " is missing";
         }},
        {"the upcard's value on the discard pile twice",
         [] {
             auto& pile = Waste::instance->wastePile;
             pile.push_back(pile.back());
             return pile.back().ToString() + " is on the table twice";
         }},
        {"a card of the human's hand given the value of the bot's first card, nothing moved",
         [] {
             userCard(0).CV = botCard(0).CV;
             // The values are counted stock, pile, the human's hand, then the bot's.
             return botCard(0).CV.ToString() + " is on the table twice";
         }},
        {"a card of the human's hand on its way out",
         [] {
             engine::Destroy(userCard(4).gameObject());
             return "a card of the human's hand is gone: " + userCard(4).CV.ToString();
         }},
        {"a card of the human's hand moved below another card",
         [] {
             userCard(2).transform().SetParent(&userCard(5).transform());
             return "a card of the human's hand is gone: " + userCard(2).CV.ToString();
         }},
        {"a card of the bot's hand also on the discard pile",
         [] {
             Waste::instance->wastePileObjects.emplace_back(&botCard(1).gameObject());
             return "one card object in two places: " + botCard(1).CV.ToString();
         }},
        {"the upcard's object, on its way out, listed on the pile twice",
         [] {
             auto& objects = Waste::instance->wastePileObjects;
             engine::GameObject& upcard = *objects.back();
             engine::Destroy(upcard);
             objects.emplace_back(&upcard);
             return "one card object in two places: " + upcard.GetComponent<Card>()->CV.ToString();
         }},
        {"a second card made for a value the human holds",
         [] {
             MoveObject::instance->SpawnCard(userCard(6).CV, &user().transform());
             // A card that is in no hand or pile is in flight, and counted after the hands.
             return userCard(6).CV.ToString() + " is on the table twice";
         }},
        {"a card made with no such value",
         [] {
             MoveObject::instance->SpawnCard(CardValue(5, 2), &user().transform());
             return std::string("a card with no such value: suit 5 rank 2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        CardCensus census;
        ASSERT_TRUE(DealTable(census));
        ASSERT_EQ(census.Check(), "");
        std::string expected = c.make();
        EXPECT_EQ(census.Check(), expected);
        EXPECT_EQ(census.Check(), expected) << "asked again, nothing changed";
    }
}

TEST_F(CensusTest, AFaultPutRightIsFineAgain) {
    CardCensus census;
    ASSERT_TRUE(DealTable(census));
    CardValue held = userCard(0).CV;
    userCard(0).CV = botCard(0).CV;
    EXPECT_EQ(census.Check(), botCard(0).CV.ToString() + " is on the table twice");
    userCard(0).CV = held;
    EXPECT_EQ(census.Check(), "");
}

} // namespace
