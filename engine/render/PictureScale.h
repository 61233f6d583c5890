#pragma once
// Making pictures smaller without losing their look: every output pixel is the average of the
// area of the source it covers, weighted by how much of each source pixel falls inside it, so
// a 4000x3000 photo shrunk to 512 keeps its fine detail as shading instead of breaking into
// the jagged pattern that picking pixels gives. Colours are averaged premultiplied by their
// alpha, so transparent pixels lend no colour to their neighbours.
#include "engine/render/PixelBuffer.h"

namespace engine {

// The size a picture of `width` by `height` takes when its longer side is at most `maxSide`,
// keeping its shape (each side rounded, at least 1); the same size when it already fits.
struct PictureSize {
    int width = 0, height = 0;
    bool operator==(const PictureSize&) const = default;
};
PictureSize FitWithin(int width, int height, int maxSide);

// The picture at exactly `width` by `height`, each no larger than the source's side.
PixelBuffer ScaleDown(const PixelBuffer& picture, int width, int height);
// The picture with its longer side at most `maxSide` (FitWithin); a picture that fits
// comes back as it is.
PixelBuffer ScaleToFit(const PixelBuffer& picture, int maxSide);

} // namespace engine
