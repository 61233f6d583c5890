#pragma once
// The pictures of the chosen face set and back, taken from the sprite holder when the table starts.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

class CardModel : public engine::Behaviour {
public:
    static inline engine::Ref<CardModel> instance;
    static void ResetStatics();               // back to the values at launch
    std::vector<engine::SpritePtr> cardFaces; // 52, in face order
    engine::SpritePtr cardBack;

    // The face of a card; none for a suit outside 1 to 4.
    engine::SpritePtr getCardFace(int suite, int rank) const;
    engine::SpritePtr getCardBack() const { return cardBack; }
    // Face-order index of a card (the Ace last in its suit); -1 for a suit outside 1 to 4.
    static int FaceIndex(int suite, int rank);
    // Names for the debug log.
    static std::string getSuit(int i);
    static std::string getRank(int i);

protected:
    void Awake() override;
    void Start() override;
};
