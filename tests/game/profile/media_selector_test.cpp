// The player's own photo: chosen, copied into the data folder, stored and shown; a cancel that
// changes nothing; files that do not load, each saying so once; the game's own list of photos
// when the desktop has no chooser.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileChooser.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/PictureList.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/PictureListPanel.h"
#include "game/scenes/Templates.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestPictures.h"

using engine::PlayerPrefs;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr const char* kToast = "Could Not Load Custom Profile Please Select Other One";
constexpr const char* kLogLine = "Could Not Load Image Please Select Other Image";

// A way of asking that answers at once, as a player quick with the dialog would.
class Answering : public engine::FileChooserBackend {
public:
    explicit Answering(Result result) : result_(std::move(result)) {}
    std::string name() const override { return "answering"; }
    Result Pick(const engine::FileChooserRequest&, const std::atomic<bool>&) override { return result_; }

private:
    Result result_;
};

class MediaSelectorTest : public testing_support::GameTest {
protected:
    MediaSelectorTest() {
        for (int i = 0; i < 4; ++i)
            avatars.push_back(
                engine::Sprite::FromPixels(engine::PixelBuffer(2, 2), "avatar " + std::to_string(i)));
        LoadScene([this] {
            templates::RegisterResources();
            engine::Canvas& canvas = engine::Canvas::Create("Canvas");
            auto& strip = engine::GameObject::Create("Profile", &canvas.transform());
            profile = &strip.AddComponent<UserProfileManager>();
            profile->myProfileImage =
                &engine::GameObject::Create("Panel", &strip.transform()).AddComponent<engine::Image>();
            profile->mainCanvas_myProfile_image =
                &engine::GameObject::Create("Main", &strip.transform()).AddComponent<engine::Image>();
            selector = &strip.AddComponent<MediaSelector>();
            selector->builtInAvatar = [this](int i) { return avatars[size_t(i)]; };
            canvasTransform = &canvas.transform();
        });
        // The player shows built-in avatar 2.
        PlayerPrefs::SetInt(MediaSelector::pictureKey, 2);
        Show(avatars[2]);
    }

    void Show(const engine::SpritePtr& sprite) {
        profile->myProfileImage->sprite = sprite;
        profile->mainCanvas_myProfile_image->sprite = sprite;
    }
    // Both pictures show the same sprite; which one.
    engine::SpritePtr Shown() {
        EXPECT_EQ(profile->myProfileImage->sprite, profile->mainCanvas_myProfile_image->sprite);
        return profile->myProfileImage->sprite;
    }
    int ToastsShown() {
        int n = 0;
        const auto& scene = engine::SceneManager::GetActiveScene();
        for (int i = 0; i < scene.rootCount(); ++i)
            n += scene.root(i).name() == "Message(Clone)";
        return n;
    }
    fs::path Photo(int width, int height, const char* name = "holiday.jpg") {
        fs::path file = outside.path() / name;
        EXPECT_TRUE(testing_support::SaveJPEG(testing_support::Gradient(width, height), file));
        return file;
    }

    TempDir outside; // where the player's own pictures are
    std::vector<engine::SpritePtr> avatars;
    UserProfileManager* profile = nullptr;
    MediaSelector* selector = nullptr;
    engine::Transform* canvasTransform = nullptr;
};

bool near(uint32_t pixel, int r, int g, int b) {
    const auto* c = reinterpret_cast<const uint8_t*>(&pixel);
    return std::abs(c[0] - r) < 24 && std::abs(c[1] - g) < 24 && std::abs(c[2] - b) < 24;
}

} // namespace

// A 4000x3000 photo is kept as a PNG of 512x384 in the data folder, which still shows once the
// original is gone.
TEST_F(MediaSelectorTest, AChosenPhotoIsCopiedSmallIntoTheDataFolderAndStored) {
    fs::path original = Photo(4000, 3000);
    selector->MediaPickCallback(original.string());

    fs::path copy = MediaSelector::CopyPath();
    EXPECT_TRUE(engine::FileSystem::IsInside(copy, data.path()));
    EXPECT_EQ(PlayerPrefs::GetString(MediaSelector::customAvatarKey), copy.string());
    EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 4);
    auto saved = engine::ImageCodec::LoadPNG(copy);
    ASSERT_TRUE(saved) << "the copy is a PNG";
    EXPECT_EQ(saved->width, 512);
    EXPECT_EQ(saved->height, 384);
    // The gradient's corners: it is the photo, not its first 512 pixels.
    EXPECT_TRUE(near(saved->at(0, 0), 0, 0, 128));
    EXPECT_TRUE(near(saved->at(511, 383), 255, 255, 128));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->texture->width(), 512);
    Frames(1);
    EXPECT_EQ(ToastsShown(), 0);

    fs::remove(original);
    engine::Image& elsewhere =
        engine::GameObject::Create("Elsewhere", canvasTransform).AddComponent<engine::Image>();
    selector->SetUserProfilePic(&elsewhere);
    ASSERT_TRUE(elsewhere.sprite);
    EXPECT_EQ(elsewhere.sprite->texture->height(), 384);
    EXPECT_EQ(elsewhere.sprite->rect.width, 512) << "a picture of the whole texture";
    EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 4);
}

// Nothing chosen, directly or through the chooser: avatar 2 stays, nothing is stored or said.
TEST_F(MediaSelectorTest, ACancelKeepsTheAvatar) {
    selector->MediaPickCallback("");
    engine::FileChooser::SetBackends({std::make_shared<Answering>(engine::FileChooserBackend::Result{})});
    selector->OnClickLoadImage();
    ASSERT_TRUE(engine::FileChooser::WaitUntilAnswered(std::chrono::seconds(10)));
    Frames(1);
    EXPECT_FALSE(engine::FileChooser::isOpen());
    EXPECT_EQ(Shown(), avatars[2]);
    EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey(MediaSelector::customAvatarKey));
    EXPECT_EQ(ToastsShown(), 0);
    EXPECT_FALSE(Logged(kLogLine));
}

TEST_F(MediaSelectorTest, AChooserAnswerIsTakenOnTheGameThread) {
    fs::path original = Photo(40, 30, "small.jpg");
    engine::FileChooser::SetBackends({std::make_shared<Answering>(
        engine::FileChooserBackend::Result{engine::FileChooserBackend::Result::Kind::Chosen, original, {}})});
    selector->OnClickLoadImage();
    ASSERT_TRUE(engine::FileChooser::WaitUntilAnswered(std::chrono::seconds(10)));
    EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 2) << "not before the frame loop hands it over";
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 4);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->texture->width(), 40) << "a small photo is not enlarged";
}

// Each file that does not load: one toast, one line with the reason, "DP" 0, avatar 0; the
// game goes on.
TEST_F(MediaSelectorTest, AFileThatDoesNotLoadSaysSoOnceAndShowsAvatarZero) {
    fs::path good = Photo(64, 48, "good.jpg");
    std::string bytes = testing_support::ReadBytes(good);
    std::ofstream(outside.path() / "half.jpg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(outside.path() / "notes.png") << "shopping list";
    testing_support::MakeSparseFile(outside.path() / "huge.jpg", uintmax_t(100) << 20);
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"gone.jpg", "no file at"},
        {"notes.png", "not a PNG, JPEG or WebP picture"},
        {"huge.jpg", "is 100.0 MB"},
        {"half.jpg", "the JPEG picture is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(MediaSelector::pictureKey, 2);
        Show(avatars[2]);
        log.clear();
        selector->MediaPickCallback((outside.path() / c.name).string());
        Frames(1);
        EXPECT_EQ(ToastsShown(), 1);
        EXPECT_EQ(CountLogged(kLogLine), 1);
        EXPECT_TRUE(Logged(c.reason));
        EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 0);
        EXPECT_EQ(Shown(), avatars[0]);
        EXPECT_FALSE(PlayerPrefs::HasKey(MediaSelector::customAvatarKey));
        Frames(121); // the toast's two seconds
        EXPECT_EQ(ToastsShown(), 0);
    }
}

// A stored copy that broke since: both pictures are given avatar 0 with one toast, and it is
// forgotten so the next visit is quiet.
TEST_F(MediaSelectorTest, ABrokenStoredPhotoSaysSoOnceForBothPictures) {
    std::ofstream(MediaSelector::CopyPath(), std::ios::binary) << "\x89PNG\r\n\x1a\n and then nothing";
    PlayerPrefs::SetString(MediaSelector::customAvatarKey, MediaSelector::CopyPath().string());
    PlayerPrefs::SetInt(MediaSelector::pictureKey, 4);
    selector->SetUserProfilePic();
    Frames(1);
    EXPECT_EQ(ToastsShown(), 1);
    EXPECT_EQ(CountLogged(kLogLine), 1);
    EXPECT_EQ(Shown(), avatars[0]);
    EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(MediaSelector::customAvatarKey));
    selector->SetUserProfilePic();
    Frames(1);
    EXPECT_EQ(ToastsShown(), 1) << "the first toast only";
}

// The copy's path and "DP" 4 reach the file together or not at all, wherever the disk fills up.
TEST_F(MediaSelectorTest, TheChoiceIsStoredInOneBatch) {
    fs::path original = Photo(40, 30, "small.jpg");
    for (int n = 1;; ++n) {
        SCOPED_TRACE("full from write " + std::to_string(n));
        ASSERT_LT(n, 50);
        TempDir folder(testing_support::FaultyStoresFolder());
        PlayerPrefs::Close();
        testing_support::InstallFaultyDisk();
        PlayerPrefs::Open(folder.path());
        PlayerPrefs::SetInt(MediaSelector::pictureKey, 2);
        testing_support::ArmWriteFault(n, testing_support::WriteFault::DiskFull);
        selector->MediaPickCallback(original.string());
        PlayerPrefs::Close();
        bool full = testing_support::WritesSinceArmed() >= n;
        testing_support::DisarmWriteFault();
        testing_support::RemoveFaultyDisk();
        PlayerPrefs::Open(folder.path());
        bool stored = PlayerPrefs::HasKey(MediaSelector::customAvatarKey);
        int kind = PlayerPrefs::GetInt(MediaSelector::pictureKey);
        EXPECT_TRUE(stored ? kind == 4 : kind == 2) << stored << " " << kind;
        if (!full) {
            EXPECT_TRUE(stored);
            break;
        }
    }
}

// No chooser on this desktop: the game's own list opens on the pictures folder, its rows
// near the view get their thumbnails first, a few a frame, and a tap is the choice.
TEST_F(MediaSelectorTest, WithoutAChooserTheGamesListOpensAndItsTapIsTheChoice) {
    for (int i = 0; i < 30; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%02d.png", i);
        engine::ImageCodec::SavePNG(engine::PixelBuffer(20 + i, 10, 0xFF00FF00u), outside.path() / name);
    }
    engine::GameObject& panel = scenes::BuildPictureList(
        *canvasTransform, [this](const std::string& path) { selector->MediaPickCallback(path); },
        outside.path());
    auto* list = panel.GetComponent<PictureList>();
    selector->openPictureList = [&panel] { panel.SetActive(true); };
    engine::FileChooser::setEnabled(false);

    selector->OnClickLoadImage();
    Frames(1);
    ASSERT_TRUE(panel.activeSelf());
    ASSERT_EQ(list->files().size(), 30u);
    EXPECT_EQ(list->thumbnailsShown(), 0);
    // Scrolled to the end before any is read: the last rows come first. The view shows the
    // last 640 of the content's 4926 units; rows 22 on reach within a view's height of it.
    engine::RectTransform* content = list->content;
    content->parent()->parent()->gameObject().GetComponent<engine::ScrollRect>()->setNormalizedPosition(
        {0, 0});
    Frames(1); // three asked for
    list->WaitForThumbnails();
    Frames(1); // and shown
    auto shown = [&](int row) {
        auto* thumbnail = content->GetChild(row)->GetChild(2)->gameObject().GetComponent<engine::Image>();
        return thumbnail->sprite != nullptr;
    };
    EXPECT_EQ(list->thumbnailsShown(), 3);
    EXPECT_TRUE(shown(22) && shown(23) && shown(24));
    EXPECT_FALSE(shown(0));
    // Three a frame, whatever the reading thread has ready.
    for (int i = 0; i < 9; ++i) {
        list->WaitForThumbnails();
        Frames(1);
        EXPECT_EQ(list->thumbnailsShown(), 6 + 3 * i);
    }

    // A tap on the last row's frame.
    engine::GameObject& frame = content->GetChild(29)->GetChild(0)->gameObject();
    app->Click(frame.transform().position().xy());
    Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(MediaSelector::pictureKey), 4);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->texture->width(), 49);

    // Cancel closes it and keeps the photo.
    panel.SetActive(true);
    Frames(1);
    list->Cancel();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Shown()->texture->width(), 49);
}
