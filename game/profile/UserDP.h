#pragma once
// The list of pictures players are shown with: the player's four built-in avatars (0 to 3),
// then the opponents' faces (4 on), whose names run parallel in assets/players.json. The player's
// choice is stored under "DP": 0 to 3 for a built-in avatar, kCustomPhoto for a photo of their own.
// As the main menu's component it is also the profile's avatar list: the built-in avatars, the
// photo once there is one, and the add-photo entry, the chosen one tinted.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"

class MediaSelector;

class UserDP : public engine::Behaviour {
public:
    static constexpr int kBuiltInAvatars = 4;
    static constexpr int kCustomPhoto = 4; // a stored "DP", not a picture of the list
    static constexpr const char* kStoredKey = "DP";

    static engine::Ref<UserDP> instance() { return _instance; }
    static void ResetStatics();

    static int Count(); // the pictures in the list
    // Picture i of the list, `diameter` units across; a number outside it is logged and gives
    // picture 0. Each is drawn the first time it is shown.
    static engine::SpritePtr getSprite(int i, float diameter = 96);
    static std::vector<engine::SpritePtr> avatars(); // the whole list, in order
    // The player's own photo, for a stored "DP" of kCustomPhoto: the stored copy, or picture 0
    // when there is none or it no longer reads.
    static engine::SpritePtr CustomPhoto();
    // The stored choice: 0 to 4; anything else is logged and read as 0, as is a photo that
    // was never stored.
    static int StoredDp();

    engine::Template avatarTemplate;     // an entry with an AvatarItem and a "Picture" image
    engine::Template addPictureTemplate; // the photo's entry and the add-photo button
    engine::RectTransform* content = nullptr;
    MediaSelector* media = nullptr;
    int avtarToDisplay = kBuiltInAvatars;
    engine::Color selectedItemColor{0.2f, 1, 0.2f, 1};
    float entryDiameter = 124; // the pictures' size in the entries

    void setDp(int i);
    void SetupAvatars();
    void UpdateUi();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UserDP> _instance;
    engine::Subscription addClicked_; // the add-photo entry's
};
