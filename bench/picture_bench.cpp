// The custom photo's cost: a phone-sized photo shrunk to the avatar's 512 pixels and to a list
// thumbnail, and such a photo decoded from JPEG, which the list does once a row comes near view.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/ImageCodec.h"
#include "engine/render/PictureScale.h"

namespace {

engine::PixelBuffer photo() {
    engine::PixelBuffer p(4000, 3000);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.at(x, y) = engine::Color::Rgba8(x * 255 / 3999, y * 255 / 2999, (x ^ y) & 255).packed();
    return p;
}

void ShrinkPhoto(benchmark::State& state) {
    engine::PixelBuffer big = photo();
    for (auto _ : state) {
        engine::PixelBuffer small = engine::ScaleToFit(big, int(state.range(0)));
        benchmark::DoNotOptimize(small.pixels.data());
    }
}
BENCHMARK(ShrinkPhoto)->ArgName("side")->Arg(512)->Arg(128)->Unit(benchmark::kMillisecond);

void DecodeJpegPhoto(benchmark::State& state) {
    engine::PixelBuffer big = photo();
    IMG_Init(IMG_INIT_JPG);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(big.pixels.data(), big.width, big.height, 32,
                                                              big.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::string path = (std::filesystem::temp_directory_path() / "velmora-bench-photo.jpg").string();
    IMG_SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    for (auto _ : state) {
        auto loaded = engine::ImageCodec::LoadPicture(path);
        benchmark::DoNotOptimize(loaded.picture);
    }
    std::remove(path.c_str());
}
BENCHMARK(DecodeJpegPhoto)->Unit(benchmark::kMillisecond);

} // namespace
