// What the table scene draws and makes for a run that draws nothing: pictures at the token density,
// the pot and the boot chip drawn once for the process, and silent sounds without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/art/SoundArt.h"
#include "game/art/TableArt.h"
#include "game/art/UiArt.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Templates.h"
#include "game/ui/SoundManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::SpritePtr;

class TablePicturesTest : public testing_support::GameTest {
protected:
    // Looks the pot up in the current scene at each call, so a table must be loaded first, and a
    // call after another load reads the new scene's pot.
    static SpritePtr potOnTheTable() {
        return engine::GameObject::Find("Pot")->GetComponent<engine::Image>()->sprite;
    }
};

TEST_F(TablePicturesTest, NothingDrawnMeansPicturesAtTheTokenDensity) {
    // The sizes expected below hold just at this scale, so the test stops here if pictures are
    // being made at another one.
    ASSERT_EQ(UiArt::Scale(), UiArt::kUnseenScale);
    EXPECT_EQ(TableArt::SoftScale(UiArt::kUnseenScale), UiArt::kUnseenScale);
    EXPECT_EQ(TableArt::SoftScale(0.25f), 0.25f) << "a window's soft pictures are as before";
    // Must come before the table of cases, whose initialiser already reads the pot from the scene.
    LoadTable();
    struct Case {
        const char* name;
        SpritePtr sprite;
        float width, height; // reference units
    } cases[] = {
        {"the table", scenes::TableSprites()[0], TableArt::kWidth, TableArt::kHeight},
        {"the background", scenes::BackgroundSprites()[0], TableArt::kWidth, TableArt::kHeight},
        {"the pot", potOnTheTable(), 200, 200},
        {"the chip", scenes::ChipPicture(), 120, 120},
        {"a panel", UiArt::Panel({640, 320}, 20, engine::Color::White(), engine::Color::White()), 640, 320},
    };
    // Each side is its reference size over 64, rounded to the nearest pixel: the pot's 200 / 64 =
    // 3.125 gives 3, and the chip's 120 / 64 = 1.875 gives 2, where cutting off the fraction would
    // give 1.
    for (const Case& c : cases) {
        ASSERT_TRUE(c.sprite) << c.name;
        const auto& p = c.sprite->texture->pixels();
        EXPECT_EQ(p.width, int(std::lround(c.width / 64))) << c.name;
        EXPECT_EQ(p.height, int(std::lround(c.height / 64))) << c.name;
    }
}

TEST_F(TablePicturesTest, PotAndChipAreDrawnOnceForTheProcess) {
    LoadTable();
    // Kept from the first load as the reference for the later comparisons, which ask for the very
    // same sprite and not merely one that looks alike.
    SpritePtr pot = potOnTheTable(), chip = scenes::ChipPicture();
    // Goes through the template, as the picture must reach a spawned chip and not just the
    // function that supplies it.
    engine::GameObject* spawned = engine::Instantiate(templates::Chip(), nullptr);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->GetComponent<engine::Image>()->sprite, chip) << "every boot chip shares one picture";
    LoadTable();
    EXPECT_EQ(potOnTheTable(), pot) << "the next round's table";
    // They keep their pixels, so a later renderer uploads them again: kept across a reset too.
    ResetGameStatics();
    LoadTable();
    EXPECT_EQ(potOnTheTable(), pot);
    EXPECT_EQ(scenes::ChipPicture(), chip);
    // With this flag set, the pixels would not be kept for the later upload.
    EXPECT_FALSE(pot->texture->releaseAfterUpload);
    EXPECT_FALSE(chip->texture->releaseAfterUpload);
}

// The silent case has to run first: once the second case opens the device, it stays open until the
// end of the test.
TEST_F(TablePicturesTest, WithoutAnAudioDeviceTheClipsAreSilentAndWithOneTheyAreHeard) {
    ASSERT_FALSE(engine::Audio::isOpen());
    struct Case {
        bool device;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device ? "a device" : "no device");
        if (c.device) {
            // Set before Open so that the driver choice is in place when the device is opened; the
            // 1 replaces a value already in the environment.
            setenv("SDL_AUDIODRIVER", "no-such-device", 1); // the dummy driver stands in
            ASSERT_TRUE(engine::Audio::Open());
        }
        // Loaded again in each case, after the device is settled, so that the clips checked belong
        // to that case.
        LoadTable();
        const auto& clips = SoundManager::instance()->soundFiles;
        // Stops the test on a wrong count, before the loop indexes the clips by sound number.
        ASSERT_EQ(clips.size(), size_t(Enums::kSoundCount));
        for (int i = 0; i < Enums::kSoundCount; ++i) {
            ASSERT_TRUE(clips[size_t(i)]);
            // A silent clip still exists and carries its name; just its samples are missing.
            EXPECT_EQ(clips[size_t(i)]->name(), SoundArt::Name(Enums::Sound(i)));
            EXPECT_EQ(clips[size_t(i)]->samples().empty(), !c.device) << SoundArt::Name(Enums::Sound(i));
        }
    }
    // The device and the variable belong to the whole process, so both are undone for the tests
    // that follow.
    engine::Audio::Close();
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
