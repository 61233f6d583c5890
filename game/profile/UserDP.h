#pragma once
// The list of pictures players are shown with: the player's four built-in avatars (0 to 3),
// then the opponents' faces (4 on), whose names run parallel in assets/players.json. The player's
// choice is stored under "DP": 0 to 3 for a built-in avatar, kCustomPhoto for a photo of their own.
#include <vector>

#include "engine/render/Texture.h"

class UserDP {
public:
    static constexpr int kBuiltInAvatars = 4;
    static constexpr int kCustomPhoto = 4; // a stored "DP", not a picture of the list
    static constexpr const char* kStoredKey = "DP";

    static int Count(); // the pictures in the list
    // Picture i of the list; a number outside it is logged and gives picture 0. Each is drawn
    // the first time it is shown.
    static engine::SpritePtr getSprite(int i);
    static std::vector<engine::SpritePtr> avatars(); // the whole list, in order
    // The player's own photo, for a stored "DP" of kCustomPhoto. Photos are not read yet, so it
    // is picture 0 for now; reading the stored photo belongs here.
    static engine::SpritePtr CustomPhoto();
};
