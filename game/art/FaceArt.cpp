#include "game/art/FaceArt.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "game/art/FaceDrawing.h"
#include "game/art/UiArt.h"

using Features = FaceArt::Features;
using Hair = FaceArt::Hair;
using Beard = FaceArt::Beard;
using Clothes = FaceArt::Clothes;

namespace {

// Young, middle-aged and older in turn, so every stretch of the list mixes the ages.
constexpr std::array<int, 8> kAges = {0, 1, 0, 2, 1, 0, 1, 2};

// Each age takes its styles in turn, so no style repeats before the others have come round.
const std::vector<Hair> kWomenHair[3] = {
    {Hair::LongStraight, Hair::Ponytail, Hair::Braid, Hair::Bob, Hair::LongWavy, Hair::Pixie, Hair::TopBun},
    {Hair::TopBun, Hair::Braid, Hair::LongWavy, Hair::Covered, Hair::LowBun, Hair::LongStraight, Hair::Bob},
    {Hair::LowBun, Hair::Covered, Hair::TopBun, Hair::Bob},
};
const std::vector<Hair> kMenHair[3] = {
    {Hair::Crop, Hair::Quiff, Hair::Curly, Hair::SidePart, Hair::Turban, Hair::Buzz, Hair::Medium},
    {Hair::SidePart, Hair::Receding, Hair::Crop, Hair::Medium, Hair::Curly, Hair::Buzz, Hair::Quiff},
    {Hair::Bald, Hair::Receding, Hair::SidePart, Hair::Turban, Hair::Crop},
};
// The hair colours (FacePortrait.cpp): 0 black, 1 soft black, 2 dark brown, 3 brown, 4 henna,
// 5 salt and pepper, 6 grey, 7 white.
const std::vector<int> kHairByAge[2][3] = {
    {{0, 1, 2, 0, 3, 1}, {0, 1, 2, 4, 0}, {6, 4, 7, 6}}, // women: henna is common among older women
    {{0, 1, 2, 0, 1, 3}, {0, 5, 1, 2, 5}, {6, 7, 5, 6}},
};
const std::vector<Beard> kBeards[3] = {
    {Beard::None, Beard::Stubble, Beard::Short, Beard::None, Beard::Moustache, Beard::Goatee},
    {Beard::Moustache, Beard::Full, Beard::None, Beard::Goatee, Beard::Short, Beard::Stubble},
    {Beard::Moustache, Beard::None, Beard::Full, Beard::Short},
};
const std::vector<Clothes> kWomenClothes[3] = {
    {Clothes::Top, Clothes::KurtiDupatta, Clothes::TShirt, Clothes::Saree, Clothes::Top},
    {Clothes::Saree, Clothes::KurtiDupatta, Clothes::Top, Clothes::Saree},
    {Clothes::Saree, Clothes::KurtiDupatta},
};
const std::vector<Clothes> kMenClothes[3] = {
    {Clothes::TShirt, Clothes::Shirt, Clothes::Kurta, Clothes::TShirt, Clothes::Shirt},
    {Clothes::Shirt, Clothes::Kurta, Clothes::NehruJacket, Clothes::TShirt},
    {Clothes::Kurta, Clothes::NehruJacket, Clothes::Shirt},
};

float Chance(int i, uint32_t salt) {
    return art::Unit(art::Hash(uint32_t(i) * 0x9e3779b1u ^ salt));
}

template <class T>
const T& Pick(const std::vector<T>& list, int n) {
    return list[size_t(n) % list.size()];
}

// Styles that leave the ears in sight, where earrings show.
bool EarsShow(Hair h) {
    return h == Hair::Braid || h == Hair::Ponytail || h == Hair::TopBun || h == Hair::LowBun ||
           h == Hair::Pixie;
}

} // namespace

bool FaceArt::IsWoman(int i) {
    return i >= kPlayerAvatars && i < kFaces && (i - kPlayerAvatars) % 2 == 0;
}

FaceArt::Features FaceArt::Of(int i) {
    if (i < kPlayerAvatars || i >= kFaces) i = kPlayerAvatars;
    Features f;
    const int j = i - kPlayerAvatars, g = j / 2; // g: the place among those of the same sex
    f.woman = IsWoman(i);
    f.age = kAges[size_t(g) % kAges.size()];
    int nth = 0; // the place among those of the same sex and age
    for (int k = 0; k < g; ++k)
        nth += kAges[size_t(k) % kAges.size()] == f.age ? 1 : 0;
    const int sex = f.woman ? 0 : 1;

    f.skin = (g * 3 + (f.woman ? 0 : 5)) % kSkinTones;
    f.hair = Pick(f.woman ? kWomenHair[f.age] : kMenHair[f.age], nth);
    f.hairColour = Pick(kHairByAge[sex][f.age], nth + g);
    // Brown and henna hair all but vanish against the deeper skins: those are black.
    if (f.skin >= 6 && f.hairColour >= 2 && f.hairColour <= 4) f.hairColour = g % 2;
    if (!f.woman) f.beard = f.hair == Hair::Turban ? Beard::Full : Pick(kBeards[f.age], nth * 2 + g);
    const float glasses[3] = {0.18f, 0.32f, 0.55f};
    if (Chance(i, 0x61) < glasses[f.age])
        f.glasses = Chance(i, 0x62) < 0.5f ? Glasses::Round : Glasses::Square;
    f.clothes = Pick(f.woman ? kWomenClothes[f.age] : kMenClothes[f.age], nth + g / 3);
    const float mouth = Chance(i, 0x63);
    f.mouth = mouth < 0.5f ? Mouth::Smile : mouth < 0.78f ? Mouth::Grin : Mouth::Soft;
    f.cloth = (g * 5 + (f.woman ? 3 : 0) + f.age) % kClothColours;
    f.trim = (f.cloth + 4 + g % 5) % kClothColours;
    f.background = (g * 7 + (f.woman ? 0 : 5)) % kBackgrounds;
    if (f.woman) {
        const float bindi[3] = {0.4f, 0.75f, 0.8f};
        f.bindi = f.hair != Hair::Covered && Chance(i, 0x64) < bindi[f.age];
        f.noseStud = Chance(i, 0x65) < (f.age == 0 ? 0.2f : 0.35f);
        f.earrings = EarsShow(f.hair) && (f.age > 0 || Chance(i, 0x66) < 0.7f);
        f.necklace = f.age > 0 && f.hair != Hair::Covered && Chance(i, 0x67) < 0.7f;
        f.flowers = (f.hair == Hair::LowBun || f.hair == Hair::TopBun || f.hair == Hair::Braid) &&
                    Chance(i, 0x68) < 0.55f;
    }
    return f;
}

engine::PixelBuffer FaceArt::Draw(int i, int pixels) {
    if (i < 0 || i >= kFaces) i = 0;
    if (i < kPlayerAvatars) {
        face_art::Painter p(std::max(1, pixels));
        face_art::DrawAvatar(p, i);
        return p.Take();
    }
    // Close enough that the face fills the seat's little disc.
    face_art::Painter p(std::max(1, pixels), 1.2f, {face_art::kMid, 44});
    face_art::DrawPortrait(p, Of(i), i);
    return p.Take();
}

engine::SpritePtr FaceArt::Face(int i, float diameter) {
    if (i < 0 || i >= kFaces) i = 0;
    // Kept for the whole process, across ResetGameStatics: a picture depends on its key alone.
    static std::map<std::tuple<int, float, float>, engine::SpritePtr> kept;
    const float scale = UiArt::Scale();
    auto& sprite = kept[{i, diameter, scale}];
    if (!sprite) {
        const int pixels = Raster::Pixels(diameter, scale);
        sprite = engine::Sprite::Deferred(
            pixels, pixels, [i, pixels] { return Draw(i, pixels); }, "face " + std::to_string(i));
    }
    return sprite;
}
