// The profile panel on the main menu: a first launch, choosing an avatar (shown on the strip,
// in the panel and at the table), the photo's entry, renaming through the field, and a stored
// choice that is no avatar.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/players/human/User.h"
#include "game/profile/AvatarItem.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/table/BoardManager.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestPictures.h"

namespace {

using engine::Color;
using engine::GameObject;

// Drives the main menu's profile panel the way a player does, by invoking button callbacks and
// typing into the name field, then compares the entry list, the strip, the open panel and the
// preference store. The choice travels through the stored "DP" index: a tap writes it, and a later
// menu or table load shows it again. Tests that start from a stored choice, photo or counter must
// therefore write it before LoadMenu. The human seat can be looked up only after LoadTable.
class ProfilePanelTest : public testing_support::GameTest {
protected:
    // The menu with the profile panel opened by a tap on the strip.
    UserProfileManager& LoadMenu() {
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(2);
        // Looked up after the load, so the reference is to this menu's manager. A test that loads
        // the menu again should take the new one.
        UserProfileManager& profile = *UserProfileManager::instance();
        EXPECT_FALSE(profile.userProfile->activeSelf()) << "made closed";
        GameObject::Find("Profile")->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(1);
        EXPECT_TRUE(profile.userProfile->activeSelf());
        return profile;
    }
    // A child's position is its avatar index: 0 to 3 are built in, 4 is the photo if one is
    // stored, and the add-photo entry comes last.
    static engine::RectTransform& Entries() { return *UserDP::instance()->content; }
    static engine::Image& Entry(int i) {
        return *Entries().GetChild(i)->gameObject().GetComponent<engine::Image>();
    }
    // Which entries are tinted as chosen.
    static std::vector<int> Tinted() {
        // Collects positions in ascending order, so a result of {2} means that entry 2 is chosen
        // and no other. An entry in neither the chosen colour nor white fails the test here, the
        // add-photo entry included.
        std::vector<int> out;
        for (int i = 0; i < Entries().childCount(); ++i)
            if (Entry(i).color == UserDP::instance()->selectedItemColor)
                out.push_back(i);
            else
                EXPECT_EQ(Entry(i).color, Color::White()) << "entry " << i;
        return out;
    }
    User& Human() {
        for (auto& seat : BoardManager::instance->Players)
            if (auto* user = seat->GetComponent<User>()) return *user;
        // A reference must be returned, so a missing seat ends the test by an exception; a plain
        // expectation would let it run on.
        throw std::runtime_error("no human seat");
    }
    // Leaves the store as a picked photo would: the copy on disk, its path, and index 4, the first
    // after the four built-in avatars. The assertion returns from this helper alone, so if the
    // save fails the calling test goes on without a stored photo.
    void StorePhoto() {
        const auto copy = MediaSelector::CopyPath();
        ASSERT_TRUE(engine::ImageCodec::SavePNG(testing_support::Gradient(64, 48), copy));
        engine::PlayerPrefs::SetString(MediaSelector::customAvatarKey, copy.string());
        engine::PlayerPrefs::SetInt("DP", 4);
    }
};

TEST_F(ProfilePanelTest, AFirstLaunchShowsGuestTenThousandAndAvatarZeroChosen) {
    UserProfileManager& profile = LoadMenu();
    EXPECT_EQ(profile.nameText->text, "Guest");
    EXPECT_EQ(profile.mainCanvas_userName_text->text, "Guest");
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_EQ(profile.totalCoins->text, "$ 10 K");
    EXPECT_EQ(Entries().childCount(), 5) << "four avatars and the add-photo entry";
    EXPECT_EQ(Tinted(), std::vector<int>{0});
    // The same sprite is expected, not just an equal picture, so getSprite has to give the same
    // one again for the same arguments.
    EXPECT_EQ(profile.mainCanvas_myProfile_image->sprite, UserDP::getSprite(0, 146));
    EXPECT_TRUE(profile.languageSelcetionPanel->activeSelf());
}

TEST_F(ProfilePanelTest, TheCountersShowOnTheStripAndInThePanel) {
    // Two different counts, so that labels wired to the wrong counter are noticed.
    engine::PlayerPrefs::SetInt("games_played", 7);
    engine::PlayerPrefs::SetInt("games_won", 3);
    UserProfileManager& profile = LoadMenu();
    EXPECT_EQ(profile.mainCanvas_gamesPlayed_text->text, "7");
    EXPECT_EQ(profile.gamesPlayed->text, "7");
    EXPECT_EQ(profile.mainCanvas_gamesWon_text->text, "3");
    EXPECT_EQ(profile.gamesWon->text, "3");
    // If both names led to one text object, the checks above would test it twice and miss the
    // other.
    EXPECT_NE(profile.gamesWon, profile.mainCanvas_gamesWon_text);
}

TEST_F(ProfilePanelTest, ChoosingAvatarTwoShowsItEverywhereAtOnceAndAtTheTable) {
    UserProfileManager& profile = LoadMenu();
    Entries().GetChild(2)->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DP"), 2);
    EXPECT_EQ(Tinted(), std::vector<int>{2});
    EXPECT_EQ(profile.mainCanvas_myProfile_image->sprite, UserDP::getSprite(2, 146));
    EXPECT_EQ(profile.myProfileImage->sprite, UserDP::getSprite(2, 270));
    EXPECT_TRUE(Logged("Setting DP:2"));

    // The second load builds the entries from the store, which shows that the tap saved the choice
    // and did more than recolour the list.
    LoadMenu();
    EXPECT_EQ(Tinted(), std::vector<int>{2}) << "kept";
    LoadTable();
    EXPECT_EQ(Human().playerImage->sprite, UserDP::getSprite(2));
}

TEST_F(ProfilePanelTest, AStoredPhotoAddsItsEntryChosenAndShowsAtTheTable) {
    StorePhoto();
    UserProfileManager& profile = LoadMenu();
    EXPECT_EQ(Entries().childCount(), 6) << "four avatars, the photo and the add-photo entry";
    EXPECT_EQ(Tinted(), std::vector<int>{4});
    EXPECT_EQ(Entries().GetChild(4)->gameObject().name(), "CustomPhoto");
    engine::SpritePtr photo = profile.mainCanvas_myProfile_image->sprite;
    ASSERT_NE(photo, nullptr);
    // The width is what identifies the photo: StorePhoto saved a picture 64 wide.
    EXPECT_EQ(photo->texture->width(), 64) << "the stored copy";
    // Back to a built-in avatar, and to the photo again through its entry.
    Entries().GetChild(1)->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Tinted(), std::vector<int>{1});
    // Choosing avatar 1 did not remove the photo's entry, so position 4 still leads to it.
    Entries().GetChild(4)->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DP"), 4);
    EXPECT_EQ(Tinted(), std::vector<int>{4});
    LoadTable();
    ASSERT_NE(Human().playerImage->sprite, nullptr);
    EXPECT_EQ(Human().playerImage->sprite->texture->width(), 64);
}

TEST_F(ProfilePanelTest, RenamingKeepsACleanName) {
    struct Case {
        const char* what;
        std::string typed, kept;
    };
    // The rows run in order on one menu, each starting from the name the row before it stored. The
    // empty row follows the Gujarati name and still gives "Guest", so blank input falls back to
    // the default and does not keep the old name.
    const Case cases[] = {
        {"spaces around", "  Asha  ", "Asha"},
        {"forty letters", std::string(40, 'x'), std::string(20, 'x')},
        {"a Hindi name", "अनन्या", "अनन्या"},
        {"a Gujarati name", "હેતલ", "હેતલ"},
        {"nothing", "", "Guest"},
        {"only spaces", "   ", "Guest"},
    };
    UserProfileManager& profile = LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Editing swaps the label for the input field, and ending the edit swaps them back.
        profile.OnClickNameEdit();
        EXPECT_FALSE(profile.nameText->gameObject().activeSelf());
        EXPECT_TRUE(profile.nameInput->isFocused());
        profile.nameInput->setText(c.typed);
        // Leaving the field is what commits the name: the text set above is trimmed, cut to 20
        // letters, stored and shown in both places.
        profile.nameInput->DeactivateInputField();
        EXPECT_EQ(UserPrefs::UserName(), c.kept);
        EXPECT_EQ(profile.nameText->text, c.kept);
        EXPECT_EQ(profile.mainCanvas_userName_text->text, c.kept);
        EXPECT_TRUE(profile.nameText->gameObject().activeSelf());
        EXPECT_FALSE(profile.nameInput->gameObject().activeSelf());
    }
    LoadMenu();
    EXPECT_EQ(UserProfileManager::instance()->nameText->text, "Guest") << "the last name, stored";
}

TEST_F(ProfilePanelTest, AStoredChoiceThatIsNoAvatarShowsAvatarZero) {
    for (int stored : {9, -1, 4}) { // 4 without a stored photo
        SCOPED_TRACE(stored);
        // Without this key index 4 has no photo behind it and is as invalid as 9 or -1.
        engine::PlayerPrefs::DeleteKey(MediaSelector::customAvatarKey);
        engine::PlayerPrefs::SetInt("DP", stored);
        UserProfileManager& profile = LoadMenu();
        EXPECT_EQ(Entries().childCount(), 5);
        EXPECT_EQ(Tinted(), std::vector<int>{0});
        EXPECT_EQ(profile.mainCanvas_myProfile_image->sprite, UserDP::getSprite(0, 146));
    }
    EXPECT_TRUE(Logged("holds 9, which is no avatar"));
}

} // namespace
