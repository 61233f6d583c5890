#pragma once
// Pictures the renderer can draw. A Texture holds its pixels until a renderer uploads them
// (the upload may release the copy in memory); a Sprite is a rectangle of a texture.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace engine {

class Texture {
public:
    explicit Texture(PixelBuffer pixels, std::string name = {});
    // Drawn by `draw` the first time its pixels are asked for, which must give a picture of
    // this size: a picture of a list that may never be shown costs nothing until it is.
    Texture(int width, int height, std::function<PixelBuffer()> draw, std::string name = {});
    ~Texture();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Unique in the process: a drawing list tells pictures apart by it and version(), never
    // by an address that a later texture may reuse.
    uint64_t id() const { return id_; }

    // Pixels still held in memory (empty once released after an upload); a picture not drawn
    // yet is drawn now.
    const PixelBuffer& pixels() const;
    // Big pictures drop their copy in memory once the renderer holds them.
    bool releaseAfterUpload = false;
    void ReleasePixels() { pixels_ = PixelBuffer{}; }
    // Replaces the picture; the renderer uploads it again.
    void SetPixels(PixelBuffer pixels);

    // Renderer side: an opaque handle and the version it was made from.
    struct BackendHandle {
        virtual ~BackendHandle() = default;
    };
    std::unique_ptr<BackendHandle> backend;
    uint64_t version() const { return version_; }

private:
    mutable PixelBuffer pixels_;
    mutable std::function<PixelBuffer()> draw_;
    int width_, height_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect; // in texture pixels, origin top left
    std::string name;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
    static std::shared_ptr<Sprite> FromPixels(PixelBuffer pixels, std::string name = {});
    // A sprite of a whole texture drawn on first use.
    static std::shared_ptr<Sprite> Deferred(int width, int height, std::function<PixelBuffer()> draw,
                                            std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
