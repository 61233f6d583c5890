#pragma once
// Card faces and backs, drawn at start-up at the window's pixel density.
#include <vector>

#include "engine/render/Texture.h"

class CardArt {
public:
    static constexpr int kFaceSets = 7;                         // face designs
    static constexpr int kBacks = 6;                            // back designs
    static constexpr float kCardWidth = 170, kCardHeight = 238; // reference units of a card on the table

    // The 52 faces of face set `set` in face order: suits Club, Diamond, Heart, Spade, within
    // each suit Two .. King, then the Ace. A set out of range draws set 0.
    static std::vector<engine::SpritePtr> FaceSet(int set, float pixelsPerUnit);
    // One back design; an id out of range draws back 0.
    static engine::SpritePtr Back(int id, float pixelsPerUnit);

    // Names for the shop; out of range reads as the first.
    static const char* FaceSetName(int set);
    static const char* BackName(int id);

    // Face order: suit 1 Club .. 4 Spade, rank 1 Ace .. 13 King.
    static int FaceIndex(int suit, int rank);
    // Pixel size of a card at a density: the reference size, rounded, at least one pixel.
    static int PixelWidth(float pixelsPerUnit);
    static int PixelHeight(float pixelsPerUnit);
};
