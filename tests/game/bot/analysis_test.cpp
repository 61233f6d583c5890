// The bot's hand analysis on dealt and drawn hands: its groups, what it wants from the
// pile, and what it throws.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/core/Random.h"
#include "game/players/bot/BotHelper.h"
#include "tests/game/bot/BotFixture.h"

namespace {

using testing_support::Describe;

class BotAnalysisTest : public testing_support::BotTest {
protected:
    // `groups` lists hand-made groups, "6C 6D | *3H 4H 5H": a star puts one in front, as the
    // selection does; without groups the hand is dealt and analysed.
    void Prepare(const std::string& hand, const std::string& groups) {
        if (groups.empty()) return Deal(hand);
        Hold(hand);
        std::istringstream in(groups);
        for (std::string g; std::getline(in, g, '|');) {
            bool front = g.find('*') != std::string::npos;
            std::erase(g, '*');
            if (!front) {
                Group(g);
                continue;
            }
            bot().clearSelectedCards();
            for (auto& c : testing_support::Hand(g))
                bot().addSelectedCards(CardOf(c.ToString()));
            bot().createGroup();
        }
        for (BotCardGroup* g : bot().GroupsInDisplayOrder())
            g->FindMissingCards();
    }
};

TEST_F(BotAnalysisTest, DealtHandsAreGroupedCountedAndGiveTheirDiscard) {
    struct Case {
        const char *hand, *groups;
        int deadwood;
        const char *candidates, *discard;
        int pass;
    };
    for (Case c : {
             Case{"3H 4H 5H 9H 7C 7D KS 2S JD QD",
                  "[9H] DeadWood throws 9H / [3H 4H 5H] Run seq wants 2H 6H / [JD QD] DeadWood seq wants 10D "
                  "KD / "
                  "[2S KS] DeadWood throws 2S KS / [7C 7D] DeadWood set wants 7H 7S",
                  55, "9H 2S KS", "KS", 2},
             // The run is split off from the 9H two ranks above it.
             {"5H 6H 7H 9H 2C 3C 4C 8S 8D KC",
              "[9H] DeadWood throws 9H / [KC] DeadWood throws KC / [5H 6H 7H] Run seq wants 4H 8H / "
              "[2C 3C 4C] Run seq wants AC 5C / [8D 8S] DeadWood set wants 8C 8H",
              35, "KC 9H", "KC", 2},
             {"AH 2H 3H 4H 7C 7D 7S JS QS KS",
              "[AH 2H 3H 4H] Run seq wants 5H / [JS QS KS] Run seq wants 10S / [7C 7D 7S] Set set wants 7H",
              0, "", "", 7},
             // The suit regrouping breaks up the sevens; the lower pair of threes stays together.
             {"7H 7S 2H JH 3C 3D 9C KD 5S 10S",
              "[10S] DeadWood throws 10S / [5S 7S] DeadWood seq wants 6S / [9C] DeadWood throws 9C / "
              "[KD] DeadWood throws KD / [2H 7H JH] DeadWood throws 2H 7H JH / [3C 3D] DeadWood set wants 3H "
              "3S",
              66, "9C KD 2H 7H JH 10S", "10S", 2},
             {"8H 8C 9H 9S 2D 4D 6S QS KC JC",
              "[9H] DeadWood throws 9H / [2D 4D] DeadWood seq wants 3D / [JC KC] DeadWood seq wants QC / "
              "[6S 9S QS] DeadWood throws 6S 9S QS / [8C 8H] DeadWood set wants 8D 8S",
              76, "9H 6S 9S QS", "QS", 2},
             // No candidate of rank 10 or more: the highest suit goes, not the most points.
             {"3H 4H 5H 9H 7C 7D 2S JD QD 8C",
              "[2S] DeadWood throws 2S / [9H] DeadWood throws 9H / [3H 4H 5H] Run seq wants 2H 6H / "
              "[JD QD] DeadWood seq wants 10D KD / [8C] DeadWood throws 8C / [7C 7D] DeadWood set wants 7H "
              "7S",
              53, "8C 9H 2S", "2S", 3},
         }) {
        Deal(c.hand);
        BotView v = View();
        EXPECT_EQ(Describe(v), c.groups) << c.hand;
        EXPECT_EQ(v.deadwood, c.deadwood) << c.hand;
        EXPECT_EQ(testing_support::Text(v.discardCards), c.candidates) << c.hand;
        EXPECT_EQ(v.discard ? v.discard->ToString() : "", c.discard) << c.hand;
        EXPECT_EQ(v.discardPass, c.pass) << c.hand;
        EXPECT_TRUE(v.loose.empty()) << c.hand;
        EXPECT_TRUE(bot().isUpdatedCards);
        for (auto& card : bot().cardsObj)
            EXPECT_TRUE(card->isFaceUp) << c.hand;
    }
}

TEST_F(BotAnalysisTest, DisplayAndCreationOrdersDifferForTheSuitGroups) {
    // Each suit group goes in front: shown Spade to Club, made Club to Spade.
    Hold("9S 5H 8D 2C");
    bot().OnCardDealt();
    BotView v = View();
    EXPECT_EQ(v.Layout(), "[9S] [5H] [8D] [2C]");
    EXPECT_EQ(v.groupedCards, (std::vector<int>{3, 2, 1, 0}));
}

// The analysis remakes most groups from the cards they hold and reuses the groups it empties:
// run again on a hand it has just sorted, it finds the same groups in the same order, and once
// the frame is over the hand holds those groups and its loose cards, nothing emptied.
TEST_F(BotAnalysisTest, AnalysisRunAgainFindsTheSameGroupsAndLeavesNoEmptyOne) {
    struct Case {
        const char *hand, *drawn, *groups;
        int loose;
    };
    for (Case c : {
             Case{"3H 4H 5H 9H 7C 7D KS 2S JD QD", "",
                  "[9H] DeadWood throws 9H / [3H 4H 5H] Run seq wants 2H 6H / [JD QD] DeadWood seq wants 10D "
                  "KD / [2S KS] DeadWood throws 2S KS / [7C 7D] DeadWood set wants 7H 7S",
                  0},
             {"3H 4H 5H 9H 7C 7D KS 2S JD QD", "8S",
              "[9H] DeadWood throws 9H / [3H 4H 5H] Run seq wants 2H 6H / [JD QD] DeadWood seq wants 10D KD "
              "/ "
              "[2S 8S KS] DeadWood throws 2S 8S KS / [7C 7D] DeadWood set wants 7H 7S",
              0},
             {"3H 4H 5H 9H 7C 7D KS 2S JD QD", "6H",
              "[9H] DeadWood throws 9H / [3H 4H 5H 6H] Run seq wants 2H 7H / [JD QD] DeadWood seq wants 10D "
              "KD / [2S KS] DeadWood throws 2S KS / [7C 7D] DeadWood set wants 7H 7S",
              0},
             {"AH 2H 3H 4H 7C 7D 7S JS QS KS", "9D",
              "[AH 2H 3H 4H] Run seq wants 5H / [JS QS KS] Run seq wants 10S / [7C 7D 7S] Set set wants 7H",
              1},
         }) {
        Deal(c.hand);
        if (*c.drawn) Draw(c.drawn);
        Frames(1);
        bot().UpdateRequiredCards();
        EXPECT_EQ(Describe(View()), c.groups) << c.hand << " + " << c.drawn;
        Frames(1);
        bot().UpdateRequiredCards();
        Frames(1);
        BotView v = View();
        EXPECT_EQ(Describe(v), c.groups) << c.hand << " + " << c.drawn << ", a frame later";
        EXPECT_EQ(int(v.loose.size()), c.loose) << c.hand << " + " << c.drawn;
        int groups = 0, cards = 0;
        engine::Transform& hand = *bot().handCard;
        for (int i = 0; i < hand.childCount(); ++i)
            if (BotCardGroup* g = BotCardGroup::Of(hand.GetChild(i)->gameObject())) {
                ++groups;
                EXPECT_GT(g->GetCardsCount(), 0) << c.hand << " + " << c.drawn << ": an emptied group stayed";
            } else {
                ++cards;
            }
        EXPECT_EQ(groups, int(v.groups.size())) << c.hand << " + " << c.drawn;
        EXPECT_EQ(int(bot().groupedCards.size()), groups) << c.hand << " + " << c.drawn;
        EXPECT_EQ(cards, c.loose) << c.hand << " + " << c.drawn;
    }
}

TEST_F(BotAnalysisTest, UpcardIsWantedByTheFirstTestThatSaysYes) {
    struct Case {
        const char *hand, *upcard;
        int wanted;
    };
    for (Case c : {
             // Groups list 6H, 7S, 10D and 2H as missing.
             Case{"3H 4H 5H 9H 7C 7D KS 2S JD QD", "6H", 1},
             {"3H 4H 5H 9H 7C 7D KS 2S JD QD", "7S", 1},
             {"3H 4H 5H 9H 7C 7D KS 2S JD QD", "10D", 1},
             {"3H 4H 5H 9H 7C 7D KS 2S JD QD", "2H", 1},
             {"3H 4H 5H 9H 7C 7D KS 2S JD QD", "8H", 0},
             // 8H sits in the pair of eights, 9H alone: the sequence test finds them.
             {"8H 8C 9H 9S 2D 4D 6S QS KC JC", "7H", 2},
             {"8H 8C 9H 9S 2D 4D 6S QS KC JC", "10H", 2},
             // AH and 3H in different groups: nothing recognises A-2-3 from the 2.
             {"AH AC 3H 9H KH 5S 6S 7S 2D 8D", "2H", 0},
             // 7C and 7D in two groups that are no runs and list no 7S.
             {"2S 2H 7C 9C JC 7D 10D QD 4H KS", "7S", 3},
             // A card of a pure run does not count for a set.
             {"5C 6C 7C 7D 2H 9H KH 3S JS QS", "7S", 0},
         }) {
        Deal(c.hand);
        CardValue up = testing_support::Hand(c.upcard).at(0);
        EXPECT_EQ(BotHelper::UpcardTest(up, bot().groupedCards, bot().cardsObj), c.wanted)
            << c.hand << " + " << c.upcard;
    }
}

TEST_F(BotAnalysisTest, DrawnCardFindsItsPlace) {
    struct Case {
        const char *hand, *groups, *drawn, *layout, *logged;
    };
    for (Case c : {
             Case{"3H 4H 5H 9H 7C 7D KS 2S JD QD", "", "6H", "[9H] [3H 4H 5H 6H] [JD QD] [2S KS] [7C 7D]",
                  ""},
             {"3H 4H 5H 9H 7C 7D KS 2S JD QD", "", "7S", "[9H] [3H 4H 5H] [7C 7D 7S] [JD QD] [2S KS]", ""},
             // No group lists 7H, so the drawn card builds its own run with 8H and 9H.
             {"8H 8C 9H 9S 2D 4D 6S QS KC JC", "", "7H", "[8C] [7H 8H 9H] [2D 4D] [JC KC] [6S 9S QS]",
              "Pure Sequence Created"},
             // Fits nothing: the threes are regrouped and the drawn card stays loose.
             {"3C 3D 6H 7H 8H JS QS KS 9D 2C", "", "KH", "[JS QS KS] [6H 7H 8H] [2C] [9D] [3C 3D] + KH",
              "Set Created"},
             {"AH 2H 3H 4H 7C 7D 7S JS QS KS", "", "9D", "[AH 2H 3H 4H] [JS QS KS] [7C 7D 7S] + 9D", ""},
             // Both groups want 6H: the one made first takes it, although shown second.
             {"3H 4H 5H 6C 6D", "6C 6D | *3H 4H 5H", "6H", "[3H 4H 5H] [6C 6D 6H]", ""},
             // 8H and 9H in their own group want 7H; it simply joins them.
             {"8H 9H 8C", "8H 9H | 8C", "7H", "[7H 8H 9H] [8C]", ""},
         }) {
        Prepare(c.hand, c.groups);
        log.clear();
        Draw(c.drawn);
        EXPECT_EQ(Layout(), c.layout) << c.hand << " + " << c.drawn;
        EXPECT_TRUE(Logged("Try To Fit Card In Groups"));
        for (const char* line : {"Pure Sequence Created", "Set Created"})
            EXPECT_EQ(Logged(line), std::string(c.logged) == line)
                << c.hand << " + " << c.drawn << ": " << line;
        EXPECT_EQ(int(bot().cardsObj.size()), int(testing_support::Hand(c.hand).size()) + 1);
    }
}

TEST_F(BotAnalysisTest, DrawnCardStaysSelectedUnlessAGroupWantedIt) {
    Deal("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    Draw("8S");
    ASSERT_EQ(bot().selectedCards.size(), 1u);
    EXPECT_EQ(bot().selectedCards[0]->CV.ToString(), "8S");
    Draw("6H"); // listed as missing: the selection is cleared
    EXPECT_TRUE(bot().selectedCards.empty());
}

TEST_F(BotAnalysisTest, ASecondCardOfAValueIsSetApartAndThrownFirst) {
    // Two decks: the drawn 9H is the hand's second.
    Deal("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    Draw("9H");
    EXPECT_TRUE(Logged("You can Discard this Card"));
    BotView v = View();
    ASSERT_TRUE(v.discard);
    EXPECT_EQ(v.discard->ToString(), "9H");
    EXPECT_EQ(v.discardPass, 1);
    EXPECT_EQ(bot().GetDiscadableCard(), bot().cardsObj[3].get()) << "the dealt one, first in hand order";
}

TEST_F(BotAnalysisTest, DiscardFallsThroughThePassesInOrder) {
    struct Case {
        const char *hand, *drawn, *thrown;
        int pass;
        const char* logged;
    };
    for (Case c : {
             Case{"3H 4H 5H 9H 7C 7D KS 2S JD QD", "", "KS", 2, ""},
             {"3H 4H 5H 9H 7C 7D 2S JD QD 8C", "", "2S", 3, ""},
             {"8H 8C 9H 9S 2D 4D 6S QS KC JC", "", "QS", 2, ""},
             // No candidates: the loose card.
             {"AH 2H 3H 4H 7C 7D 7S JS QS KS", "9D", "9D", 4, "Discarding Un Melded Card From Object"},
             // No candidates and nothing loose: the pair goes, first in hand order.
             {"AH 2H 3H 4H 5H JS QS KS 7D 7C", "", "7D", 5, "Discarding Card From Possible Set "},
             {"AH 2H 3H 4H 5H JS QS KS 7C 8C", "", "7C", 6, "Discarding Card From Possible Sequence"},
         }) {
        Deal(c.hand);
        if (*c.drawn) Draw(c.drawn);
        BotView v = View();
        ASSERT_TRUE(v.discard) << c.hand;
        EXPECT_EQ(v.discard->ToString(), c.thrown) << c.hand;
        EXPECT_EQ(v.discardPass, c.pass) << c.hand;
        log.clear();
        Card* chosen = bot().GetDiscadableCard();
        ASSERT_TRUE(chosen) << c.hand;
        EXPECT_EQ(chosen->CV.ToString(), c.thrown) << c.hand;
        EXPECT_TRUE(!*c.logged || Logged(c.logged)) << c.hand;
    }
}

TEST_F(BotAnalysisTest, EveryCardMeldedLeavesOnlyTheRandomPick) {
    Deal("AH 2H 3H 4H 7C 7D 7S JS QS KS");
    std::vector<std::string> picks;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        engine::Random::InitState(seed);
        Card* pick = bot().GetDiscadableCard();
        ASSERT_TRUE(pick);
        picks.push_back(pick->CV.ToString());
    }
    EXPECT_TRUE(Logged("Discarding Random Card From Object"));
    EXPECT_GT(std::set<std::string>(picks.begin(), picks.end()).size(), 1u)
        << "drawn from the engine's generator";
    EXPECT_EQ(View().discardPass, 7);
    EXPECT_FALSE(View().discard) << "a quiet look draws nothing";
}

TEST_F(BotAnalysisTest, ClaimsThatKeepMovingCardsStopAfterTheFifthPass) {
    // 4H 6H wants 5H, 5H 7H wants 6H: each pass swaps the two cards back and forth.
    Hold("4H 5H 6H 7H");
    Group("4H 6H");
    Group("5H 7H");
    for (BotCardGroup* g : bot().GroupsInDisplayOrder())
        g->FindMissingCards();
    log.clear();
    bot().CheckWithInGrpForRequiredCards(6);
    EXPECT_EQ(CountLogged("Checking With in Group"), 5);
    EXPECT_EQ(CountLogged("Force Stoping Recursive Call"), 1);
    EXPECT_EQ(CountLogged("Required This Card: "), 10);
    EXPECT_EQ(Layout(), "[4H 5H] [6H 7H]") << "five swaps leave them swapped";
}

TEST_F(BotAnalysisTest, ClaimsTakeCardsFromGroupsThatAreNoMeldsAndFromMeldsThatStayMelds) {
    struct Case {
        const char *groups, *layout;
    };
    for (Case c : {
             // A pair gives up its 7H to the run candidate.
             Case{"5H 6H | 7H 7C", "[5H 6H 7H] [7C]"},
             // A run of four gives up its end card and stays a run.
             {"10D 10S | 7C 8C 9C 10C", "[10C 10D 10S] [7C 8C 9C]"},
             // A run of three does not.
             {"9D 9S | 7C 8C 9C", "[9D 9S] [7C 8C 9C]"},
             // A run of four keeps a middle card, and the question leaves it last in the list.
             {"8D 8S | 7C 8C 9C 10C", "[8D 8S] [7C 9C 10C 8C]"},
         }) {
        std::string all;
        std::istringstream in(c.groups);
        for (std::string g; std::getline(in, g, '|');)
            all += g + " ";
        Prepare(all, c.groups);
        bot().CheckWithInGrpForRequiredCards(6);
        EXPECT_EQ(Layout(), c.layout) << c.groups;
    }
}

} // namespace
