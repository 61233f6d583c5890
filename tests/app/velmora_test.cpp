// The velmora program itself: pictures, window mode and the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/TitleScene.h"
#include "engine/ui/Text.h"
#include "engine/platform/ImageCodec.h"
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

TEST(VelmoraProgram, GoldenTitlePictureIsTheSameOnEveryRun) {
    TempDir dir;
    auto shot = [&](const char* name) {
        auto out = dir.path() / name;
        EXPECT_EQ(run("--title --headless --size 640x360 --frames 30 --seed 1 --data-dir '" + dir.path().string() + "' --screenshot '" +
                      out.string() + "'"),
                  0);
        return slurp(out);
    };
    std::string first = shot("a.png"), second = shot("b.png");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "two runs drew different pictures";

    std::filesystem::path golden = VELMORA_SOURCE_DIR "/tests/golden/title.png";
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << first;
        GTEST_SKIP() << "golden picture refreshed: " << golden;
    }
    EXPECT_EQ(first, slurp(golden)) << "the title scene no longer matches " << golden
                                    << "; if the change is meant, refresh it with make golden and look at it";
}

TEST(VelmoraProgram, WindowUnderXvfbDrawsARealPicture) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    auto out = dir.path() / "window.png";
    ASSERT_EQ(run("--title --frames 30 --data-dir '" + dir.path().string() + "' --screenshot '" + out.string() + "'",
                  // The display's GL driver and D-Bus keep allocations past exit; leak checks
                  // of the engine itself run in the headless tests.
                  "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24'"),
              0);
    auto picture = engine::ImageCodec::LoadPNG(out);
    ASSERT_TRUE(picture);
    std::set<uint32_t> colours(picture->pixels.begin(), picture->pixels.end());
    EXPECT_GT(colours.size(), 100u) << "the window's picture is nearly one flat colour";
}

TEST(VelmoraProgram, ScriptedTurnInAWindowChangesTheTable) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string cmd = "cd '" + dir.path().string() + "' && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
                      "xvfb-run -a -s '-screen 0 1280x720x24' '" VELMORA_BINARY "' --seed 3 --data-dir . --script '" +
                      VELMORA_SOURCE_DIR "/tests/scripts/turn.txt' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string before = slurp(dir.path() / "before.png"), after = slurp(dir.path() / "after.png");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_NE(before, after);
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
    auto ok = velmora_app::ParseCommandLine({"--headless", "--frames", "60", "--seed", "7", "--ads", "none"}, error);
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
