#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {
uint64_t g_generation = 0; // textures made by an earlier renderer are stale
constexpr float kCanvasW = 1920, kCanvasH = 1080;

// A kept scaling that no drawn frame used for this long is let go.
constexpr uint64_t kPrescaleKeepFrames = 30;

uint8_t byte(float v) {
    return uint8_t(std::lround(Clamp01(v) * 255));
}

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
           (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

bool inside(const SDL_Rect& r, const SDL_Rect& clip) {
    return r.x >= clip.x && r.y >= clip.y && r.x + r.w <= clip.x + clip.w && r.y + r.h <= clip.y + clip.h;
}

// The whole pixels SDL's software renderer covers for a copy to `d`.
SDL_Rect coveredPixels(const SDL_FRect& d) {
    return {int(d.x), int(d.y), int(d.w), int(d.h)};
}

// Every pixel a quad with these corners can touch.
SDL_Rect touchedPixels(const Vec2 p[4]) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i)
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x), y0 = std::min(y0, p[i].y),
        y1 = std::max(y1, p[i].y);
    int l = int(std::floor(x0)) - 1, t = int(std::floor(y0)) - 1;
    return {l, t, int(std::ceil(x1)) + 1 - l, int(std::ceil(y1)) + 1 - t};
}

SDL_Rect sourcePixels(const Rect& r) {
    return {int(r.x), int(r.y), int(r.width), int(r.height)};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}
} // namespace

struct SdlRenderer::SdlTexture : Texture::BackendHandle {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0, version = 0;
    bool opaque = false; // every pixel fully covers what is under it
    ~SdlTexture() override {
        if (texture && generation == g_generation) SDL_DestroyTexture(texture);
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int width, int height) {
    // A composition longer than SDL_TEXTEDITING holds comes whole, as SDL_TEXTEDITING_EXT.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Report::Error(std::string("No display for a window: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL quietly picks an invisible off-screen driver; a window nobody can
    // see is no window, unless that driver was asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Report::Error("No display for a window");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer);
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (r->window_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, 0);
    if (!r->renderer_) {
        Report::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    r->generation_ = ++g_generation;
    r->software_ = isSoftware(r->renderer_);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->updateMapping();
    // SDL turns text input on with the display; it stays off until a text field edits, so no
    // input method takes keys meant for the game.
    SDL_StopTextInput();
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenSoftware(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer);
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Report::Error(std::string("Cannot make a software surface: ") + SDL_GetError());
        return nullptr;
    }
    r->generation_ = ++g_generation;
    r->software_ = isSoftware(r->renderer_);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->updateMapping();
    return r;
}

SdlRenderer::~SdlRenderer() {
    if (generation_ == g_generation) ++g_generation; // our textures die with the renderer
    for (auto& p : prescaled_)
        SDL_DestroyTexture(p.texture);
    for (auto& b : backdrops_)
        SDL_DestroyTexture(b.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlRenderer::updateMapping() {
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    scale_ = std::min(float(outW_) / kCanvasW, float(outH_) / kCanvasH);
    offsetX_ = std::floor((float(outW_) - kCanvasW * scale_) / 2);
    offsetY_ = std::floor((float(outH_) - kCanvasH * scale_) / 2);
}

Vec2 SdlRenderer::toPixels(Vec2 c) const {
    return {offsetX_ + c.x * scale_, offsetY_ + (kCanvasH - c.y) * scale_};
}

Vec2 SdlRenderer::CanvasFromPixels(Vec2 p) const {
    return {(p.x - offsetX_) / scale_, kCanvasH - (p.y - offsetY_) / scale_};
}

void SdlRenderer::BeginFrame(Color) {
    ++frame_;
    partial_ = spoiled_ = false;
    held_.clear();
    leading_ = true;
    updateMapping();
    lastW_ = outW_, lastH_ = outH_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The letterbox bars are black; the scene paints its own background.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    applyClip();
}

void SdlRenderer::BeginPartialFrame(Color clear, Rect area) {
    if (partial_ && !spoiled_) endBackdrop(); // the last area's
    held_.clear();
    leading_ = true;
    if (!partial_) { // the frame's first area
        updateMapping();
        if (outW_ != lastW_ || outH_ != lastH_) return BeginFrame(clear);
        ++frame_;
        partial_ = true;
        spoiled_ = false;
        presented_.clear();
    }
    clips_.clear();
    Vec2 a = toPixels({area.x, area.y + area.height}), b = toPixels({area.x + area.width, area.y});
    Vec2 corners[4] = {a, {a.x, b.y}, b, {b.x, a.y}};
    SDL_Rect canvas{int(offsetX_), int(offsetY_), int(std::lround(kCanvasW * scale_)),
                    int(std::lround(kCanvasH * scale_))};
    areaPixels_ = intersection(touchedPixels(corners), canvas);
    presented_.push_back(areaPixels_);
    // What BeginFrame's clear leaves there.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &areaPixels_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        clipPixels_ = {int(offsetX_), int(offsetY_), int(std::lround(kCanvasW * scale_)),
                       int(std::lround(kCanvasH * scale_))};
    } else {
        const Rect& r = clips_.back();
        clipPixels_ = {int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.width)),
                       int(std::ceil(r.height))};
    }
    SDL_Rect applied = partial_ ? intersection(clipPixels_, areaPixels_) : clipPixels_;
    SDL_RenderSetClipRect(renderer_, &applied);
}

SDL_Texture* SdlRenderer::prescaled(SDL_Texture* source, const Texture& texture, const SDL_Rect& src, int w,
                                    int h) {
    for (auto& p : prescaled_)
        if (p.textureId == texture.id() && p.version == texture.version() && p.w == w && p.h == h &&
            SDL_RectEquals(&p.src, &src)) {
            p.lastUsed = frame_;
            return p.texture;
        }
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    if (SDL_SetRenderTarget(renderer_, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // The same stretch the copy would make, once, without tint or blending; drawn 1:1 with
    // them afterwards it gives the very pixels of the stretched copy.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderCopy(renderer_, source, &src, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    // A picture that changes size as it moves (a card turning over) leaves a trail of sizes
    // drawn once: other sizes of it not drawn lately go.
    std::erase_if(prescaled_, [&](const Prescaled& p) {
        if (p.textureId != texture.id() || p.lastUsed + 2 > frame_) return false;
        SDL_DestroyTexture(p.texture);
        return true;
    });
    prescaled_.push_back({texture.id(), texture.version(), src, w, h, made, frame_});
    return made;
}

void SdlRenderer::dropUnusedPrescaled() {
    auto unused = [&](const auto& p) {
        if (p.lastUsed + kPrescaleKeepFrames >= frame_) return false;
        SDL_DestroyTexture(p.texture);
        return true;
    };
    std::erase_if(prescaled_, unused);
    std::erase_if(backdrops_, unused);
}

SdlRenderer::SdlTexture* SdlRenderer::upload(Texture& texture) {
    auto* handle = dynamic_cast<SdlTexture*>(texture.backend.get());
    bool stale = !handle || handle->generation != generation_ || handle->version != texture.version();
    if (!stale) return handle;
    const PixelBuffer& px = texture.pixels();
    if (px.empty()) return handle && handle->generation == generation_ ? handle : nullptr;
    if (!handle || handle->generation != generation_) {
        texture.backend = std::make_unique<SdlTexture>();
        handle = static_cast<SdlTexture*>(texture.backend.get());
    }
    if (handle->texture) SDL_DestroyTexture(handle->texture);
    handle->texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (!handle->texture) {
        Report::Error(std::string("Cannot upload texture '") + texture.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle->texture, nullptr, px.pixels.data(), px.width * 4);
    SDL_SetTextureBlendMode(handle->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle->texture, SDL_ScaleModeLinear);
    handle->opaque =
        std::all_of(px.pixels.begin(), px.pixels.end(), [](uint32_t p) { return p >> 24 == 0xFF; });
    handle->generation = generation_;
    handle->version = texture.version();
    if (texture.releaseAfterUpload) texture.ReleasePixels();
    return handle;
}

void SdlRenderer::Draw(Texture& texture, Rect src, const Quad& quad, Color tint) {
    if (spoiled_) return;
    Layer layer{&texture, src, {}, tint};
    for (int i = 0; i < 4; ++i)
        layer.corners[i] = toPixels(quad.corners[i]);
    if (holdAsBackdrop(layer)) return;
    endBackdrop();
    drawNow(layer);
}

bool SdlRenderer::holdAsBackdrop(const Layer& layer) {
    if (!leading_ || !software_) return false;
    const Vec2* p = layer.corners;
    // Only unflipped stretched pictures, which are kept at their drawn size anyway.
    bool upright = p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y &&
                   p[0].x < p[2].x && p[0].y > p[2].y;
    SDL_Rect covered = layer.covered();
    bool stretched = covered.w != int(layer.source.width) || covered.h != int(layer.source.height);
    if (!upright || !stretched || covered.w <= 0 || covered.h <= 0 || !clips_.empty() ||
        !inside(covered, clipPixels_)) {
        leading_ = false;
        return false;
    }
    held_.push_back(layer);
    return true;
}

void SdlRenderer::endBackdrop() {
    leading_ = false;
    if (held_.empty()) return;
    std::vector<Layer> layers = std::move(held_);
    held_.clear();
    const Backdrop* b = layers.size() > 1 ? backdrop(layers) : nullptr;
    if (!b) {
        for (const Layer& layer : layers)
            drawNow(layer);
        return;
    }
    if (partial_ && !SDL_HasIntersection(&areaPixels_, &b->rect)) return;
    SDL_RenderCopy(renderer_, b->texture, nullptr, &b->rect);
}

SDL_Rect SdlRenderer::Layer::covered() const {
    return coveredPixels(
        {corners[0].x, corners[2].y, corners[2].x - corners[0].x, corners[0].y - corners[2].y});
}

SdlRenderer::Layer::Key SdlRenderer::Layer::key() const {
    return {texture->id(), texture->version(), source, covered(), tint};
}

bool SdlRenderer::Layer::Key::operator==(const Key& o) const {
    return textureId == o.textureId && version == o.version && source == o.source &&
           SDL_RectEquals(&covered, &o.covered) && tint == o.tint;
}

const SdlRenderer::Backdrop* SdlRenderer::backdrop(const std::vector<Layer>& layers) {
    std::vector<Layer::Key> keys;
    for (const Layer& layer : layers)
        keys.push_back(layer.key());
    for (Backdrop& b : backdrops_)
        if (b.layers == keys) {
            b.lastUsed = frame_;
            return &b;
        }
    // Each layer at its drawn size first: making one switches the render target.
    std::vector<std::pair<SDL_Texture*, bool>> scaled;
    SDL_Rect bounds = layers.front().covered();
    for (const Layer& layer : layers) {
        SdlTexture* t = upload(*layer.texture);
        SDL_Rect covered = layer.covered(), s = sourcePixels(layer.source);
        SDL_Texture* picture = t ? prescaled(t->texture, *layer.texture, s, covered.w, covered.h) : nullptr;
        if (!picture) return nullptr;
        scaled.push_back({picture, t->opaque});
        SDL_UnionRect(&bounds, &covered, &bounds);
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h);
    if (!made) return nullptr;
    if (SDL_SetRenderTarget(renderer_, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // The layers over the black a frame starts from, with the very copies a frame makes.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        SDL_Rect at = layer.covered();
        at.x -= bounds.x, at.y -= bounds.y;
        copyTinted(scaled[i].first, scaled[i].second, layer.tint, at);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE); // opaque: the black is in it
    backdrops_.push_back({std::move(keys), bounds, made, frame_});
    return &backdrops_.back();
}

void SdlRenderer::copyTinted(SDL_Texture* picture, bool opaque, Color tint, const SDL_Rect& to) {
    SDL_SetTextureColorMod(picture, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(picture, byte(tint.a));
    // Blending an opaque picture gives its own pixels: a plain copy is far cheaper.
    SDL_SetTextureBlendMode(picture,
                            opaque && byte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, picture, nullptr, &to);
}

void SdlRenderer::drawNow(const Layer& layer) {
    Texture& texture = *layer.texture;
    const Rect& src = layer.source;
    const Color& tint = layer.tint;
    const Vec2* p = layer.corners;
    bool axisAligned = p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y;
    SDL_Rect touched = touchedPixels(p);
    if (partial_ && !SDL_HasIntersection(&areaPixels_, &touched)) return;
    SdlTexture* t = upload(texture);
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t->texture, byte(tint.a));
    // Blending an opaque picture gives its own pixels: a plain copy is far cheaper.
    SDL_BlendMode blend = t->opaque && byte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(t->texture, blend);
    // Axis-aligned pictures, the common case, take the exact copy path.
    if (axisAligned) {
        SDL_Rect s = sourcePixels(src);
        float x0 = std::min(p[0].x, p[2].x), y0 = std::min(p[0].y, p[2].y);
        SDL_FRect d{x0, y0, std::abs(p[2].x - p[0].x), std::abs(p[0].y - p[2].y)};
        int flip = (p[2].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (p[1].y > p[0].y ? SDL_FLIP_VERTICAL : 0);
        if (!(d.w > 0 && d.h > 0)) return;
        SDL_Rect covered = coveredPixels(d);
        // A picture made for its drawn size is a pixel off it at most, from rounding: it is
        // copied 1:1, crisp, rather than squeezed by a pixel.
        if (std::abs(covered.w - s.w) <= 1 && std::abs(covered.h - s.h) <= 1) {
            covered.w = s.w, covered.h = s.h;
            d.w = float(s.w), d.h = float(s.h);
        }
        bool stretched = flip == 0 && (covered.w != s.w || covered.h != s.h);
        // SDL's software renderer stretches a picture on every copy, and stretches a copy
        // the clip cuts from a rounded part of the source. Within the clip the picture kept
        // at its drawn size gives the very pixels of the stretched copy, and a 1:1 copy cuts
        // exactly, so a partial frame can redraw part of it.
        if (software_ && stretched && inside(covered, clipPixels_))
            if (SDL_Texture* scaled = prescaled(t->texture, texture, s, covered.w, covered.h)) {
                copyTinted(scaled, t->opaque, tint, covered);
                return;
            }
        if (partial_ && stretched && !inside(intersection(covered, clipPixels_), areaPixels_)) {
            spoiled_ = true; // the area's edge would cut it where a whole frame does not
            return;
        }
        // Flipped copies are stretched into a picture of their own first, so they cut exactly.
        SDL_RenderCopyExF(renderer_, t->texture, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // A quarter turn lands on the axes again, and SDL's software renderer copies such a
    // quad as a plain rectangle, squeezing the picture into the turned shape: it is copied
    // turned instead.
    bool quarterTurn = p[0].y == p[1].y && p[2].y == p[3].y && p[1].x == p[2].x && p[0].x == p[3].x;
    if (software_ && quarterTurn) {
        float w = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y),
              h = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
        float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
        SDL_FRect d{cx - w / 2, cy - h / 2, w, h};
        SDL_Rect s = sourcePixels(src);
        double angle = std::atan2(p[3].y - p[0].y, p[3].x - p[0].x) * 180 / 3.14159265358979323846;
        SDL_RenderCopyExF(renderer_, t->texture, &s, &d, angle, nullptr, SDL_FLIP_NONE);
        return;
    }
    // Triangles are filled pixel by pixel, the same under any clip. The tint goes on the
    // corners: SDL's software renderer leaves a texture's colour mod out of triangles.
    float tw = float(texture.width()), th = float(texture.height());
    float u0 = src.x / tw, u1 = (src.x + src.width) / tw, v0 = src.y / th, v1 = (src.y + src.height) / th;
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
    SDL_Color c{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, c, {u0, v1}},
                       {{p[1].x, p[1].y}, c, {u0, v0}},
                       {{p[2].x, p[2].y}, c, {u1, v0}},
                       {{p[3].x, p[3].y}, c, {u1, v1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, idx, 6);
}

void SdlRenderer::Fill(const Quad& quad, Color color) {
    if (spoiled_) return;
    endBackdrop();
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = toPixels(quad.corners[i]);
    if (p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y) {
        float x0 = std::min(p[0].x, p[2].x), y0 = std::min(p[0].y, p[2].y);
        SDL_FRect d{x0, y0, std::abs(p[2].x - p[0].x), std::abs(p[0].y - p[2].y)};
        SDL_Rect covered = coveredPixels(d);
        if (covered.w <= 0 || covered.h <= 0) return; // under a pixel wide: nothing is covered
        // A plain fill clips exactly; a rectangle the canvas's edge cuts keeps the
        // stretched-pixel drawing below, whose edges round differently. A mask's cut fills too:
        // the stretched one-pixel picture a mask cuts takes no source pixel and draws nothing.
        if (inside(covered, clipPixels_) || !clips_.empty()) {
            if (partial_ && !SDL_HasIntersection(&covered, &areaPixels_)) return;
            SDL_SetRenderDrawColor(renderer_, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
            SDL_RenderFillRectF(renderer_, &d);
            return;
        }
    }
    if (!white_) white_ = std::make_unique<Texture>(PixelBuffer(1, 1, Color::White().packed()), "white");
    Draw(*white_, {0, 0, 1, 1}, quad, color);
}

void SdlRenderer::PushClip(Rect c) {
    endBackdrop();
    Vec2 a = toPixels({c.x, c.y + c.height}), b = toPixels({c.x + c.width, c.y});
    Rect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::PopClip() {
    endBackdrop();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::EndFrame() {
    if (!spoiled_) endBackdrop();
    held_.clear();
    lastFrame_.reset();
    dropUnusedPrescaled();
    bool partial = std::exchange(partial_, false);
    if (window_ && partial && software_) {
        // The software renderer would send the whole window to the display; only the areas
        // drawn have changed.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, presented_.data(), int(presented_.size()));
    } else if (window_) {
        SDL_RenderPresent(renderer_);
    }
}

std::optional<PixelBuffer> SdlRenderer::ReadFrame() {
    if (lastFrame_) return lastFrame_;
    PixelBuffer out(outW_, outH_);
    if (surface_) {
        // The software renderer draws straight into the surface.
        SDL_LockSurface(surface_);
        for (int y = 0; y < outH_; ++y)
            std::memcpy(&out.at(0, y), static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        size_t(outW_) * 4);
        SDL_UnlockSurface(surface_);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                                    outW_ * 4) != 0) {
        Report::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    for (auto& p : out.pixels)
        p |= 0xFF000000u; // a screenshot is opaque
    lastFrame_ = std::move(out);
    return lastFrame_;
}

namespace {
KeyCode keyFor(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_g:
        return KeyCode::G;
    case SDLK_d:
        return KeyCode::D;
    case SDLK_k:
        return KeyCode::K;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_n:
        return KeyCode::N;
    case SDLK_F11:
        return KeyCode::F11;
    default:
        return KeyCode::None;
    }
}
} // namespace

bool SdlRenderer::PollEvents(std::vector<InputEvent>& out) {
    if (!window_) return true;
    bool open = true;
    SDL_Event e;
    // Window pixels can differ from renderer pixels on high-density screens.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = float(outW_) / float(std::max(ww, 1)), sy = float(outH_) / float(std::max(wh, 1));
    auto canvasAt = [&](int x, int y) { return CanvasFromPixels({float(x) * sx, float(y) * sy}); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                out.push_back({InputEvent::Type::PointerDown, canvasAt(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                out.push_back({InputEvent::Type::PointerUp, canvasAt(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            out.push_back({InputEvent::Type::PointerMove, canvasAt(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent scroll{InputEvent::Type::Scroll, canvasAt(e.wheel.mouseX, e.wheel.mouseY)};
            scroll.delta = Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
            out.push_back(scroll);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (KeyCode k = keyFor(e.key.keysym.sym); k != KeyCode::None) {
                InputEvent key{
                    e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, k};
                key.repeat = e.key.repeat != 0;
                key.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                key.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                out.push_back(key);
            }
            break;
        case SDL_TEXTINPUT:
            out.push_back({InputEvent::Type::Text, {}, KeyCode::None, e.text.text});
            break;
        case SDL_TEXTEDITING: {
            InputEvent composing{InputEvent::Type::Composition, {}, KeyCode::None, e.edit.text};
            composing.cursor = e.edit.start;
            out.push_back(composing);
            break;
        }
        case SDL_TEXTEDITING_EXT: { // a composition too long for SDL_TEXTEDITING's buffer
            InputEvent composing{
                InputEvent::Type::Composition, {}, KeyCode::None, e.editExt.text ? e.editExt.text : ""};
            composing.cursor = e.editExt.start;
            SDL_free(e.editExt.text);
            out.push_back(composing);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                redrawRequested_ = true;
                updateMapping(); // widgets ask the new scale before the frame is drawn
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return open;
}

void SdlRenderer::WaitForEvent(double seconds) {
    if (!window_ || !(seconds > 0)) return;
    SDL_WaitEventTimeout(nullptr, int(std::ceil(std::min(seconds, 3600.0) * 1000)));
}

void SdlRenderer::ToggleFullscreen() {
    if (!window_) return;
    bool full =
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(std::string("The window cannot change to full screen: ") + SDL_GetError());
    redrawRequested_ = true;
}

bool SdlRenderer::TakeRedrawRequest() {
    return std::exchange(redrawRequested_, false);
}

void SdlRenderer::SetTextInput(bool on, Rect area) {
    if (!window_) return;
    if (on) {
        // The rectangle is in window units, y down; the renderer's pixels may be denser.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        float sx = float(std::max(ww, 1)) / float(std::max(outW_, 1)),
              sy = float(std::max(wh, 1)) / float(std::max(outH_, 1));
        Vec2 topLeft = toPixels({area.x, area.y + area.height}),
             bottomRight = toPixels({area.x + area.width, area.y});
        SDL_Rect r{int(std::floor(topLeft.x * sx)), int(std::floor(topLeft.y * sy)),
                   int(std::ceil((bottomRight.x - topLeft.x) * sx)),
                   int(std::ceil((bottomRight.y - topLeft.y) * sy))};
        if (!textInput_ || !SDL_RectEquals(&r, &textInputRect_)) SDL_SetTextInputRect(&r);
        textInputRect_ = r;
        if (!textInput_) SDL_StartTextInput();
    } else if (textInput_) {
        SDL_StopTextInput();
    }
    textInput_ = on;
}

} // namespace engine
