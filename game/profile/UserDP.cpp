#include "game/profile/UserDP.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/art/FaceArt.h"

int UserDP::Count() {
    return FaceArt::kFaces;
}

engine::SpritePtr UserDP::getSprite(int i) {
    if (i < 0 || i >= Count()) {
        engine::Debug::LogWarning("picture " + std::to_string(i) + " is not in the avatar list of " +
                                  std::to_string(Count()) + ": picture 0 is shown");
        i = 0;
    }
    return FaceArt::Face(i);
}

std::vector<engine::SpritePtr> UserDP::avatars() {
    std::vector<engine::SpritePtr> list;
    for (int i = 0; i < Count(); ++i)
        list.push_back(FaceArt::Face(i));
    return list;
}

engine::SpritePtr UserDP::CustomPhoto() {
    return FaceArt::Face(0);
}
