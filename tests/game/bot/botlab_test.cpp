// The bench behind velmora-botlab: text lines in, one JSON object out per line.
#include <gtest/gtest.h>

#include <sstream>

#include "game/table/Waste.h"
#include "tests/game/bot/BotFixture.h"

namespace {

// The answer to the dealt hand "3H 4H 5H 9H 7C 7D KS 2S JD QD".
const std::string kDealtAnswer =
    R"({"groups":[)"
    R"({"cards":["9H"],"meld":"DeadWood","canBeSeq":false,"canBeSet":false,"missingCards":[],"discardCard":["9H"]},)"
    R"({"cards":["3H","4H","5H"],"meld":"Run","canBeSeq":true,"canBeSet":false,"missingCards":["2H","6H"],"discardCard":[]},)"
    R"({"cards":["JD","QD"],"meld":"DeadWood","canBeSeq":true,"canBeSet":false,"missingCards":["10D","KD"],"discardCard":[]},)"
    R"({"cards":["2S","KS"],"meld":"DeadWood","canBeSeq":false,"canBeSet":false,"missingCards":[],"discardCard":["2S","KS"]},)"
    R"({"cards":["7C","7D"],"meld":"DeadWood","canBeSeq":false,"canBeSet":true,"missingCards":["7H","7S"],"discardCard":[]}],)"
    R"("groupedCards":[0,1,2,3,4],"discardCards":["9H","2S","KS"],"deadwood":55,"discard":{"card":"KS","pass":2}})";

class BotLabTest : public testing_support::BotTest {
protected:
    // Answers are compared as whole text, so the order of the keys counts as well as their values.
    std::string Answer(const std::string& line) { return engine::ToJson(lab.Handle(line)); }
};

// The deadwood of 55 is 9 for the 9H, 20 for JD QD, 12 for 2S KS and 14 for the two sevens; the
// run 3H 4H 5H adds nothing.
TEST_F(BotLabTest, DealtHandIsShownInTheFixedShape) {
    EXPECT_EQ(Answer("3H 4H 5H 9H 7C 7D KS 2S JD QD"), kDealtAnswer);
    // The cards arrive in the order written.
    std::string order;
    for (auto& c : bot().cardsObj)
        order += c->CV.ToString() + " ";
    EXPECT_EQ(order, "3H 4H 5H 9H 7C 7D KS 2S JD QD ");
}

TEST_F(BotLabTest, DrawDiscardAndUpcardAnswerAfterEachLine) {
    Answer("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    engine::OrderedJson drawn = lab.Handle("draw 8S");
    // The 8S completes no meld, so its 8 points join the 55.
    EXPECT_EQ(drawn["deadwood"], 63);
    EXPECT_EQ(engine::ToJson(drawn["log"]),
              R"(["Try To Fit Card In Groups","Set Created","<color=orange>Checking With in Group</color>",)"
              R"("Creating Group of Discard cards","Creating Group of Discard cards"])");
    engine::OrderedJson thrown = lab.Handle("discard");
    EXPECT_EQ(Waste::instance->wastePile.back().ToString(), "KS");
    EXPECT_EQ(bot().cardsObj.size(), 10u);
    // Throwing the KS takes 10 from 63. No candidate of rank 10 or more is left, so the next
    // choice falls to pass 3, which names the 8S.
    EXPECT_EQ(thrown["deadwood"], 53);
    EXPECT_EQ(engine::ToJson(thrown["discard"]), R"({"card":"8S","pass":3})");
    // The lines logged by the draw belong to its own answer and don't carry over to this one.
    EXPECT_FALSE(thrown.contains("log"));
    // The number is that of the test that said yes, or 0 for none. No group lists 8H as missing,
    // while the run 3H 4H 5H lists 6H.
    EXPECT_EQ(Answer("upcard 8H"), R"({"upcard":"8H","wanted":0})");
    EXPECT_EQ(Answer("upcard 6H"), R"({"upcard":"6H","wanted":1})");
    // A new hand starts a fresh table.
    Answer("AH 2H 3H 4H 7C 7D 7S JS QS KS");
    // The other ten cards are all melded, so the loose 9D is what pass 4 finds.
    EXPECT_EQ(engine::ToJson(lab.Handle("draw 9D")["discard"]), R"({"card":"9D","pass":4})");
}

TEST_F(BotLabTest, BadLinesAreAnsweredWithTheirReasonAndChangeNothing) {
    struct Case {
        const char *line, *error;
    };
    // This has to come before the first hand, as a draw is refused for this reason only while none
    // is dealt.
    EXPECT_EQ(Answer("draw 6H"), R"({"error":"no hand dealt yet"})");
    Answer("3H 4H 5H 9H 7C 7D KS 2S JD QD");
    // The first line also has too few cards, yet the unknown one is reported: cards are read
    // before they are counted. The line ending in a second 3H has ten cards, so only the repeat is
    // wrong with it.
    for (Case c : {Case{"3H 4H ZZ", "unknown card: ZZ"},
                   {"3H 4H 5H", "a hand is ten distinct cards, not 3"},
                   {"3H 4H 5H 9H 7C 7D KS 2S JD 3H", "card twice in the hand: 3H"},
                   {"draw 3H", "card already in the hand: 3H"},
                   {"draw 1X", "unknown card: 1X"},
                   {"upcard KS", "card already in the hand: KS"},
                   {"upcard", "upcard takes one card"},
                   {"discard 3H", "discard takes no card"}}) {
        engine::OrderedJson j = lab.Handle(c.line);
        // A line answered without an error reads as an empty string here and fails the comparison.
        EXPECT_EQ(j.value("error", ""), c.error) << c.line;
        // Ten cards after each line show that no refused hand, draw or discard changed the size of
        // the hand.
        EXPECT_EQ(bot().cardsObj.size(), 10u) << c.line;
    }
}

// The promise is one answer a line: a blank line is answered as empty, and a byte-order mark
// that an editor put at the start of the input is no part of the first card.
TEST_F(BotLabTest, EveryLineIsAnsweredBlankOnesAndOneAfterAByteOrderMarkToo) {
    const std::string hand = "3H 4H 5H 9H 7C 7D KS 2S JD QD";
    const std::string bom = "\xEF\xBB\xBF";
    const std::string empty = R"({"error":"empty line"})";
    const std::string held = R"({"error":"card already in the hand: 3H"})";
    // One lab serves the cases in turn, so each case that draws deals its own hand first. A
    // byte-order mark is dropped only at the start of the input: before a later "draw" it becomes
    // part of that word, which is then reported as an unknown card. Input with no bytes has no
    // lines and gets no answers.
    struct Case {
        std::string input;
        std::vector<std::string> answers;
    } cases[] = {
        {bom + hand + "\n", {kDealtAnswer}},
        {bom + "\n" + hand, {empty, kDealtAnswer}}, // the last line needs no line break
        {"   \n\t\n\r\n", {empty, empty, empty}},
        {"\n" + hand + "\r\n \ndraw 3H\n\n", {empty, kDealtAnswer, empty, held, empty}},
        {hand + "\n" + bom + "draw 3H\n", {kDealtAnswer, R"({"error":"unknown card: )" + bom + R"(draw"})"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        lab.AnswerAll(in, out);
        std::string expected;
        // Each answer ends in a line break, even where the last input line had none.
        for (const auto& answer : c.answers)
            expected += answer + "\n";
        EXPECT_EQ(out.str(), expected) << c.input;
    }
}

} // namespace
