// The analysis's short stack lists: past their stack room they move to the heap and keep
// every item in order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/players/bot/SmallList.h"

namespace {

using List = SmallList<int, 4>;

// Pushes numbers into a list with stack room for four and reads them back as one text, so that a
// single comparison checks both the items and their order. The first test goes through a table of
// pushes with at most one removal by value, on both sides of the four-item limit. The second reads
// a stretch from the middle and fills the list again after a clear.
std::string Text(const List& list) {
    std::string s;
    for (int i : list)
        s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
}

TEST(SmallListTest, KeepsItsItemsInOrderOnTheStackAndPastIt) {
    struct Case {
        const char* pushed;
        int removed; // 0: nothing removed
        const char* left;
    };
    for (Case c : {
             Case{"", 0, ""},
             {"1 2 3", 0, "1 2 3"},
             {"1 2 3 4", 0, "1 2 3 4"},
             {"1 2 3 4 5 6", 0, "1 2 3 4 5 6"},
             {"1 2 3", 2, "1 3"},
             {"1 2 3 4", 4, "1 2 3"},
             {"1 2 3 4 5 6", 1, "2 3 4 5 6"},
             {"1 2 3 4 5 6", 6, "1 2 3 4 5"},
             {"3 1 3", 3, "1 3"},           // the first one only
             {"1 2 3 4 5", 9, "1 2 3 4 5"}, // not there: nothing changes
         }) {
        List list;
        std::istringstream in(c.pushed);
        for (int i; in >> i;)
            list.push_back(i);
        if (c.removed) list.remove(c.removed);
        EXPECT_EQ(Text(list), c.left) << c.pushed << " without " << c.removed;
        EXPECT_EQ(list.size(), list.span().size()) << c.pushed;
        EXPECT_EQ(list.empty(), *c.left == '\0') << c.pushed;
    }
}

TEST(SmallListTest, StretchesAndAFreshStartReadTheRightItems) {
    List list;
    for (int i = 1; i <= 6; ++i)
        list.push_back(i * 10);
    // Start index and length, not start and end: of 10 to 60, index 2 and length 3 give 30, 40,
    // 50.
    auto middle = list.span(2, 3);
    ASSERT_EQ(middle.size(), 3u);
    EXPECT_EQ(middle[0], 30);
    EXPECT_EQ(middle[2], 50);
    list.clear();
    EXPECT_TRUE(list.empty());
    // The new items must count from index 0 again, with nothing left of the six.
    list.push_back(7);
    list.push_back(8);
    EXPECT_EQ(Text(list), "7 8") << "back on the stack after a clear";
    EXPECT_EQ(list[1], 8);
}

} // namespace
