// Nothing on the table collides: at every frame of whole tables played through the human's
// controls, no visible control, label or card overlaps another, but for what is meant to cover
// the rest (a dialog, the score board, a toast).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/app/App.h"
#include "game/autoplay/Autoplay.h"
#include "game/GameStatics.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/Scenes.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

using testing_support::Collisions;
using testing_support::VisibleElements;

const std::set<std::string> kOverlays = {"ScoreBoardPanel", "QuitDialog", "WarningPopup", "RateUsPopup",
                                         "SettingsOverlay", "SettingsPanel", "Message(Clone)"};

class TableLayoutTest : public testing_support::GameTest {
protected:
    // Plays one table of `mode` at `width` x `height`, noting each collision with the first frame
    // it was seen.
    std::map<std::string, uint64_t> Play(Enums::GameMode mode, uint64_t seed, int width, int height) {
        app.reset();
        engine::AppOptions options;
        options.display = engine::AppOptions::Display::Software;
        options.width = width;
        options.height = height;
        options.seed = seed;
        options.dataDir = data.path();
        app = std::make_unique<engine::App>(options);
        ResetGameStatics();
        scenes::RegisterAll();
        UserProfileManager::WriteFirstLaunchValues();
        std::map<std::string, uint64_t> seen;
        Autoplay::Options play;
        play.tables = 1;
        play.seed = seed;
        play.mode = mode;
        uint64_t frame = 0;
        play.stop = [&] {
            ++frame;
            auto overlay = [](const engine::GameObject& go) { return kOverlays.count(go.name()) > 0; };
            for (auto& line : Collisions(VisibleElements(overlay)))
                seen.emplace(line, frame);
            return false;
        };
        Autoplay autoplay(play);
        autoplay.Run(*app);
        EXPECT_EQ(autoplay.tablesPlayed(), 1);
        return seen;
    }
};

TEST_F(TableLayoutTest, DISABLED_NothingCollidesAtTheTable) {
    for (auto mode : {Enums::GameMode::Classic, Enums::GameMode::Straight, Enums::GameMode::Oklahoma})
        for (uint64_t seed : {1, 2, 3})
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
                auto seen = Play(mode, seed, w, h);
                for (auto& [line, frame] : seen)
                    ADD_FAILURE() << "mode " << int(mode) << " seed " << seed << " " << w << "x" << h
                                  << " frame " << frame << ": " << line;
            }
}

} // namespace
