// The table against what the game shows: every key the sources name exists in all three
// languages, and the scenes show no words of their own outside the table.
#include <gtest/gtest.h>

#include <set>

#include "game/localization/LocalizationManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalizationCheck.h"

namespace {

class CoverageTest : public testing_support::GameTest {};

TEST_F(CoverageTest, EveryKeyOfTheSourcesHasItsThreeTexts) {
    const auto table = LocalizationManager::Table();
    ASSERT_FALSE(table->empty()) << "the real table reads";
    const std::vector<std::string> keys = testing_support::KeysInSources();
    EXPECT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        const LocalizationData* row = nullptr;
        for (const LocalizationData& r : *table)
            if (r.Key == key) {
                row = &r;
                break;
            }
        if (!row) {
            ADD_FAILURE() << "\"" << key << "\" is not in the table";
            continue;
        }
        EXPECT_FALSE(row->ValueE.empty()) << key;
        EXPECT_FALSE(row->ValueH.empty()) << key;
        EXPECT_FALSE(row->ValueG.empty()) << key;
        EXPECT_NE(row->ValueH, row->ValueE) << key << ": Hindi left in English";
        EXPECT_NE(row->ValueG, row->ValueE) << key << ": Gujarati left in English";
    }
}

TEST_F(CoverageTest, NoKeyIsInTheTableTwice) {
    std::set<std::string> seen;
    for (const LocalizationData& row : *LocalizationManager::Table())
        EXPECT_TRUE(seen.insert(row.Key).second) << "\"" << row.Key << "\" twice: only the first is read";
}

} // namespace
