// Who the human plays against: one opponent's face and name at each bot seat, drawn when a
// table begins and kept through its rounds, never the player's own avatars, drawn apart from the
// deals; the names that go with the faces, a names file that is broken, and the human's own
// picture at the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/art/FaceArt.h"
#include "game/data/Assets.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/RandomPlayerManager.h"
#include "tests/support/GameFixture.h"

namespace {

using Names = std::vector<std::string>;

// The names of assets/players.json, as a reader who knows them sorts them.
const std::set<std::string> kWomen = {
    "Ananya",    "Lakshmi", "Zoya",    "Kamala",  "Anita",     "Divya",  "Sunita",  "Fatima",
    "Riya",      "Nazia",   "Priya",   "Savita",  "Meenakshi", "Kavya",  "Pooja",   "Usha",
    "Aishwarya", "Rekha",   "Sneha",   "Parvati", "Geeta",     "Isha",   "Radha",   "Rukhsana",
    "Meera",     "Farah",   "Simran",  "Shanta",  "Shabana",   "Shreya", "Vidya",   "Mary",
    "Tanvi",     "Revathi", "Nandini", "Saroja",  "Deepa",     "Aditi",  "Lavanya", "Ameena"};
// Has no name in common with kWomen, and the two together hold the 80 names that go with pictures
// 4 to 83. A name changed in the names file has to be changed in one of these sets too.
const std::set<std::string> kMen = {
    "Aarav",   "Imran",  "Rohan",   "Ramesh", "Rajesh", "Kabir",  "Vikram",  "Venkatesh",
    "Karthik", "Sanjay", "Gurdeep", "Abdul",  "Joseph", "Arjun",  "Suresh",  "Sukhdev",
    "Rahul",   "Amit",   "Faisal",  "Mohan",  "Salman", "Ishaan", "Manoj",   "Gopal",
    "Vivaan",  "Aamir",  "Aditya",  "Harish", "Murali", "Ranjit", "Thomas",  "Prakash",
    "Nikhil",  "Deepak", "Dev",     "Kartar", "Anil",   "Zaid",   "Subhash", "Krishnan"};
// Sikh men's names, for the faces drawn with a turban.
const std::set<std::string> kSikhMen = {"Gurdeep", "Sukhdev", "Ranjit", "Kartar"};

// Gives an empty list when the names cannot be loaded, so callers check the size before they index
// into it.
Names ShippedNames() {
    auto names = RandomPlayerManager::LoadNames();
    return names ? *names : Names{};
}

// Loads whole tables and compares three things seat by seat: the picture numbers in
// RandomPlayerManager::dp, the names list, and what the Bot or User at the seat shows.
// BoardManager::round decides whether a load draws opponents: at 0 it draws, later rounds keep the
// earlier draw. The state is static and outlives a scene, so tests that go through several cases
// reset it, then set up players, files or preferences, clear the log and load the table, in that
// order.
class OpponentsTest : public testing_support::GameTest {
protected:
    // Counts bot seats from 0, so the default is the only bot of a two-player table. Needs a
    // loaded table, as neither pointer is checked.
    Bot& SeatedBot(int k = 0) { return *BoardManager::instance->BotAt(k); }
    User& Human() { return *User::instance; }
    // The table's next round: the scene loads again with the round counted.
    void NextRound() {
        // Counted before the load, because the table looks at the round while it starts: anything
        // but 0 keeps the opponents already drawn.
        BoardManager::round += 1;
        LoadTable();
    }
    void NextTable() {
        BoardManager::round = 0;
        LoadTable();
    }
    // A content folder of the test's own, with the real texts beside the names given.
    void WriteNames(const std::string& text) {
        // The folder has to exist before the stream can create a file in it. The stream is a
        // temporary, so the text is written out and the file closed by the end of the next
        // statement, before any table reads it.
        UseFolder(data.path());
        std::ofstream(data.path() / "players.json") << text;
    }
    // Copies the real localization file in, so that the names file is the only content that
    // differs. Overwriting is needed because the cases of one test use the same folder again.
    void UseFolder(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "localization.json",
                                   folder / "localization.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Assets::SetFolder(folder);
    }
    // Joins the names into the file's JSON form. Nothing is escaped, so a name must hold no quote
    // or backslash. An empty name is written as an empty text, which one of the cases below relies
    // on.
    static std::string NamesFile(const Names& names) {
        std::string text = "{\"names\": [";
        for (size_t i = 0; i < names.size(); ++i)
            text += (i ? ", \"" : "\"") + names[i] + "\"";
        return text + "]}";
    }
    // Runs until the human holds the ten dealt cards; false if that never comes.
    bool Dealt() {
        // Looks before each frame and gives up after 1200 of them, 20 seconds of game time at 60
        // fps, so a table that is stuck fails the test and does not hang it.
        for (int i = 0; i < 1200; ++i) {
            if (User::instance && User::instance->cardsObj.size() == 10) return true;
            Frames(1);
        }
        return false;
    }
};

TEST_F(OpponentsTest, EveryBotSeatShowsAnOpponentsFaceAndName) {
    const Names names = ShippedNames();
    // Stops the test here if the list is short, since picture numbers up to 83 index into it
    // below.
    ASSERT_EQ(names.size(), 84u);
    for (int players : {2, 3, 4}) {
        ResetGameStatics();
        log.clear();
        // Set after the reset and before the load, so that this table is built with the wanted
        // number of seats.
        Dealer::noOfPlayer = players;
        LoadTable();
        const int bots = players - 1;
        EXPECT_EQ(CountLogged("dp.Length : " + std::to_string(bots)), 1) << players << " players";
        ASSERT_EQ(RandomPlayerManager::dp.size(), size_t(bots));
        std::set<int> faces;
        for (int k = 0; k < bots; ++k) {
            const int dp = RandomPlayerManager::dp[size_t(k)];
            EXPECT_GE(dp, 4) << "never one of the player's own avatars";
            EXPECT_LT(dp, 84);
            faces.insert(dp);
            Bot& bot = SeatedBot(k);
            EXPECT_EQ(bot.playerName, names[size_t(dp)]);
            ASSERT_NE(bot.playerNameText, nullptr);
            EXPECT_EQ(bot.playerNameText->text, names[size_t(dp)]);
            // Sprites are compared as pointers, so a seat has to show the very sprite that UserDP
            // hands out for this number.
            ASSERT_NE(bot.playerImage, nullptr);
            EXPECT_EQ(bot.playerImage->sprite, UserDP::getSprite(dp)) << "the face of that name";
            EXPECT_TRUE(bot.playerImage->gameObject().activeInHierarchy());
        }
        EXPECT_EQ(faces.size(), size_t(bots)) << "no two seats alike";
        // botDp is one static shared by the bots, so after seating it holds the picture of the
        // last seat only.
        EXPECT_EQ(Bot::botDp, RandomPlayerManager::dp.back());
    }
}

TEST_F(OpponentsTest, TheOpponentStaysForTheTableAndUsuallyChangesAtTheNext) {
    LoadTable();
    const int first = RandomPlayerManager::dp.at(0);
    const std::string name = SeatedBot().playerName;
    for (int round = 1; round <= 3; ++round) {
        NextRound();
        // Compares the whole list, so a second entry added by a later round would fail here as
        // well as a changed face.
        EXPECT_EQ(RandomPlayerManager::dp, std::vector<int>{first}) << "round " << round + 1;
        EXPECT_EQ(SeatedBot().playerName, name) << "round " << round + 1;
        EXPECT_EQ(SeatedBot().playerImage->sprite, UserDP::getSprite(first));
    }
    EXPECT_EQ(CountLogged("dp.Length : 1"), 1) << "drawn once for the table's four rounds";
    // Each new table draws again: one of 80 faces, so the same one twice running is rare.
    int changes = 0, last = first;
    for (int table = 0; table < 8; ++table) {
        NextTable();
        const int dp = RandomPlayerManager::dp.at(0);
        EXPECT_GE(dp, 4);
        changes += dp != last;
        last = dp;
    }
    // Allows one repeat in eight tables. With 80 equally likely faces a repeat has a chance of 1
    // in 80 each time, and two or more in eight come to about 0.4%.
    EXPECT_GE(changes, 7);
    // One line for the first table and one for each of the eight after it; the log is not cleared
    // in between.
    EXPECT_EQ(CountLogged("dp.Length : 1"), 9);
}

TEST_F(OpponentsTest, TheDrawTakesNothingFromTheDealsGenerator) {
    LoadTable();
    RandomPlayerManager& manager = *RandomPlayerManager::instance;
    std::vector<Bot*> bots{&SeatedBot()};
    // Stands in for the deals: six numbers below 2^30, enough that two different generator states
    // would hardly give the same list by chance.
    auto nextDeals = [] {
        std::vector<int> v;
        for (int k = 0; k < 6; ++k)
            v.push_back(engine::Random::Range(0, 1 << 30));
        return v;
    };
    // A draw happens only at round 0; in a later round AssignPlayers would keep the old opponent
    // and the comparison would prove nothing.
    BoardManager::round = 0;
    engine::Random::InitState(11);
    const std::vector<int> alone = nextDeals();
    // Back to the same start, now with a draw ahead of the six numbers. Had the draw taken even
    // one value, the list would come out shifted against the first.
    engine::Random::InitState(11);
    manager.AssignPlayers(bots);
    const std::vector<int> drawnFirst = RandomPlayerManager::dp;
    EXPECT_EQ(nextDeals(), alone) << "the draw moved the deals' generator";
    // The same seed draws the same opponent, as a seeded autoplay must.
    engine::Random::InitState(11);
    manager.AssignPlayers(bots);
    EXPECT_EQ(RandomPlayerManager::dp, drawnFirst);
}

// Calls Draw directly, without a scene, since its result depends on its three arguments alone.
// Pictures 0 to 3 are the player's own, so the opponents number pictures - 4: 84 pictures leave
// 80, and 5 leave just number 4.
TEST(RandomPlayerManagerDraw, DrawsDifferentOpponentsAndCopesWithTooFew) {
    struct Case {
        int seats, pictures;
        std::vector<int> only; // the pictures the draw may give, each once while they last
    };
    std::vector<int> all;
    for (int k = 4; k < 84; ++k)
        all.push_back(k);
    const Case cases[] = {
        {1, 84, all}, {3, 84, all}, {0, 84, {}}, {1, 5, {4}}, {2, 6, {4, 5}},
    };
    for (const Case& c : cases)
        for (uint64_t seed : {1u, 2u, 99u}) {
            const std::vector<int> drawn = RandomPlayerManager::Draw(c.seats, c.pictures, seed);
            ASSERT_EQ(drawn.size(), size_t(c.seats));
            std::set<int> seen(drawn.begin(), drawn.end());
            // A set drops duplicates, so equal sizes mean that no picture was given twice. This
            // holds because no case in the table has more seats than opponents.
            EXPECT_EQ(seen.size(), drawn.size()) << c.seats << " of " << c.pictures;
            for (int d : drawn)
                EXPECT_TRUE(std::count(c.only.begin(), c.only.end(), d)) << d << " of " << c.pictures;
        }
    // More seats than opponents: the seats after the last start again from the first drawn.
    std::vector<int> two = RandomPlayerManager::Draw(2, 5, 7);
    EXPECT_EQ(two, (std::vector<int>{4, 4}));
    std::vector<int> three = RandomPlayerManager::Draw(3, 6, 7);
    // The first two seats use up both opponents in an order that depends on the seed, hence the
    // comparison as sets; the third then repeats the first.
    EXPECT_EQ(std::set<int>(three.begin(), three.begin() + 2), (std::set<int>{4, 5}));
    EXPECT_EQ(three[2], three[0]);
    // No opponents at all: every seat keeps its own picture.
    EXPECT_EQ(RandomPlayerManager::Draw(2, 4, 7), (std::vector<int>{0, 0}));
    EXPECT_EQ(RandomPlayerManager::Draw(1, 0, 7), (std::vector<int>{0}));
}

// Makes one draw for each seed from 0 to 7999, so seeds that lie side by side must spread over the
// faces too. The seeds are fixed, so the counts do not vary from run to run.
TEST(RandomPlayerManagerDraw, EveryOpponentIsEquallyLikely) {
    std::map<int, int> counts;
    const int draws = 8000;
    for (int seed = 0; seed < draws; ++seed)
        counts[RandomPlayerManager::Draw(1, 84, uint64_t(seed))[0]] += 1;
    // With 80 different keys, the lowest 4 and the highest 83, every opponent has come up and
    // nothing else has.
    ASSERT_EQ(counts.size(), 80u);
    EXPECT_EQ(counts.begin()->first, 4);
    EXPECT_EQ(counts.rbegin()->first, 83);
    // 100 each is expected; four standard deviations (about 10 each) either way.
    for (auto [face, n] : counts) {
        EXPECT_GT(n, 60) << face;
        EXPECT_LT(n, 140) << face;
    }
}

TEST(PlayerNames, TheNamesFileFollowsTheFaces) {
    const Names names = ShippedNames();
    ASSERT_EQ(names.size(), size_t(FaceArt::kFaces));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(names[size_t(i)], "-") << "the player's own avatars have no name";
    std::set<std::string> seen;
    for (int i = 4; i < FaceArt::kFaces; ++i) {
        const std::string& name = names[size_t(i)];
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        // The sum must be exactly 1: 0 is a name in neither list, 2 a name in both.
        EXPECT_EQ(kWomen.count(name) + kMen.count(name), 1u) << name << " at " << i;
        EXPECT_EQ(kWomen.count(name) == 1, FaceArt::IsWoman(i))
            << name << " goes with face " << i << ", drawn as a " << (FaceArt::IsWoman(i) ? "woman" : "man");
        // Comparing the two answers checks both directions: a turban needs one of these names, and
        // one of these names needs a turban.
        EXPECT_EQ(kSikhMen.count(name) == 1, FaceArt::Of(i).hair == FaceArt::Hair::Turban)
            << name << " at " << i;
    }
}

// Each case breaks the names file in one way and expects a single log line that says how. One bad
// entry rejects the whole list, so playerNames ends empty and the seat keeps its own label. Faces
// are drawn by picture number and do not depend on the names.
TEST_F(OpponentsTest, ABrokenNamesFileIsNamedAndTheBotsKeepTheirSeatsName) {
    Names shorter = ShippedNames();
    shorter.pop_back();
    Names withEmpty = ShippedNames();
    withEmpty[12] = "";
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"not JSON", "{\"names\": [", "players.json is not JSON"},
        {"not an object", "[\"-\", \"Asha\"]", "holds no list \"names\""},
        {"no list", "{\"name\": []}", "holds no list \"names\""},
        {"a name short", NamesFile(shorter), "lists 83 names for the 84 pictures"},
        {"an empty name", NamesFile(withEmpty), "has entry 12 that is not a name"},
    };
    for (const Case& c : cases) {
        ResetGameStatics();
        WriteNames(c.text);
        log.clear();
        LoadTable();
        EXPECT_TRUE(Logged(c.line)) << c.what;
        EXPECT_EQ(CountLogged("players.json"), 1) << c.what << ": one line";
        EXPECT_TRUE(RandomPlayerManager::playerNames.empty()) << c.what;
        EXPECT_EQ(SeatedBot().playerNameText->text, "Opponent") << c.what << ": the seat's own name";
        const int dp = RandomPlayerManager::dp.at(0);
        EXPECT_GE(dp, 4) << c.what;
        EXPECT_EQ(SeatedBot().playerImage->sprite, UserDP::getSprite(dp))
            << c.what << ": the face still shows";
        EXPECT_TRUE(Dealt()) << c.what << ": the table plays on";
        // Loads again without a reset or a cleared log, so a second report would raise the count
        // to 2.
        NextTable();
        EXPECT_EQ(CountLogged("players.json"), 1) << c.what << ": said once a run";
    }
    // An entry that is not a text.
    ResetGameStatics();
    // The full list is needed again here, after the last case's broken file, because entry 9 is
    // looked up in it.
    Names numbered = ShippedNames();
    std::string text = NamesFile(numbered);
    // The search text includes the quotes, so it matches a whole entry and not part of a longer
    // name, and the bare 9 put in its place is a JSON number. Entries count from 0, so the log
    // speaks of entry 9.
    const std::string ninth = "\"" + numbered[9] + "\"";
    text.replace(text.find(ninth), ninth.size(), "9");
    WriteNames(text);
    log.clear();
    LoadTable();
    EXPECT_TRUE(Logged("has entry 9 that is not a name"));
    // And a file that is not there at all.
    ResetGameStatics();
    // This folder gets the localization file alone; no names file is ever written to it.
    UseFolder(data.path() / "nowhere");
    log.clear();
    LoadTable();
    EXPECT_TRUE(Logged("players.json cannot be read"));
    EXPECT_EQ(SeatedBot().playerNameText->text, "Opponent");
}

TEST_F(OpponentsTest, UpdatePlayerShowsTheOpponentAndIgnoresZero) {
    LoadTable();
    Bot& bot = SeatedBot();
    bot.updatePlayer(10);
    EXPECT_EQ(Bot::botDp, 10);
    EXPECT_EQ(bot.playerNameText->text, ShippedNames()[10]);
    EXPECT_EQ(bot.playerImage->sprite, FaceArt::Face(10));
    // Neither the static number, the name nor the picture may change on 0, so the values set by 10
    // are checked once more.
    bot.updatePlayer(0);
    EXPECT_EQ(Bot::botDp, 10) << "0 is no opponent";
    EXPECT_EQ(bot.playerNameText->text, ShippedNames()[10]);
    EXPECT_EQ(bot.playerImage->sprite, FaceArt::Face(10));
}

// Stores a value under "DP" and checks which picture the human's seat shows. Numbers 0 to 3 are
// avatars. 4 stands for a photo and shows picture 0 without a log line, while 9 and -1 show
// picture 0 and are reported. A number stored as a text still counts.
TEST_F(OpponentsTest, TheHumansSeatShowsTheStoredNameAndAvatar) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int shown;
        bool said;
    };
    const Case cases[] = {
        {"nothing stored", [] {}, 0, false},
        {"avatar 2", [] { engine::PlayerPrefs::SetInt("DP", 2); }, 2, false},
        {"avatar 3", [] { engine::PlayerPrefs::SetInt("DP", 3); }, 3, false},
        {"avatar 1 as a text", [] { engine::PlayerPrefs::SetString("DP", "1"); }, 1, false},
        {"a photo of their own (not read yet)", [] { engine::PlayerPrefs::SetInt("DP", 4); }, 0, false},
        {"past the list", [] { engine::PlayerPrefs::SetInt("DP", 9); }, 0, true},
        {"below it", [] { engine::PlayerPrefs::SetInt("DP", -1); }, 0, true},
    };
    for (const Case& c : cases) {
        ResetGameStatics();
        // Cleared before each case stores its own value, so "nothing stored" really starts without
        // one.
        engine::PlayerPrefs::DeleteKey("DP");
        c.store();
        UserPrefs::UserName("Meera");
        log.clear();
        LoadTable();
        EXPECT_EQ(Human().userName->text, "Meera") << c.what;
        EXPECT_EQ(Human().playerImage->sprite, UserDP::getSprite(c.shown)) << c.what;
        EXPECT_EQ(Logged("which is no avatar"), c.said) << c.what;
    }
}

TEST_F(OpponentsTest, TheAvatarListHoldsEveryPictureAndAnswersOutsideItWithTheFirst) {
    EXPECT_EQ(UserDP::Count(), 84);
    const std::vector<engine::SpritePtr> list = UserDP::avatars();
    ASSERT_EQ(list.size(), 84u);
    for (int i = 0; i < 84; ++i)
        EXPECT_EQ(list[size_t(i)], UserDP::getSprite(i)) << i;
    // One below the first index, one past the last, and one far beyond: each gives picture 0 and a
    // log line with the number asked for.
    for (int outside : {-1, 84, 1000}) {
        log.clear();
        EXPECT_EQ(UserDP::getSprite(outside), list[0]) << outside;
        EXPECT_TRUE(Logged("picture " + std::to_string(outside) + " is not in the avatar list")) << outside;
    }
}

} // namespace
