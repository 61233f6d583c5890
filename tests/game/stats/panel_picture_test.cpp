// The statistics panel drawn on the software surface in each language, over a history long
// enough to fill the balance line: both charts are on it, drawn where their plots are, and
// the same history draws the same picture. The pictures are written beside the test run
// (statistics-panel-LANGUAGE.png) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/platform/ImageCodec.h"
#include "engine/ui/Button.h"
#include "game/GameStatics.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/Scenes.h"
#include "game/stats/RoundHistory.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"

namespace {

using Mode = Enums::GameMode;

class PanelPictureTest : public testing_support::GameTest {
protected:
    void Restart() {
        app.reset();
        engine::AppOptions options;
        options.display = engine::AppOptions::Display::Software;
        options.width = 1920;
        options.height = 1080;
        options.seed = 1;
        options.dataDir = data.path();
        app = std::make_unique<engine::App>(options);
        ResetGameStatics();
        scenes::RegisterAll();
    }
    // 130 rounds: the balance rises and falls, every mode has wins and losses.
    static void FillHistory() {
        for (int i = 0; i < 130; ++i) {
            RoundRecord r;
            r.time = 1798142400 + i * 300;
            r.mode = Mode(i % 3);
            r.table = i / 2 + 1;
            r.round = i % 2 + 1;
            r.userDeclared = i % 4 != 0;
            r.declaration = i % 7 == 0 ? "Gin" : i % 11 == 0 ? "Undercut" : "Knock";
            bool won = (i * 7) % 5 < 3 - (i % 3 == 2);
            r.userScore = won ? 10 + i % 20 : 0;
            r.botScore = won ? 0 : 5 + i % 15;
            r.userDeadwood = i % 9;
            r.botDeadwood = 12 + i % 13;
            r.tableEnded = i % 2 == 1;
            r.userWonTable = r.tableEnded && won;
            r.balance = 10000 + int64_t(900 * std::sin(i / 9.0)) + 25 * i;
            RoundHistory::Append(r);
        }
    }
    engine::PixelBuffer Shot(const std::string& language) {
        Restart();
        UserProfileManager::WriteFirstLaunchValues();
        UserPrefs::Language(language);
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(5);
        engine::GameObject::Find("StatisticsButton")->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(3);
        auto shot = app->Screenshot();
        EXPECT_TRUE(shot);
        return shot ? *shot : engine::PixelBuffer();
    }
    // Pixels of exactly `colour` inside a canvas rectangle (the canvas is the picture's size here).
    static int Count(const engine::PixelBuffer& p, engine::Color colour, engine::Rect canvas) {
        int n = 0;
        const uint32_t want = colour.packed();
        for (int y = int(540 - canvas.y - canvas.height); y < int(540 - canvas.y); ++y)
            for (int x = int(960 + canvas.x); x < int(960 + canvas.x + canvas.width); ++x)
                n += p.at(x, y) == want;
        return n;
    }
};

TEST_F(PanelPictureTest, BothChartsAreDrawnInEveryLanguage) {
    FillHistory();
    std::set<std::vector<uint32_t>> pictures;
    for (const char* language : {"English", "Hindi", "Gujarati"}) {
        SCOPED_TRACE(language);
        engine::PixelBuffer picture = Shot(language);
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(
            engine::ImageCodec::SavePNG(picture, std::string("statistics-panel-") + language + ".png"));
        // The plots: the balance's centred at (450, 150), the bars' at (450, -250), 600 x 240 each.
        const engine::Rect balance{150, 30, 600, 240}, bars{150, -370, 600, 240};
        EXPECT_GT(Count(picture, engine::Color::Rgba8(242, 198, 84), balance), 99 * 5) << "the balance line";
        EXPECT_EQ(Count(picture, engine::Color::Rgba8(74, 176, 96), balance), 0);
        EXPECT_GT(Count(picture, engine::Color::Rgba8(74, 176, 96), bars), 3 * 64 * 20) << "the won bars";
        EXPECT_GT(Count(picture, engine::Color::Rgba8(214, 80, 62), bars), 3 * 64 * 20) << "the lost bars";
        EXPECT_EQ(picture.pixels, Shot(language).pixels) << "drawn again the same";
        pictures.insert(picture.pixels);
    }
    EXPECT_EQ(pictures.size(), 3u) << "each language writes its own words";
}

} // namespace
