#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {
namespace {
uint64_t g_generation = 0; // textures made by an earlier renderer are stale
constexpr float kCanvasW = 1920, kCanvasH = 1080;

uint8_t byte(float v) {
    return uint8_t(std::lround(Clamp01(v) * 255));
}
} // namespace

struct SdlRenderer::SdlTexture : Texture::BackendHandle {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0, version = 0;
    ~SdlTexture() override {
        if (texture && generation == g_generation) SDL_DestroyTexture(texture);
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int width, int height) {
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
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->updateMapping();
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
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->updateMapping();
    return r;
}

SdlRenderer::~SdlRenderer() {
    if (generation_ == g_generation) ++g_generation; // our textures die with the renderer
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
    updateMapping();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The letterbox bars are black; the scene paints its own background.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect canvas{int(offsetX_), int(offsetY_), int(std::lround(kCanvasW * scale_)),
                    int(std::lround(kCanvasH * scale_))};
    SDL_RenderSetClipRect(renderer_, &canvas);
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
    handle->generation = generation_;
    handle->version = texture.version();
    if (texture.releaseAfterUpload) texture.ReleasePixels();
    return handle;
}

void SdlRenderer::Draw(Texture& texture, Rect src, const Quad& quad, Color tint) {
    SdlTexture* t = upload(texture);
    if (!t) return;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = toPixels(quad.corners[i]);
    SDL_SetTextureColorMod(t->texture, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t->texture, byte(tint.a));
    // Axis-aligned pictures, the common case, take the exact copy path.
    if (p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y) {
        SDL_Rect s{int(src.x), int(src.y), int(src.width), int(src.height)};
        float x0 = std::min(p[0].x, p[2].x), y0 = std::min(p[0].y, p[2].y);
        SDL_FRect d{x0, y0, std::abs(p[2].x - p[0].x), std::abs(p[0].y - p[2].y)};
        int flip = (p[2].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (p[1].y > p[0].y ? SDL_FLIP_VERTICAL : 0);
        if (d.w > 0 && d.h > 0)
            SDL_RenderCopyExF(renderer_, t->texture, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    float tw = float(texture.width()), th = float(texture.height());
    float u0 = src.x / tw, u1 = (src.x + src.width) / tw, v0 = src.y / th, v1 = (src.y + src.height) / th;
    SDL_Color c{255, 255, 255, 255};
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, c, {u0, v1}},
                       {{p[1].x, p[1].y}, c, {u0, v0}},
                       {{p[2].x, p[2].y}, c, {u1, v0}},
                       {{p[3].x, p[3].y}, c, {u1, v1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, idx, 6);
}

void SdlRenderer::PushClip(Rect c) {
    Vec2 a = toPixels({c.x, c.y + c.height}), b = toPixels({c.x + c.width, c.y});
    Rect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    SDL_Rect s{int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.width)), int(std::ceil(r.height))};
    SDL_RenderSetClipRect(renderer_, &s);
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (clips_.empty()) {
        SDL_Rect canvas{int(offsetX_), int(offsetY_), int(std::lround(kCanvasW * scale_)),
                        int(std::lround(kCanvasH * scale_))};
        SDL_RenderSetClipRect(renderer_, &canvas);
    } else {
        const Rect& r = clips_.back();
        SDL_Rect s{int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.width)),
                   int(std::ceil(r.height))};
        SDL_RenderSetClipRect(renderer_, &s);
    }
}

void SdlRenderer::EndFrame() {
    lastFrame_.reset();
    if (window_) SDL_RenderPresent(renderer_);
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
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (KeyCode k = keyFor(e.key.keysym.sym); k != KeyCode::None && !e.key.repeat)
                out.push_back(
                    {e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, k});
            break;
        case SDL_TEXTINPUT:
            out.push_back({InputEvent::Type::Text, {}, KeyCode::None, e.text.text});
            break;
        default:
            break;
        }
    }
    return open;
}

} // namespace engine
