// The bot's open play told apart from what the table shows, frame by frame.
#include <gtest/gtest.h>

#include "game/hints/HintHistory.h"
#include "tests/game/human/HandFixture.h"

using hints::HintHistory;
using hints::TableView;
using testing_support::Cards;

namespace {

// Feeds a history one view of the table per frame and checks what it concludes about the bot: the
// cards it took from the pile, those it refused or threw, those it must still hold, and its draws
// from the stock. Each story is a short run of frames, and the conclusions come from the changes
// between them and whose turn it is. This helper joins cards with spaces so that results compare
// with plain text, order included.
std::string text(const std::vector<CardValue>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}

// One frame of the table: whose turn, the pile, the stock's counter, the human's hand.
struct Frame {
    bool botsTurn;
    // The last card is the top one: with "5C QH" the bot can take or refuse only the QH.
    const char* pile;
    int stock;
    // Needed to tell whose throw lands: the AH leaves the human's hand before it reaches the pile,
    // by then in the bot's turn, and must not count as the bot's.
    const char* hand;
    bool botPassed = false;
};

struct Story {
    const char* name;
    std::vector<Frame> frames;
    const char* took;
    const char* passed;
    const char* holds;
    int stockDraws;
};

const char* kHand = "2C 3C 4C 5D 6D 7D 9H 10H JS QS";

TEST(HintHistory, TellsTheBotsOpenPlayFromTheTable) {
    const Story stories[] = {
        {"the bot takes the upcard, then throws another card",
         {{true, "KD", 31, kHand}, {true, "", 31, kHand}, {true, "3S", 31, kHand}},
         "KD",
         "3S",
         "KD",
         0},
        {"the bot throws back what it took",
         {{true, "KD", 31, kHand},
          {true, "", 31, kHand},
          {true, "3S", 31, kHand},
          {false, "3S", 31, kHand},
          {true, "3S", 31, kHand},
          {true, "", 31, kHand},
          {true, "KD", 31, kHand}},
         "KD 3S",
         "KD",
         "3S",
         0},
        {"a draw from the stock lets the top card lie",
         {{true, "5C QH", 30, kHand}, {true, "5C QH", 29, kHand}, {true, "5C QH 8S", 29, kHand}},
         "",
         "QH 8S",
         "",
         1},
        {"a pass on the opening turn",
         {{true, "KD", 31, kHand}, {true, "KD", 31, kHand, true}, {false, "KD", 31, kHand, true}},
         "",
         "KD",
         "",
         0},
        {"the human's throw lands after the turn has passed on",
         {{false, "KD", 31, kHand},
          {false, "KD", 30, "2C 3C 4C 5D 6D 7D 9H 10H JS QS AH"},
          {false, "KD", 30, "2C 3C 4C 5D 6D 7D 9H 10H JS QS"},
          {true, "KD AH", 30, "2C 3C 4C 5D 6D 7D 9H 10H JS QS"}},
         "",
         "",
         "",
         0},
        {"the human takes from the pile",
         {{false, "KD 4H", 31, kHand},
          {false, "KD", 31, kHand},
          {false, "KD", 31, "2C 3C 4C 5D 6D 7D 9H 10H JS QS 4H"}},
         "",
         "",
         "",
         0},
        {"the stock refilled from the pile, and a new upcard turned",
         {{false, "KD 4H 9S", 0, kHand}, {false, "", 3, kHand}, {false, "AS", 2, kHand}},
         "",
         "",
         "",
         0},
        {"the deal: cards leave the stock, the upcard is the dealer's",
         {{false, "", 52, ""}, {false, "", 40, "2C 3C"}, {false, "", 32, kHand}, {false, "KD", 31, kHand}},
         "",
         "",
         "",
         0},
    };
    // Every story gets a fresh history, since one keeps its findings from frame to frame.
    for (const Story& s : stories) {
        SCOPED_TRACE(s.name);
        HintHistory history;
        for (const Frame& f : s.frames)
            history.Observe(TableView{f.botsTurn, f.botPassed, Cards(f.pile), f.stock, Cards(f.hand)});
        // Cards stay in this list even after the bot throws them back, as the KD does in the
        // second story.
        EXPECT_EQ(text(history.took()), s.took);
        // Taking a card up again removes it here: the 3S, thrown and later retaken, is gone from
        // the second story's list.
        EXPECT_EQ(text(history.passed()), s.passed);
        EXPECT_EQ(text(history.holds()), s.holds);
        // A smaller stock counts only in the bot's turn: 30 to 29 there gives 1, while the deal
        // and the human's own draw give 0.
        EXPECT_EQ(history.stockDraws(), s.stockDraws);
    }
}

} // namespace
