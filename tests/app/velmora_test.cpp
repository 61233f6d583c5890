// The velmora program itself: pictures, window mode and the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "app/CommandLine.h"
#include "app/TitleScene.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/profile/UserPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::TempDir;

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int run(const std::string& args, const std::string& prefix = "") {
    std::string cmd = prefix + " '" VELMORA_BINARY "' " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Draws the picture `args` ask for twice, headless, and holds it to tests/golden/NAME;
// VELMORA_UPDATE_GOLDEN=1 (make golden) writes it there instead.
void ExpectGolden(const std::string& args, const std::string& name) {
    TempDir dir;
    auto shot = [&](const char* file) {
        auto out = dir.path() / file;
        auto data = dir.path() / (std::string(file) + ".data");
        EXPECT_EQ(run(args + " --headless --size 640x360 --data-dir '" + data.string() + "' --screenshot '" +
                      out.string() + "'"),
                  0);
        return slurp(out);
    };
    std::string first = shot("a.png"), second = shot("b.png");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "two runs drew different pictures";

    std::filesystem::path golden = std::filesystem::path(VELMORA_SOURCE_DIR "/tests/golden") / name;
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << first;
        GTEST_SKIP() << "golden picture refreshed: " << golden;
    }
    EXPECT_EQ(first, slurp(golden)) << "the picture no longer matches " << golden
                                    << "; if the change is meant, refresh it with make golden and look at it";
}

TEST(VelmoraProgram, GoldenTitlePictureIsTheSameOnEveryRun) {
    ExpectGolden("--title --frames 30 --seed 1", "title.png");
}

// Seed 3 deals the hand of the scripted turn (its fingerprint below the labels); by frame 420 every card has
// landed and the table waits for the human's first move, so nothing is moving.
TEST(VelmoraProgram, GoldenDealtTablePictureIsTheSameOnEveryRun) {
    ExpectGolden("--play classic --frames 420 --seed 3", "table.png");
}

// At frame 60 the boot chips are still flying and no card has left the deck, yet the deal's
// fingerprint (bb80445f45d1 for seed 3's first round) is on the table below its labels.
TEST(VelmoraProgram, GoldenFingerprintBeforeTheFirstCardMoves) {
    ExpectGolden("--play classic --frames 60 --seed 3", "fingerprint.png");
}

TEST(VelmoraProgram, WindowUnderXvfbDrawsARealPicture) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    auto out = dir.path() / "window.png";
    ASSERT_EQ(run("--title --frames 30 --data-dir '" + (dir.path() / "data").string() + "' --screenshot '" +
                      out.string() + "'",
                  // The display's GL driver and D-Bus keep allocations past exit; leak checks
                  // of the engine itself run in the headless tests.
                  "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24'"),
              0);
    auto picture = engine::ImageCodec::LoadPNG(out);
    ASSERT_TRUE(picture);
    std::set<uint32_t> colours(picture->pixels.begin(), picture->pixels.end());
    EXPECT_GT(colours.size(), 100u) << "the window's picture is nearly one flat colour";
}

// The script ends with expectations of the table: the ace on the pile, the king among the
// diamonds, so a run that goes wrong anywhere exits 1 and says where on stderr.
TEST(VelmoraProgram, ScriptedTurnInAWindowEndsAsItsMovesShould) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string cmd = "cd '" + dir.path().string() +
                      "' && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
                      "xvfb-run -a -s '-screen 0 1280x720x24' '" VELMORA_BINARY
                      "' --play classic --seed 3 --data-dir data --script '" +
                      VELMORA_SOURCE_DIR "/tests/scripts/turn.txt' >/dev/null 2>errors.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir.path() / "errors.txt");
    std::string before = slurp(dir.path() / "before.png"), after = slurp(dir.path() / "after.png");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_NE(before, after);
}

// The frame a player meets, driven through the window's pointer: loading, menu, its panels,
// the exit popup, a Classic table, its quit dialog and back to the menu. The script checks the
// scene at each step; every screen it passes through looks different.
TEST(VelmoraProgram, WalkThroughTheMenusInAWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string cmd =
        "cd '" + dir.path().string() + "' && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
        "xvfb-run -a -s '-screen 0 1280x720x24' '" VELMORA_BINARY "' --seed 3 --data-dir data --script '" +
        VELMORA_SOURCE_DIR "/tests/scripts/menu.txt' >/dev/null 2>errors.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir.path() / "errors.txt");
    std::set<std::string> shots;
    for (const char* name : {"loading", "interstitial", "language", "menu", "settings", "setup", "howto",
                             "exit", "table", "quit"}) {
        std::string shot = slurp(dir.path() / (std::string(name) + ".png"));
        EXPECT_FALSE(shot.empty()) << name;
        EXPECT_TRUE(shots.insert(shot).second) << name << " looks like an earlier screen";
    }

    // Without coins: the menu's quick play shows the notice.
    TempDir poor;
    std::filesystem::create_directories(poor.path() / "data");
    engine::PlayerPrefs::Open(poor.path() / "data");
    UserPrefs::Coins(0);
    engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
    UserPrefs::Language("English");
    engine::PlayerPrefs::Close();
    cmd = "cd '" + poor.path().string() + "' && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
          "xvfb-run -a -s '-screen 0 1280x720x24' '" VELMORA_BINARY "' --seed 3 --data-dir data --script '" +
          VELMORA_SOURCE_DIR "/tests/scripts/notice.txt' >/dev/null 2>errors.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(poor.path() / "errors.txt");
    std::string notice = slurp(poor.path() / "notice.png");
    EXPECT_FALSE(notice.empty());
    EXPECT_NE(notice, slurp(poor.path() / "closed.png")) << "OK closes the notice";
}

// --play asks the menu for the table as its button does: a balance of 0 gets the notice and no
// table (the script fails if the scene is not the menu by then).
TEST(VelmoraProgram, PlayWithoutCoinsStaysOnTheMenuWithTheNotice) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    engine::PlayerPrefs::Open(dir.path() / "data");
    UserPrefs::Coins(0);
    engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
    UserPrefs::Language("English");
    engine::PlayerPrefs::Close();
    std::ofstream(dir.path() / "script.txt") << "wait 30\nexpect scene MainMenu\nshot notice.png\n";
    std::string cmd = "cd '" + dir.path().string() + "' && '" VELMORA_BINARY "' --headless --size 640x360 " +
                      "--play classic --data-dir data --script script.txt >/dev/null 2>errors.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir.path() / "errors.txt");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "notice.png"));
}

// The menu's rewards by pointer, headless so the chest's minute passes at once: the shop's tabs
// and a purchase, the achievements, the quests, the wheel spinning and at rest, the chest
// counting, full and collected; every screen differs from the one before it.
TEST(VelmoraProgram, WalkThroughTheRewards) {
    TempDir dir;
    std::string cmd = "cd '" + dir.path().string() + "' && '" VELMORA_BINARY "' --headless --seed 3 " +
                      "--data-dir data --script '" VELMORA_SOURCE_DIR "/tests/scripts/rewards.txt' " +
                      ">/dev/null 2>errors.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir.path() / "errors.txt");
    std::string last;
    for (const char* name : {"shop-faces", "shop-backs", "shop-backgrounds", "shop-tables", "shop-popup",
                             "shop-bought", "achievements", "quests", "wheel-spinning", "wheel-rest",
                             "chest-counting", "chest-full", "chest-collected"}) {
        std::string shot = slurp(dir.path() / (std::string(name) + ".png"));
        EXPECT_FALSE(shot.empty()) << name;
        EXPECT_NE(shot, last) << name << " looks like the screen before it";
        last = shot;
    }
}

// The profile in Hindi through the pointer and the keyboard: renamed in Devanagari through the
// text field, avatar 2 chosen, and the table seating the player with both.
TEST(VelmoraProgram, WalkThroughTheProfile) {
    TempDir dir;
    std::string cmd = "cd '" + dir.path().string() + "' && '" VELMORA_BINARY "' --headless --seed 3 " +
                      "--data-dir data --script '" VELMORA_SOURCE_DIR "/tests/scripts/profile.txt' " +
                      ">/dev/null 2>errors.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir.path() / "errors.txt");
    std::string last;
    for (const char* name : {"profile", "renaming", "renamed", "table"}) {
        std::string shot = slurp(dir.path() / (std::string(name) + ".png"));
        EXPECT_FALSE(shot.empty()) << name;
        EXPECT_NE(shot, last) << name << " looks like the screen before it";
        last = shot;
    }
    engine::PlayerPrefs::Open(dir.path() / "data");
    EXPECT_EQ(UserPrefs::UserName(), "अनन्या");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DP"), 2);
    EXPECT_EQ(UserPrefs::Language(), "Hindi");
    engine::PlayerPrefs::Close();
}

// Runs `script` headless on the seed 3 table from `dir`, its data in dir/data; the status and what
// went to stderr.
std::pair<int, std::string> runScript(const std::filesystem::path& dir, const std::filesystem::path& script) {
    std::string cmd = "cd '" + dir.string() +
                      "' && '" VELMORA_BINARY "' --headless --size 640x360 --play classic --seed 3 " +
                      "--data-dir data --script '" + script.string() + "' >/dev/null 2>errors.txt";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "errors.txt")};
}

TEST(VelmoraProgram, ScriptedTurnHeadlessEndsAsItsMovesShould) {
    TempDir dir;
    auto [status, errors] = runScript(dir.path(), VELMORA_SOURCE_DIR "/tests/scripts/turn.txt");
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
}

// The human's turn from the keys alone (the arrows, Space, G and D), its outcome checked by the
// script's own expectations.
TEST(VelmoraProgram, ScriptedKeyboardTurnHeadlessEndsAsItsKeysShould) {
    TempDir dir;
    auto [status, errors] = runScript(dir.path(), VELMORA_SOURCE_DIR "/tests/scripts/keys.txt");
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
}

TEST(VelmoraProgram, AKeyCommandItCannotPressStopsTheScript) {
    struct Case {
        const char* script;
        const char* error; // after "velmora: script.txt:"
    };
    for (Case c :
         {Case{"key f\nshot never.png\n",
               "1: key needs escape, enter, left, right, up, down, space, g, d or k: key f\n"},
          {"key\nshot never.png\n",
           "1: key needs escape, enter, left, right, up, down, space, g, d or k: key\n"},
          {"key left 0\nshot never.png\n", "1: key repeats a positive number of times: key left 0\n"},
          {"key left -2\nshot never.png\n", "1: key repeats a positive number of times: key left -2\n"}}) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        std::ofstream(dir.path() / "script.txt") << c.script;
        auto [status, errors] = runScript(dir.path(), "script.txt");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(errors, std::string("velmora: script.txt:") + c.error);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "never.png")) << "the script went on";
    }
}

TEST(VelmoraProgram, AnExpectationThatFailsStopsTheScriptWithOneLine) {
    struct Case {
        const char* script;
        const char* error; // after "velmora: script.txt:"
    };
    for (Case c : {Case{"wait 2\nexpect top 9D\nshot never.png\n",
                        "2: top is \"none\", not as expected: expect top 9D\n"},
                   {"# the deal is down by now\nwait 420\nexpect top 9D\nshot never.png\n",
                    "3: top is \"QH\", not as expected: expect top 9D\n"},
                   {"wait 420\nexpect deadwood 76\nshot never.png\n",
                    "2: deadwood is \"63\", not as expected: expect deadwood 76\n"},
                   {"wait 420\nexpect groups [6C 7C 9C] [9D]\nshot never.png\n",
                    "2: groups is \"[6C 7C 9C] [9D KD] [2H 10H] [AS 3S 6S]\", not as expected: "
                    "expect groups [6C 7C 9C] [9D]\n"},
                   {"wait 10\nexpect scene MainMenu\nshot never.png\n",
                    "2: scene is \"Game\", not as expected: expect scene MainMenu\n"},
                   {"expect colour red\nshot never.png\n",
                    "1: expect needs scene, top, groups or deadwood: expect colour red\n"}}) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        std::ofstream(dir.path() / "script.txt") << c.script;
        auto [status, errors] = runScript(dir.path(), "script.txt");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(errors, std::string("velmora: script.txt:") + c.error);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "never.png")) << "the script went on";
    }
}

// `velmora verify` answers one seed of 32 hex digits; anything else is refused with status 2,
// and the help names the command.
TEST(VelmoraProgram, VerifyTakesOneSeedAndTheHelpSaysSo) {
    struct Case {
        const char* args;
        int status;
    };
    for (Case c : {Case{"verify 00112233445566778899aabbccddeeff", 0},
                   {"verify 00112233445566778899AABBCCDDEEFF", 0},
                   {"verify 00112233445566778899aabbccddeef", 2},
                   {"verify 00112233445566778899aabbccddeefz", 2},
                   {"verify", 2},
                   {"verify 00112233445566778899aabbccddeeff 00112233445566778899aabbccddeeff", 2}})
        EXPECT_EQ(run(c.args), c.status) << c.args;
    TempDir dir;
    std::string cmd = "'" VELMORA_BINARY "' --help >'" + (dir.path() / "help.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(slurp(dir.path() / "help.txt").find("velmora verify SEED"), std::string::npos);
    cmd = "'" VELMORA_BINARY "' verify nonsense 2>'" + (dir.path() / "error.txt").string() + "'";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_NE(slurp(dir.path() / "error.txt").find("32 hex digits"), std::string::npos);
}

TEST(VelmoraProgram, WindowWithoutADisplayExitsWithAHint) {
    EXPECT_EQ(run("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="), 1);
    EXPECT_EQ(run("--headless --frames 5 --data-dir /tmp/velmora-test-nodisplay", "env -u DISPLAY"), 0);
}

class TitleScene : public testing_support::EngineTest {};

TEST_F(TitleScene, ShuffleButtonChangesTheStatusLine) {
    velmora_app::RegisterTitleScene();
    engine::SceneManager::LoadScene(velmora_app::kTitleScene);
    Frames(1);
    auto* status = engine::GameObject::Find("Status")->GetComponent<engine::Text>();
    EXPECT_EQ(status->text, "Tap Shuffle");
    app->Click({960, 540 - 230}); // the button's centre on the canvas
    Frames(1);
    EXPECT_EQ(status->text, "Shuffled <color=#F0C450>1</color> time - the tables open soon");
}

TEST(VelmoraCommandLine, ParsesOptionsAndRefusesNonsense) {
    std::string error;
    auto ok = velmora_app::ParseCommandLine({"--headless", "--frames", "60", "--seed", "7", "--ads", "none"},
                                            error);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(ok->frames, 60u);
    EXPECT_EQ(ok->seed, 7u);
    EXPECT_FALSE(ok->adsReady);
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "ten"}, {"--screenshot", "x.png"}, {"--size", "big"}, {"--what"}}) {
        EXPECT_FALSE(velmora_app::ParseCommandLine(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
