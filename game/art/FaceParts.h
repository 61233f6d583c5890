#pragma once
// The parts of a portrait besides the face: where its features sit, its colours, its clothes
// and its hair and headwear, drawn in three layers: behind the body, over the shoulders, and in
// front of the face.
#include "game/art/FaceDrawing.h"

namespace face_art {

// Where a portrait's head and features sit, in drawing units; varied a little by face.
struct Geometry {
    float hw = 16, top = 23, chin = 66, jaw = 0.8f; // the head's half width, crown, chin, jaw width
    float eyeY = 45.6f, eyeDx = 6.5f, eyeW = 3, browY = 41;
    float noseY = 53.4f, noseW = 2.6f, mouthY = 58.9f, mouthW = 4;
    float neckW = 7, shoulderY = 80, shoulderW = 35;
};

// A portrait's colours.
struct Look {
    Color skin, hair, brow, lip, iris, cloth, trim, background;
};

inline const Color kGoldThread = art::Hex(0xd9aa3f);

Path HeadOutline(const Geometry& g);
// The neck, the shoulders and what is worn on them.
void Body(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k, uint32_t seed);
void HairBehind(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k);
void HairOverShoulders(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k);
// `head` is the head's cover, which the hair's shadow falls on.
void HairInFront(Painter& p, const Geometry& g, const FaceArt::Features& f, const Look& k, const Mask& head);

} // namespace face_art
