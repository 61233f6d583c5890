/*
 * Checks that JSON text parses and writes back in the expected form, and that bad text gives
 * nullopt and invalid UTF-8 a replacement character instead of an exception.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformFixtures.h"

using namespace engine;
using platform_test::LogCapture;

TEST(JsonTest, ParsesAndWritesBack) {
    auto doc = ParseJson(R"({"name": "मीरा", "coins": 1500, "tags": [1, 2]})");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["name"], "मीरा");
    // Plain documents sort their members by key, so coins moves ahead of name.
    EXPECT_EQ(ToJson(*doc), R"({"coins":1500,"name":"मीरा","tags":[1,2]})");
    EXPECT_EQ(ToJson(Json{{"a", 1}}, true), "{\n  \"a\": 1\n}");
}

TEST(JsonTest, OrderedDocumentsKeepMemberOrder) {
    auto doc = ParseOrderedJson(R"({"zeta": 1, "alpha": 2})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(ToJson(*doc), R"({"zeta":1,"alpha":2})");
}

TEST(JsonTest, BadTextReadsAsNothingWithTheReason) {
    for (const char* text : {"", "{\"a\": }", "[1, 2", "{} trailing"}) {
        LogCapture log;
        EXPECT_EQ(ParseJson(text), std::nullopt) << text;
        EXPECT_EQ(ParseOrderedJson(text), std::nullopt) << text;
        // One line from each of the two parsers.
        ASSERT_EQ(log.lines().size(), 2u) << text;
        EXPECT_NE(log.lines()[0].find("parse error"), std::string::npos) << log.lines()[0];
    }
}

TEST(JsonTest, InvalidUtf8IsReplacedNotThrown) {
    // The literal is split because the hex escape would otherwise take the following b as another
    // digit.
    EXPECT_EQ(ToJson(Json("a\xff"
                          "b")),
              "\"a\xEF\xBF\xBD"
              "b\"");
}
