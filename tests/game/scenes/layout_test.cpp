// Nothing on the table collides: at every frame of whole tables played through the human's
// controls, no visible control, label or card overlaps another, but for what is meant to cover
// the rest (a dialog, the score board, a toast).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/app/App.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "game/GameStatics.h"
#include "game/autoplay/Autoplay.h"
#include "game/cards/Card.h"
#include "game/players/human/User.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/Scenes.h"
#include "game/ui/QuickPlay.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

using testing_support::Collisions;
using testing_support::VisibleElements;

const std::set<std::string> kOverlays = {"ScoreBoardPanel", "QuitDialog",    "WarningPopup",  "RateUsPopup",
                                         "SettingsOverlay", "SettingsPanel", "Message(Clone)"};

class TableLayoutTest : public testing_support::GameTest {
protected:
    // Overlaps by design: a pile's tap area lies over the pile, and the two boot chips land
    // together in the pot.
    static bool Meant(const std::string& line) {
        auto both = [&](const char* a, const char* b) {
            size_t at = line.find(" overlaps ");
            std::string left = line.substr(0, at), right = line.substr(at + 10);
            return (left.find(a) != std::string::npos && right.find(b) != std::string::npos) ||
                   (left.find(b) != std::string::npos && right.find(a) != std::string::npos);
        };
        return both("/DrawStock", "Canvas/Stock/") || both("/DrawFaceUp", "Canvas/DiscardPile/") ||
               both("/DrawFaceUp", "Canvas/Deck/") || both("Chip(Clone)", "Chip(Clone)");
    }
    static bool InChip(const engine::GameObject& go) {
        for (const engine::Transform* t = &go.transform(); t; t = t->parent())
            if (t->gameObject().name() == "Chip(Clone)") return true;
        return false;
    }
    // Plays one table of `mode` at `width` x `height`, noting each collision with the first frame
    // it was seen.
    // A fresh app drawing at `width` x `height`, seeded, on a first launch.
    void Restart(uint64_t seed, int width, int height) {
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
    }

    std::map<std::string, uint64_t> Play(Enums::GameMode mode, uint64_t seed, int width, int height) {
        Restart(seed, width, height);
        std::map<std::string, uint64_t> seen;
        Autoplay::Options play;
        play.tables = 1;
        play.seed = seed;
        play.mode = mode;
        uint64_t frame = 0;
        std::map<const engine::GameObject*, engine::Rect> before;
        play.stop = [&] {
            ++frame;
            auto overlay = [](const engine::GameObject& go) { return kOverlays.count(go.name()) > 0; };
            auto elements = VisibleElements(overlay);
            std::map<const engine::GameObject*, engine::Rect> now;
            for (auto& e : elements)
                now[e.object] = e.rect;
            // A card or a chip in flight passes over whatever lies on its way.
            std::erase_if(elements, [&](const testing_support::ScreenElement& e) {
                auto was = before.find(e.object);
                bool flying = was == before.end() || was->second != e.rect;
                return flying && (e.kind == testing_support::ScreenElement::Kind::Card || InChip(*e.object));
            });
            for (auto& line : Collisions(elements))
                if (!Meant(line)) seen.emplace(line, frame);
            before = std::move(now);
            return false;
        };
        Autoplay autoplay(play);
        autoplay.Run(*app);
        EXPECT_EQ(autoplay.tablesPlayed(), 1);
        return seen;
    }
};

TEST_F(TableLayoutTest, NothingCollidesAtTheTable) {
    for (auto mode : {Enums::GameMode::Classic, Enums::GameMode::Straight, Enums::GameMode::Oklahoma})
        for (uint64_t seed : {1, 2, 3})
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
                auto seen = Play(mode, seed, w, h);
                for (auto& [line, frame] : seen)
                    ADD_FAILURE() << "mode " << int(mode) << " seed " << seed << " " << w << "x" << h
                                  << " frame " << frame << ": " << line;
            }
}

// The states the plain player passes through without drawing them: one card and then two
// selected after a draw, with the hand's add and group controls up.
TEST_F(TableLayoutTest, SelectingCardsAfterADrawCoversNothing) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Restart(3, w, h);
        QuickPlay::SetupTable(Enums::GameMode::Classic);
        engine::SceneManager::LoadScene("Game");
        Frames(420); // seed 3: dealt, the upcard QH offered to the human first
        ASSERT_TRUE(User::instance);
        User::instance->OnDrawFromWastePile();
        Frames(40);
        auto overlay = [](const engine::GameObject& go) { return kOverlays.count(go.name()) > 0; };
        auto check = [&](size_t selected) {
            EXPECT_EQ(User::instance->selectedCards.size(), selected);
            for (auto& line : Collisions(VisibleElements(overlay)))
                if (!Meant(line)) ADD_FAILURE() << "with " << selected << " selected: " << line;
        };
        check(1); // the drawn card comes selected
        for (auto& c : User::instance->cardsObj)
            if (c && c->CV.ToString() == "9D") { // the first of [9D KD], its left edge in view
                engine::Vec3 corners[4];
                c->rectTransform().GetWorldCorners(corners);
                app->Click({corners[1].x + 22, corners[1].y - 40});
            }
        Frames(10);
        check(2);
    }
}

} // namespace
