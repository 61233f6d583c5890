#pragma once
// The player's own photo as their profile picture: asked for through the desktop's file
// chooser (or the game's list of the pictures folder when there is none), kept as a PNG copy of
// at most 512 pixels a side in the data folder, so it stays when the original goes, and shown
// on both profile pictures.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

class MediaSelector : public engine::Behaviour {
public:
    // The stored choice: the copy's path, and the profile picture's kind, kCustomPicture for
    // the photo (the built-in avatars, chosen elsewhere, are numbered below it).
    static inline const std::string customAvatarKey = "userCustomAvatar";
    static inline const std::string pictureKey = "DP";
    static constexpr int kCustomPicture = 4;
    static constexpr int kMaxSide = 512;
    static std::filesystem::path CopyPath(); // avatar.png in the data folder

    // The Load Image button: the desktop's chooser, or openPictureList when there is none.
    void OnClickLoadImage();
    // A chosen file: copied, stored ("userCustomAvatar" and "DP" together) and shown. An empty
    // path is a cancel and keeps the picture as it is. A file that does not load shows one
    // toast, stores "DP" 0 and shows built-in avatar 0.
    void MediaPickCallback(const std::string& path);
    // The stored copy onto `image`, or onto both of the profile manager's pictures when none is
    // given; nothing when no photo is stored. A copy that no longer loads is treated as a
    // failed choice, and forgotten.
    void SetUserProfilePic(engine::Image* image = nullptr);

    // Reading a picture file (PNG, JPEG or WebP) whole: none when it does not load, with a log
    // line ("No File Found" when there is no file).
    std::shared_ptr<engine::Texture> LoadPNG(const std::string& filePath);
    // A picture of all of it, drawn centred in the image that shows it.
    engine::SpritePtr LoadPicture(const std::string& imagePath);

    // Set by whoever builds the scene. The built-in avatar of an index (none draws a plain disc),
    // and the game's own list of photos, which answers through MediaPickCallback.
    std::function<engine::SpritePtr(int)> builtInAvatar;
    std::function<void()> openPictureList;
    // After a choice was stored, or fell back to avatar 0: the avatar list shows it.
    std::function<void()> onPictureChanged;

private:
    void failed(const std::string& error, engine::Image* image);
    void show(const engine::SpritePtr& sprite, engine::Image* image);
    std::string lastError_; // why the last load failed
};
