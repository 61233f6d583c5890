/*
 * Hands out player pictures by number and runs the profile's avatar list around one stored number.
 * SetupAvatars builds the entries in a fixed order, and UpdateUi tints the one whose child index
 * equals the stored choice, so position under the content carries meaning. setDp stores a new
 * choice, has the profile update if there is one, and tints the list again. The instance reference
 * and the set of numbers already logged are shared by all objects of the class.
 */
#include "game/profile/UserDP.h"

#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/art/FaceArt.h"
#include "game/profile/AvatarItem.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"

namespace {
std::set<int> g_said; // the broken stored numbers told this run, once each
} // namespace

int UserDP::Count() {
    return FaceArt::kFaces;
}

engine::SpritePtr UserDP::getSprite(int i, float diameter) {
    if (i < 0 || i >= Count()) {
        engine::Debug::LogWarning("picture " + std::to_string(i) + " is not in the avatar list of " +
                                  std::to_string(Count()) + ": picture 0 is shown");
        i = 0;
    }
    return FaceArt::Face(i, diameter);
}

std::vector<engine::SpritePtr> UserDP::avatars() {
    std::vector<engine::SpritePtr> list;
    for (int i = 0; i < Count(); ++i)
        list.push_back(FaceArt::Face(i));
    return list;
}

engine::SpritePtr UserDP::CustomPhoto() {
    const std::string stored = engine::PlayerPrefs::GetString(MediaSelector::customAvatarKey);
    if (!stored.empty()) {
        engine::ImageCodec::Loaded loaded = engine::ImageCodec::LoadPicture(stored);
        if (loaded) return engine::Sprite::FromPixels(std::move(*loaded.picture), "custom avatar");
        engine::Debug::LogWarning("the player's photo " + stored + " does not load (" + loaded.error +
                                  "): avatar 0 is shown");
    }
    return getSprite(0);
}

int UserDP::StoredDp() {
    const int dp = UserPrefs::ReadInt(kStoredKey);
    // A photo choice without a stored path becomes 0 before the range check, so it is not logged.
    if (dp == kCustomPhoto && engine::PlayerPrefs::GetString(MediaSelector::customAvatarKey).empty())
        return 0;
    // kCustomPhoto itself counts as valid: 4 is returned, while 5 or -1 goes on to the warning and
    // reads as 0.
    if (dp >= 0 && dp <= kCustomPhoto) return dp;
    // insert reports whether the number is new, which keeps the repeated calls from UpdateUi from
    // logging it again.
    if (g_said.insert(dp).second)
        engine::Debug::LogWarning("preference \"" + std::string(kStoredKey) + "\" holds " +
                                  std::to_string(dp) + ", which is no avatar: avatar 0 is shown");
    return 0;
}

void UserDP::Awake() {
    _instance = *this;
    // Only the menu's list has entries to build; elsewhere it serves pictures.
    if (content) SetupAvatars();
}

void UserDP::OnDestroy() {
    // If another object's Awake has already taken over the reference, destroying this one must not
    // clear it.
    if (_instance.get() == this) _instance = nullptr;
}

void UserDP::SetupAvatars() {
    if (!content) return;
    // Destroyed objects stay until the end of the frame, so each entry is also hidden and
    // detached. Detaching lowers childCount, which ends this loop and lets the new entries start
    // at index 0.
    while (content->childCount() > 0) {
        engine::GameObject& entry = content->GetChild(content->childCount() - 1)->gameObject();
        entry.SetActive(false);
        entry.transform().SetParent(nullptr, false);
        engine::Destroy(entry);
    }
    auto picture = [](engine::GameObject& entry) -> engine::Image* {
        engine::Transform* t = entry.transform().Find("Picture");
        return t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
    };
    for (int i = 0; i < avtarToDisplay; ++i) {
        engine::GameObject* entry = engine::Instantiate(avatarTemplate, content);
        if (!entry) return;
        if (auto* image = picture(*entry)) image->sprite = getSprite(i, entryDiameter);
        if (auto* item = entry->GetComponent<AvatarItem>()) item->id = i;
    }
    // With the default four avatars the photo's entry lands at child index 4, equal to
    // kCustomPhoto, so UpdateUi can tint it. Adding anything before it would shift that match.
    if (StoredDp() > kBuiltInAvatars - 1) {
        engine::GameObject* photo = engine::Instantiate(addPictureTemplate, content);
        if (!photo) return;
        photo->setName("CustomPhoto");
        if (auto* plus = photo->transform().Find("Plus")) plus->gameObject().SetActive(false);
        if (auto* caption = photo->transform().Find("Caption")) caption->gameObject().SetActive(false);
        // The image is handed to the media selector instead of being given a sprite here.
        if (media) media->SetUserProfilePic(picture(*photo));
        photo->AddComponent<AvatarItem>().id = kCustomPhoto;
    }
    engine::GameObject* add = engine::Instantiate(addPictureTemplate, content);
    if (!add) return;
    add->setName("AddPhoto");
    if (auto* image = picture(*add)) image->gameObject().SetActive(false);
    if (auto* button = add->GetComponent<engine::Button>())
        addClicked_ = button->onClick.Subscribe([this] {
            if (media) media->OnClickLoadImage();
        });
    UpdateUi();
}

void UserDP::UpdateUi() {
    if (!content) return;
    // Read once for the whole pass. With a choice of 2, the third child gets selectedItemColor and
    // the other children with an image turn white.
    const int chosen = StoredDp();
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* frame = content->GetChild(i)->gameObject().GetComponent<engine::Image>())
            frame->color = i == chosen ? selectedItemColor : engine::Color::White();
}

void UserDP::setDp(int i) {
    engine::Debug::Log("Setting DP:" + std::to_string(i));
    // Stored first, because UpdateUi reads the choice back through StoredDp. The number is not
    // checked here; StoredDp does that on reading.
    engine::PlayerPrefs::SetInt(kStoredKey, i);
    if (auto* profile = UserProfileManager::instance().get()) profile->UpdateProfile();
    UpdateUi();
}

void UserDP::ResetStatics() {
    _instance = nullptr;
    g_said.clear();
}
