#include "game/cards/CardSpriteHolder.h"

#include <map>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "game/art/CardArt.h"
#include "game/art/UiArt.h"
#include "game/profile/UserPrefs.h"

namespace {
// Drawn pictures by (face set, pixels per unit); the same for every table of a session.
// Kept across ResetGameStatics: an entry depends on its key alone, and its textures keep their
// pixels, so a later renderer uploads them again.
std::map<std::pair<int, float>, std::vector<engine::SpritePtr>>& faceCache() {
    static std::map<std::pair<int, float>, std::vector<engine::SpritePtr>> cache;
    return cache;
}
std::map<std::pair<int, float>, engine::SpritePtr>& backCache() {
    static std::map<std::pair<int, float>, engine::SpritePtr> cache;
    return cache;
}
} // namespace

void CardSpriteHolder::Awake() {
    instance = this;
    cardFace = UserPrefs::CardFace();
    cardBack = UserPrefs::CardBack();
    background = UserPrefs::Background();
    float ppu = pixelsPerUnit();
    CardBackSprite.clear();
    for (int id = 0; id < CardArt::kBacks; ++id) {
        auto& back = backCache()[{id, ppu}];
        if (!back) back = CardArt::Back(id, ppu);
        CardBackSprite.push_back(back);
    }
}

// At the window's scale, or at a token one when nothing is drawn.
float CardSpriteHolder::pixelsPerUnit() const {
    return UiArt::Scale();
}

std::vector<engine::SpritePtr>& CardSpriteHolder::list(int index) {
    std::vector<engine::SpritePtr>* lists[] = {&CardFaceSprite_1, &CardFaceSprite_2, &CardFaceSprite_3,
                                               &CardFaceSprite_4, &CardFaceSprite_5, &CardFaceSprite_6,
                                               &CardFaceSprite_7};
    return *lists[index];
}

const std::vector<engine::SpritePtr>& CardSpriteHolder::GetFaceSprite() {
    int index = FaceListFor(cardFace);
    auto& faces = list(index);
    if (faces.empty()) {
        auto& cached = faceCache()[{index, pixelsPerUnit()}];
        if (cached.empty()) cached = CardArt::FaceSet(index, pixelsPerUnit());
        faces = cached;
    }
    return faces;
}

engine::SpritePtr CardSpriteHolder::GetBackSprite() const {
    if (cardBack < 0 || cardBack >= int(CardBackSprite.size())) return nullptr;
    return CardBackSprite[size_t(cardBack)];
}

void CardSpriteHolder::ResetStatics() {
    instance = nullptr;
    cardFace = cardBack = background = 0;
}
