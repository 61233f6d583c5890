#include "engine/platform/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

constexpr uint32_t kMaxSide = 16384;

void ensureInit() {
    static bool done = false;
    if (done) return;
    done = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Report::Warning(std::string("PNG support does not start: ") + IMG_GetError());
}

std::optional<PixelBuffer> fail(std::string_view reason) {
    Report::Warning("image does not decode: " + std::string(reason));
    return std::nullopt;
}

// An SDL stream that appends to a string, since the encoded size is not known up front.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr; // write position, as an offset
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto& text = *static_cast<std::string*>(self->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(reinterpret_cast<intptr_t>(self->hidden.unknown.data2))
                                              : Sint64(text.size());
        Sint64 at = base + offset;
        if (at < 0) return SDL_SetError("seek before start");
        self->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(at));
        return at;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& text = *static_cast<std::string*>(self->hidden.unknown.data1);
        size_t at = size_t(reinterpret_cast<intptr_t>(self->hidden.unknown.data2));
        size_t n = size * count;
        if (text.size() < at + n) text.resize(at + n);
        std::memcpy(text.data() + at, data, n);
        self->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(at + n));
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

std::optional<PixelBuffer> ImageCodec::DecodePNG(std::span<const uint8_t> bytes) {
    ensureInit();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    // IMG_Load would sniff every format it knows; only PNG is expected here.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        return fail("not a PNG");
    }
    // A downloaded picture may claim any size; refuse before the decoder allocates for it.
    if (bytes.size() >= 24) {
        auto side = [&](size_t at) {
            return uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        };
        if (side(16) > kMaxSide || side(20) > kMaxSide) {
            SDL_RWclose(rw);
            return fail("larger than " + std::to_string(kMaxSide) + " pixels a side");
        }
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return fail(IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(SDL_GetError());

    PixelBuffer picture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&picture.at(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

std::optional<PixelBuffer> ImageCodec::DecodePNG(std::string_view bytes) {
    return DecodePNG(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<PixelBuffer> ImageCodec::LoadPNG(const std::filesystem::path& path) {
    auto bytes = FileSystem::ReadFile(path);
    return bytes ? DecodePNG(*bytes) : std::nullopt;
}

std::optional<std::string> ImageCodec::EncodePNG(const PixelBuffer& picture) {
    if (picture.empty() || picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) {
        Report::Warning("image does not encode: " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " with " + std::to_string(picture.pixels.size()) +
                        " pixels");
        return std::nullopt;
    }
    ensureInit();
    // SDL only reads the pixels here, but its surface type has no const form.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::string out;
    SDL_RWops* rw = surface ? stringWriter(out) : nullptr;
    bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!ok) Report::Warning(std::string("image does not encode: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    if (!ok) return std::nullopt;
    return out;
}

bool ImageCodec::SavePNG(const PixelBuffer& picture, const std::filesystem::path& path) {
    auto bytes = EncodePNG(picture);
    return bytes && FileSystem::WriteFileAtomic(path, *bytes);
}

} // namespace engine
