// Provably fair deals: the seed's stream, draws and deck against values worked out apart from
// the code (Python's hashlib, as tests/tools/fair_deal_model.py does), the round seeds, the
// fingerprint on the table before the first card moves, and every dealt card of autoplay
// rounds given again by the seed in their report.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <stdexcept>

#include "app/Verify.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/autoplay/Autoplay.h"
#include "game/profile/Constants.h"
#include "game/profile/UserProfileManager.h"
#include "game/rules/Rules.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/FairDeal.h"
#include "game/table/Waste.h"
#include "tests/support/GameFixture.h"
#include "tools/ReportCheck.h"

namespace {

using engine::OrderedJson;
using fair_deal::Seed;
using Mode = Enums::GameMode;

Seed seedOf(const char* text) {
    auto seed = fair_deal::ParseSeed(text);
    EXPECT_TRUE(seed) << text;
    return seed.value_or(Seed{});
}

std::string names(const std::vector<CardValue>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}

// The values below were computed with Python's hashlib (python3, sha256 of the bytes as the
// header describes), not with this code.
const char* const kSeed = "00112233445566778899aabbccddeeff";

TEST(FairDeal, TheSeedsStreamAndDeckAreThoseWorkedOutInPython) {
    Seed seed = seedOf(kSeed);
    EXPECT_EQ(fair_deal::Fingerprint(seed),
              "a8faed6abbf35c12a4b26e40f6feb19d736d90045c83b9f9a31f638d323e6811");
    EXPECT_EQ(fair_deal::ShortFingerprint(seed), "a8faed6abbf3");
    // Eight words from block 0, then block 1 begins.
    const uint32_t words[] = {0x532864bd, 0x1d794dc0, 0x93c60f35, 0x12231f8c, 0xce141188,
                              0x50738e29, 0xbf808977, 0x40b679ef, 0xf4144b0d, 0xbdff25c1};
    fair_deal::Stream stream(seed);
    for (uint32_t w : words)
        EXPECT_EQ(stream.NextWord(), w);
    // The first draw of the shuffle is in [0, 51): 0x532864bd = 1395156157, and 1395156157 % 51 = 4.
    EXPECT_EQ(fair_deal::Stream(seed).Below(51), 4);
    EXPECT_EQ(names(fair_deal::DeckOf(seed)),
              "2S JD KD AC 7H 3C JH 6D 8D 3S 10S 7S 4H JC 4C 9S AD 6H KS 5D 4S 2H QH 9D 8H KH 3H 10C 4D 7C "
              "10D 2C AS 9H 2D 3D 8S 8C 5H AH 9C QS QC KC JS 10H 6C 5S 6S 7D QD 5C");
    // The deal reads the deck one card at a time, seat after seat.
    fair_deal::Deal deal = fair_deal::DealOf(seed);
    EXPECT_EQ(names(deal.first), "2S KD 7H JH 8D 10S 4H 4C AD KS");
    EXPECT_EQ(names(deal.second), "JD AC 3C 6D 3S 7S JC 9S 6H 5D");
    EXPECT_EQ(deal.upcard.ToString(), "4S");
    EXPECT_EQ(deal.stock.size(), 31u);
    EXPECT_EQ(deal.stock.front().ToString(), "2H");
    EXPECT_EQ(deal.stock.back().ToString(), "5C");
}

// floor(2^32 / n) * n is 4294967295 for n = 3 and 51, 4294967248 for 52 and 2^32 for 1: the
// words at or above it are thrown away and the next one is taken.
TEST(FairDeal, ADrawRejectsTheWordsThatWouldFavourLowAnswers) {
    struct Case {
        int n;
        std::vector<uint32_t> words;
        int answer;
        size_t used;
    };
    for (const Case& c : {Case{3, {0xFFFFFFFF, 7}, 1, 2},
                          {3, {0xFFFFFFFE, 7}, 2, 1}, // 4294967294 = 3 * 1431655764 + 2
                          {51, {0xFFFFFFFF, 0xFFFFFFFF, 100}, 49, 3},
                          {52, {4294967248u, 4294967247u}, 51, 2},
                          {1, {0xFFFFFFFF}, 0, 1},
                          {0, {}, 0, 0},
                          {-5, {}, 0, 0}}) {
        std::deque<uint32_t> left(c.words.begin(), c.words.end());
        size_t used = 0;
        int got = fair_deal::DrawBelow(c.n, [&] {
            ++used;
            uint32_t w = left.empty() ? 0 : left.front();
            if (!left.empty()) left.pop_front();
            return w;
        });
        EXPECT_EQ(got, c.answer) << "n " << c.n;
        EXPECT_EQ(used, c.used) << "n " << c.n;
    }
}

TEST(FairDeal, OnlyThirtyTwoHexDigitsAreASeed) {
    struct Case {
        const char* text;
        bool seed;
    };
    for (Case c : {Case{kSeed, true},
                   {"00112233445566778899AABBCCDDEEFF", true},
                   {"0011223344556677 8899aabbccddeeff", false},
                   {"00112233445566778899aabbccddeef", false},
                   {"00112233445566778899aabbccddeeff0", false},
                   {"00112233445566778899aabbccddeefg", false},
                   {"0x112233445566778899aabbccddeeff", false},
                   {"", false}}) {
        EXPECT_EQ(fair_deal::ParseSeed(c.text).has_value(), c.seed) << c.text;
        EXPECT_EQ(velmora_app::VerifyReport(c.text).has_value(), c.seed) << c.text;
    }
    EXPECT_EQ(fair_deal::SeedText(seedOf("00112233445566778899AABBCCDDEEFF")), kSeed);
}

// Any one bit of the seed changes the fingerprint, and about half of its 256 bits with it.
TEST(FairDeal, OneBitOfTheSeedChangesTheFingerprint) {
    for (const char* text : {kSeed, "00000000000000000000000000000000", "c71699b3ebe55cffb0ea388e30acce14"}) {
        Seed seed = seedOf(text);
        fair_deal::Digest original = fair_deal::Sha256(seed.data(), seed.size());
        for (int bit = 0; bit < 128; ++bit) {
            Seed flipped = seed;
            flipped[size_t(bit / 8)] ^= uint8_t(1 << (bit % 8));
            fair_deal::Digest d = fair_deal::Sha256(flipped.data(), flipped.size());
            int differ = 0;
            for (size_t i = 0; i < d.size(); ++i)
                differ += std::popcount(unsigned(d[i] ^ original[i]));
            EXPECT_NE(fair_deal::Fingerprint(flipped), fair_deal::Fingerprint(seed))
                << text << " bit " << bit;
            EXPECT_NE(fair_deal::ShortFingerprint(flipped), fair_deal::ShortFingerprint(seed));
            EXPECT_GE(differ, 64) << text << " bit " << bit;
            EXPECT_LE(differ, 192) << text << " bit " << bit;
        }
    }
}

// Round r of a run with seed N: the first 16 bytes of SHA-256("velmora-deal" N ":" r), from
// Python; a run without a seed takes fresh seeds, each unlike the other.
TEST(FairDeal, RoundSeedsDeriveFromTheRunsSeedAndCountFromItsStart) {
    struct Case {
        uint64_t run, round;
        const char* seed;
    };
    for (Case c : {Case{3, 0, "c71699b3ebe55cffb0ea388e30acce14"},
                   {3, 1, "f7d0943a8c232da99560f74fc5251e2b"},
                   {7, 0, "0893218c35dc2b4c51fbbd3b2f1571c8"},
                   {UINT64_MAX, 2, "c826ea7aa50dccc1539983c017df2b1e"}})
        EXPECT_EQ(fair_deal::SeedText(fair_deal::DerivedSeed(c.run, c.round)), c.seed)
            << c.run << ":" << c.round;

    engine::Random::InitState(3);
    EXPECT_EQ(fair_deal::SeedText(fair_deal::NextRoundSeed()), "c71699b3ebe55cffb0ea388e30acce14");
    EXPECT_EQ(fair_deal::SeedText(fair_deal::NextRoundSeed()), "f7d0943a8c232da99560f74fc5251e2b");
    engine::Random::InitState(3); // seeded again: round 0 again
    EXPECT_EQ(fair_deal::SeedText(fair_deal::NextRoundSeed()), "c71699b3ebe55cffb0ea388e30acce14");

    engine::Random::Reset();
    EXPECT_FALSE(engine::Random::RunSeed());
    Seed a = fair_deal::NextRoundSeed(), b = fair_deal::NextRoundSeed();
    EXPECT_NE(a, b);
    for (uint64_t r = 0; r < 4; ++r)
        EXPECT_NE(a, fair_deal::DerivedSeed(3, r));
}

TEST(FairDeal, EverySeedsDeckIsACyclicShuffleOfTheFiftyTwo) {
    for (uint64_t r = 0; r < 40; ++r) {
        std::vector<CardValue> deck = fair_deal::DeckOf(fair_deal::DerivedSeed(11, r));
        ASSERT_EQ(deck.size(), 52u);
        std::set<std::pair<int, int>> seen;
        for (size_t i = 0; i < deck.size(); ++i) {
            seen.insert({deck[i].Suit, deck[i].Rank});
            EXPECT_NE(size_t((deck[i].Suit - 1) * 13 + deck[i].Rank - 1), i) << "round " << r << " " << i;
        }
        EXPECT_EQ(seen.size(), 52u);
    }
}

TEST(FairDeal, VerifySaysWhichSeatIsDealtFirstAndListsTheWholeDeal) {
    auto report = velmora_app::VerifyReport(kSeed);
    ASSERT_TRUE(report);
    for (const char* part :
         {"a8faed6abbf35c12a4b26e40f6feb19d736d90045c83b9f9a31f638d323e6811",
          "2S KD 7H JH 8D 10S 4H 4C AD KS", "JD AC 3C 6D 3S 7S JC 9S 6H 5D", "card 21)",
          "first to the seat after the dealer",
          "2H QH 9D 8H KH 3H 10C 4D 7C 10D 2C AS 9H 2D 3D 8S 8C 5H AH 9C QS QC KC JS 10H 6C "
          "5S 6S 7D QD 5C"})
        EXPECT_NE(report->find(part), std::string::npos) << part << " in\n" << *report;
}

class FairDealTable : public testing_support::GameTest {
protected:
    // A text of the table scene by its path below the canvas, shown or not.
    static engine::Text& TextAt(const std::string& path) {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
        engine::Text* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        if (!text) throw std::runtime_error("no text at " + path);
        return *text;
    }
};

// Seed 3's first round (its seed c71699b3ebe55cffb0ea388e30acce14, fingerprint bb80445f45d1...,
// both from Python): the fingerprint is up while every card is still in the deck, and the
// hands are what the seed deals. The bot's seat is dealt first at this table.
TEST_F(FairDealTable, TheFingerprintIsShownBeforeTheFirstCardMovesAndTheSeedDealsTheRound) {
    engine::Random::InitState(3);
    LoadTable();
    Dealer& dealer = *Dealer::instance;
    ASSERT_TRUE(dealer.fingerprintText);
    EXPECT_TRUE(dealer.fingerprintText->gameObject().activeInHierarchy());
    EXPECT_EQ(dealer.fingerprintText->text, "Deal fingerprint bb80445f45d1");
    EXPECT_EQ(BoardManager::dealSeed, "c71699b3ebe55cffb0ea388e30acce14");
    EXPECT_EQ(dealer.deck.cardValuesList.size(), 52u);
    EXPECT_TRUE(dealer.dealtCards.empty());
    for (int frame = 0; frame < 600 && dealer.dealtCards.size() < 21; ++frame) {
        Frames(1);
        EXPECT_EQ(dealer.fingerprintText->text, "Deal fingerprint bb80445f45d1") << "for the whole deal";
    }
    ASSERT_EQ(dealer.dealtCards.size(), 21u);
    // The verify view tells the fingerprint in full and keeps the seed back while the round is on.
    EXPECT_EQ(TextAt("FairDealPanel/Panel/Fingerprint").text,
              "bb80445f45d1e54f24a4eb78356728e6879835506578c45b5bebbafc5a5d5987");
    EXPECT_EQ(TextAt("FairDealPanel/Panel/SeedNote").text, "The seed is shown when the round ends.");
    EXPECT_EQ(TextAt("FairDealPanel/Panel/Seed").text, "");
    EXPECT_EQ(TextAt("FairDealPanel/Panel/CheckIt").text, "");
    std::vector<CardValue> first, second;
    for (size_t i = 0; i < 20; ++i)
        (i % 2 ? second : first).push_back(dealer.dealtCards[i]);
    EXPECT_EQ(names(first), "6H 7H 5S 2C 8S 4C AC 7D JS 9S");
    EXPECT_EQ(names(second), "6S 7C 10H 9D AS 6C KD 9C 3S 2H");
    EXPECT_EQ(dealer.dealtCards[20].ToString(), "QH");
    EXPECT_EQ(Waste::instance->wastePile.back().ToString(), "QH");
    EXPECT_EQ(dealer.deck.cardValuesList.front().ToString(), "10D");
}

// Once the score board is up the seed shows on it, and the verify view, opened from it, gives
// the seed and the command that checks it.
TEST_F(FairDealTable, AfterTheRoundTheBoardAndTheVerifyViewShowTheSeed) {
    engine::Random::InitState(3);
    UserProfileManager::WriteFirstLaunchValues();
    Autoplay::Options options;
    options.tables = 1;
    options.seed = 3;
    Autoplay play(options);
    PlayToTheEnd(play);
    ASSERT_EQ(play.rounds(), 1); // seed 3's table is one round: the board stays up at its end
    Frames(1);
    const std::string seed = "c71699b3ebe55cffb0ea388e30acce14";
    engine::Text& onBoard = TextAt("ScoreBoardPanel/DealSeed/Text");
    EXPECT_TRUE(onBoard.gameObject().activeInHierarchy());
    EXPECT_EQ(onBoard.text, "Deal seed " + seed);
    engine::Button* open = onBoard.transform().parent()->gameObject().GetComponent<engine::Button>();
    ASSERT_TRUE(open);
    open->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(TextAt("FairDealPanel/Panel/Seed").gameObject().activeInHierarchy());
    EXPECT_EQ(TextAt("FairDealPanel/Panel/SeedNote").text, "The seed it came from:");
    EXPECT_EQ(TextAt("FairDealPanel/Panel/Seed").text, seed);
    EXPECT_EQ(TextAt("FairDealPanel/Panel/CheckIt").text, "Check it: velmora verify " + seed);
    EXPECT_EQ(TextAt("FairDealPanel/Panel/Fingerprint").text,
              "bb80445f45d1e54f24a4eb78356728e6879835506578c45b5bebbafc5a5d5987");
}

// Autoplay tables of every mode from fixed seeds, 100 rounds or more: every round's report
// names its seed, and the seed deals again exactly the cards the report says each seat got,
// in the order they were dealt, and the upcard.
TEST_F(FairDealTable, AHundredAutoplayRoundsAreDealtAgainByTheSeedsInTheirReport) {
    int rounds = 0;
    std::set<std::string> seeds;
    for (auto [mode, seed] : {std::pair{Mode::Classic, 21}, {Mode::Straight, 22}, {Mode::Oklahoma, 23}}) {
        engine::Random::InitState(uint64_t(seed));
        UserProfileManager::WriteFirstLaunchValues();
        Autoplay::Options options;
        options.tables = 36; // a table to 10 points is mostly one round
        options.seed = uint64_t(seed);
        options.mode = mode;
        options.roundFrameLimit = 60 * 60 * 10;
        Autoplay play(options);
        PlayToTheEnd(play);
        ASSERT_FALSE(play.stuck());
        for (auto& line : play.notes())
            if (!line.starts_with("cycle: ")) ADD_FAILURE() << line;
        OrderedJson report = play.Report();
        report_check::Tally tally;
        report_check::CheckReport(report,
                                  {BoardManager::betPoints, BoardManager::betCoins, Constants::INIT_CHIPS},
                                  rules::ModeName(mode), tally);
        for (auto& fault : tally.faults)
            ADD_FAILURE() << fault;
        uint64_t index = 0;
        for (auto& table : report["tables"])
            for (auto& r : table["rounds"]) {
                ++rounds;
                std::string text = r["dealSeed"].get<std::string>();
                SCOPED_TRACE(std::string(rules::ModeName(mode)) + " round seed " + text);
                EXPECT_TRUE(seeds.insert(text).second) << "a seed dealt twice";
                // The run's rounds in order, each seed from the run's seed and its count.
                EXPECT_EQ(text, fair_deal::SeedText(fair_deal::DerivedSeed(uint64_t(seed), index++)));
                auto parsed = fair_deal::ParseSeed(text);
                ASSERT_TRUE(parsed);
                fair_deal::Deal deal = fair_deal::DealOf(*parsed);
                const OrderedJson& dealt = r["dealt"];
                bool userFirst = dealt["first"] == "user";
                auto list = [](const OrderedJson& j) {
                    std::string s;
                    for (auto& n : j)
                        s += (s.empty() ? "" : " ") + n.get<std::string>();
                    return s;
                };
                EXPECT_EQ(list(dealt["user"]), names(userFirst ? deal.first : deal.second));
                EXPECT_EQ(list(dealt["bot"]), names(userFirst ? deal.second : deal.first));
                EXPECT_EQ(dealt["upcard"], deal.upcard.ToString());
            }
    }
    EXPECT_GE(rounds, 100);
}

} // namespace
