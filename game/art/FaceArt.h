#pragma once
// The players' pictures, one list: the player's own four avatars (0 to 3), then eighty
// opponents (4 to 83), each a round portrait, head and shoulders on a coloured disc, drawn from
// its index alone. The opponents' names (assets/players.json) run parallel to it.
#include "engine/render/Texture.h"

class FaceArt {
public:
    static constexpr int kPlayerAvatars = 4, kFaces = 84;
    static constexpr float kDiameter = 96; // reference units: about the seats' size

    // Picture i (the first outside the list), `diameter` units across at the window's scale. Kept
    // once a process and drawn the first time its pixels are asked for, so a list of 84 costs
    // nothing until a face is shown.
    static engine::SpritePtr Face(int i, float diameter = kDiameter);
    // Picture i drawn now, `pixels` wide and high.
    static engine::PixelBuffer Draw(int i, int pixels);

    // What an opponent is drawn with. Women and men alternate, so a name list can follow them.
    enum class Hair {
        // women
        LongStraight,
        LongWavy,
        Braid,
        Ponytail,
        TopBun,
        LowBun,
        Bob,
        Pixie,
        Covered,
        // men
        Crop,
        SidePart,
        Quiff,
        Curly,
        Buzz,
        Medium,
        Receding,
        Bald,
        Turban,
    };
    enum class Beard { None, Stubble, Moustache, Goatee, Short, Full };
    enum class Glasses { None, Round, Square };
    enum class Clothes { TShirt, Shirt, Kurta, NehruJacket, Saree, KurtiDupatta, Top };
    enum class Mouth { Smile, Grin, Soft };
    struct Features {
        bool woman = false;
        int age = 0;  // 0 young, 1 middle-aged, 2 older
        int skin = 0; // one of kSkinTones, light to deep
        Hair hair = Hair::Crop;
        int hairColour = 0; // one of kHairColours
        Beard beard = Beard::None;
        Glasses glasses = Glasses::None;
        Clothes clothes = Clothes::TShirt;
        Mouth mouth = Mouth::Smile;
        int cloth = 0, trim = 0; // kClothColours
        int background = 0;      // kBackgrounds
        bool bindi = false, noseStud = false, earrings = false, necklace = false, flowers = false;
    };
    static constexpr int kSkinTones = 10, kHairColours = 8, kClothColours = 14, kBackgrounds = 12;
    static Features Of(int i); // an opponent, 4 to 83; anything else reads as the first
    static bool IsWoman(int i);
};
