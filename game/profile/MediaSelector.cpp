/*
 * Turns a chosen picture file into a stored avatar and puts it on screen. A pick travels from the
 * chooser, or from the game's own list, into MediaPickCallback, which decodes, shrinks, saves and
 * records it before showing it. SetUserProfilePic goes the other way later, from the stored path
 * through LoadPicture and LoadPNG to the screen. Once there is a picture to handle, both end in
 * show() on success and in failed() otherwise. LoadPNG leaves its reason in lastError_, which
 * SetUserProfilePic passes on to failed().
 */
#include "game/profile/MediaSelector.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileChooser.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/PictureScale.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/PictureFolder.h"
#include "game/profile/UserProfileManager.h"
#include "game/ui/Toast.h"

using engine::PlayerPrefs;

std::filesystem::path MediaSelector::CopyPath() {
    return engine::Application::dataPath() / "avatar.png";
}

void MediaSelector::OnClickLoadImage() {
    engine::FileChooser::PickImage(
        Localize("photo_chooser_title"_key), kMaxSide,
        [self = engine::Ref<MediaSelector>(this)](const engine::FileChooserAnswer& answer) {
            // The callback holds a Ref to the selector, so an answer that finds it gone is dropped
            // before a member is touched.
            if (!self) return;
            if (answer.outcome != engine::FileChooserAnswer::Outcome::NoChooser) {
                self->MediaPickCallback(answer.path.string());
            } else if (self->openPictureList) {
                self->openPictureList();
            } else {
                engine::Debug::LogWarning("no file chooser, and no list of photos to choose from");
            }
        },
        PictureFolder::Locate());
}

void MediaSelector::MediaPickCallback(const std::string& path) {
    if (path.empty()) return;
    engine::ImageCodec::Loaded loaded = engine::ImageCodec::LoadPicture(path);
    if (!loaded) return failed(loaded.error, nullptr);
    engine::PixelBuffer small = engine::ScaleToFit(*loaded.picture, kMaxSide);
    // The full-size pixels are released here, before the PNG is written, as only the reduced
    // picture is needed from now on.
    loaded.picture.reset();
    // The file is written before the keys are set, so a failed save puts no new path in the
    // preferences. The name is fixed, so a new photo takes the place of the former copy.
    std::filesystem::path copy = CopyPath();
    if (!engine::ImageCodec::SavePNG(small, copy))
        return failed("the copy cannot be written to " + copy.string(), nullptr);
    {
        PlayerPrefs::Batch batch("the custom profile picture");
        PlayerPrefs::SetString(customAvatarKey, copy.string());
        PlayerPrefs::SetInt(pictureKey, kCustomPicture);
        if (!batch.Commit()) return failed("the choice cannot be stored", nullptr);
    }
    show(engine::Sprite::FromPixels(std::move(small), "custom avatar"), nullptr);
    if (onPictureChanged) onPictureChanged();
}

void MediaSelector::SetUserProfilePic(engine::Image* image) {
    std::string stored = PlayerPrefs::GetString(customAvatarKey);
    if (stored.empty()) return;
    // Loaded once for both pictures: a broken copy says so once.
    if (engine::SpritePtr sprite = LoadPicture(stored)) return show(sprite, image);
    // Forgotten with its "DP", so the next visit does not say it again.
    PlayerPrefs::Batch batch("a custom profile picture that no longer loads");
    // With the path gone, a later call returns at the empty check above. failed() sets the picture
    // kind to 0 while the batch is still open, so both changes belong to it.
    PlayerPrefs::DeleteKey(customAvatarKey);
    failed(lastError_, image);
}

std::shared_ptr<engine::Texture> MediaSelector::LoadPNG(const std::string& filePath) {
    std::error_code error;
    // The error_code form of exists() does not throw; a path that cannot be examined counts as
    // missing.
    if (filePath.empty() || !std::filesystem::exists(filePath, error)) {
        engine::Debug::Log("No File Found");
        lastError_ = "no file at " + filePath;
        return nullptr;
    }
    engine::ImageCodec::Loaded loaded = engine::ImageCodec::LoadPicture(filePath);
    if (!loaded) {
        lastError_ = loaded.error;
        engine::Debug::LogWarning("the picture " + filePath + " does not load: " + loaded.error);
        return nullptr;
    }
    return std::make_shared<engine::Texture>(std::move(*loaded.picture), "custom avatar");
}

engine::SpritePtr MediaSelector::LoadPicture(const std::string& imagePath) {
    std::shared_ptr<engine::Texture> texture = LoadPNG(imagePath);
    return texture ? engine::Sprite::Create(std::move(texture), "custom avatar") : nullptr;
}

void MediaSelector::failed(const std::string& error, engine::Image* image) {
    engine::Debug::LogWarning("Could Not Load Image Please Select Other Image: " + error);
    Toast::ShowToast(Localize("toast_photo_failed"_key), Toast::POSITION::BOTTOM, Toast::LENGTH::MEDIUM);
    PlayerPrefs::SetInt(pictureKey, 0);
    show(builtInAvatar ? builtInAvatar(0) : nullptr, image);
    if (onPictureChanged) onPictureChanged();
}

// A null sprite is assigned as well, so the old photo does not stay up when builtInAvatar is
// unset.
void MediaSelector::show(const engine::SpritePtr& sprite, engine::Image* image) {
    if (image) {
        image->sprite = sprite;
        return;
    }
    auto profile = UserProfileManager::instance();
    if (!profile) return;
    for (engine::Image* picture : {profile->myProfileImage, profile->mainCanvas_myProfile_image})
        if (picture) picture->sprite = sprite;
}
