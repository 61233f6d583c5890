#pragma once
// Pictures made by the tests themselves: a photo-like gradient, and JPEG files of it, since the
// game itself only ever reads JPEG.
#include <filesystem>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace testing_support {

// Smooth colour across, brightness down, opaque.
engine::PixelBuffer Gradient(int width, int height);
// A JPEG of the picture at `path` (quality 90); false when SDL2_image cannot write one.
bool SaveJPEG(const engine::PixelBuffer& picture, const std::filesystem::path& path);
std::string ReadBytes(const std::filesystem::path& path);
// A file that claims `bytes` bytes without taking them on disk.
void MakeSparseFile(const std::filesystem::path& path, uintmax_t bytes);

} // namespace testing_support
