#pragma once
// The picture library of the themes: seven face sets and the card backs. Only the chosen
// face set is drawn; pictures are made once per window scale and kept for later tables.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

class CardSpriteHolder : public engine::Behaviour {
public:
    static inline engine::Ref<CardSpriteHolder> instance;
    static inline int cardFace = 0, cardBack = 0, background = 0;
    static void ResetStatics(); // back to the values at launch

    std::vector<engine::SpritePtr> CardFaceSprite_1, CardFaceSprite_2, CardFaceSprite_3, CardFaceSprite_4,
        CardFaceSprite_5, CardFaceSprite_6, CardFaceSprite_7;
    std::vector<engine::SpritePtr> CardBackSprite;

    // Face sets 1 to 6 choose lists 2 to 7; anything else the first.
    const std::vector<engine::SpritePtr>& GetFaceSprite();
    // Entry cardBack of the backs; none when out of range.
    engine::SpritePtr GetBackSprite() const;

    static int FaceListFor(int faceId) { return faceId >= 1 && faceId <= 6 ? faceId : 0; }

protected:
    void Awake() override;

private:
    std::vector<engine::SpritePtr>& list(int index);
    float pixelsPerUnit() const;
};
