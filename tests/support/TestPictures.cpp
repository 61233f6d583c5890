/*
 * Makes pictures in memory, writes them as JPEG through SDL_image, and handles raw files for the
 * tests.
 */
#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/core/Math.h"

namespace testing_support {

engine::PixelBuffer Gradient(int width, int height) {
    engine::PixelBuffer p(width, height);
    // Dividing by one less than the size takes the last pixel to 255, and the floor of 1 avoids a
    // division by zero for a single row or column. At width 5, x = 2 gives 510 / 4 = 127.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.at(x, y) = engine::Color::Rgba8(255 * x / std::max(1, width - 1),
                                              255 * y / std::max(1, height - 1), 128, 255)
                             .packed();
    return p;
}

bool SaveJPEG(const engine::PixelBuffer& picture, const std::filesystem::path& path) {
    IMG_Init(IMG_INIT_JPG);
    // The surface borrows the pixels without copying them, so the picture must outlive it, and
    // freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SaveJPG(surface, path.c_str(), 90) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MakeSparseFile(const std::filesystem::path& path, uintmax_t bytes) {
    // The temporary stream closes at the end of this statement, so its bytes are in the file
    // before the resize.
    std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF";
    std::filesystem::resize_file(path, bytes);
}

} // namespace testing_support
