// The windowed backend on SDL_Renderer. Quads are gathered into one geometry
// call per run of the same texture and clip, which keeps thousands of sprites
// cheap even on a software rasteriser.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/video/input.h"
#include "platform/video/video_backend.h"

namespace engine {
namespace {

struct TextureSlot {
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;  // made on first use from the kept pixels
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // the used part, pixelsWidth wide
    int pixelsWidth = 0;
};

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

class SdlVideo final : public VideoBackend {
public:
    explicit SdlVideo(const WindowOptions& options) : options_(options) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw std::runtime_error(std::string("cannot start the video system: ") +
                                     SDL_GetError());
        }
        window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.windowWidth, options.windowHeight, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            std::string why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error("cannot open the window: " + why);
        }
        renderer_ = MakeRenderer(options.vsync);
        if (!renderer_) {
            std::string why = SDL_GetError();
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error("cannot make a renderer: " + why);
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0 &&
            (SDL_strcmp(info.name, "opengl") == 0 || SDL_strcmp(info.name, "opengles2") == 0)) {
            glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        }
        // Letter-boxed portrait screen at any window size.
        SDL_RenderSetLogicalSize(renderer_, options.logicalWidth, options.logicalHeight);
    }

    ~SdlVideo() override {
        for (auto& [id, slot] : textures_) Free(slot);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last SDL user also ends SDL's own helpers (its D-Bus connection).
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }

    bool Windowed() const override { return true; }

    bool PresentsFrames() const override { return true; }

    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override {
        TextureId id = ++lastId_;
        Upload(textures_[id], width, height, rgba);
        return id;
    }

    void UpdateTexture(TextureId id, int width, int height, const uint32_t* rgba) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        if (current_ == id) Flush();
        Upload(it->second, width, height, rgba);
    }

    void UpdateTextureRegion(TextureId id, int x, int y, int width, int height,
                             const uint32_t* rgba) override {
        auto it = textures_.find(id);
        if (it == textures_.end() || width <= 0 || height <= 0) return;
        TextureSlot& slot = it->second;
        if (current_ == id) Flush();
        SDL_Rect r{x, y, width, height};
        SDL_UpdateTexture(slot.texture, &r, rgba, width * 4);
        // Regions are for generated pictures (text); they have no silhouette.
        slot.pixels.clear();
        slot.pixelsWidth = 0;
        if (slot.silhouette) SDL_DestroyTexture(slot.silhouette);
        slot.silhouette = nullptr;
    }

    void DestroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        if (current_ == id) Flush();
        Free(it->second);
        textures_.erase(it);
    }

    void BeginFrame(Color clear) override {
        if (presentDue_) SDL_RenderPresent(renderer_);
        presentDue_ = false;
        batches_ = 0;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_Color c = ToSdl(clear);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // A clear covers the whole window, letter-box bars included: when there are bars they
        // are cleared black and the screen filled, otherwise one clear does both.
        const bool bars = std::abs(w * options_.logicalHeight - h * options_.logicalWidth) >
                          std::max(options_.logicalWidth, options_.logicalHeight);
        SDL_SetRenderDrawColor(renderer_, bars ? 0 : c.r, bars ? 0 : c.g, bars ? 0 : c.b, 255);
        SDL_RenderClear(renderer_);
        if (bars) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            SDL_Rect all{0, 0, options_.logicalWidth, options_.logicalHeight};
            SDL_RenderFillRect(renderer_, &all);
        }
    }

    void SetClip(const Rect& clip) override {
        Flush();
        if (clip.Empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        SDL_Rect r{int(clip.x), int(options_.logicalHeight - clip.YMax()), int(clip.w + 0.5f),
                   int(clip.h + 0.5f)};
        SDL_RenderSetClipRect(renderer_, &r);
    }

    void Draw(const DrawQuad& q) override {
        SDL_Texture* texture = nullptr;
        float tw = 1, th = 1;
        if (q.texture != kNoTexture) {
            auto it = textures_.find(q.texture);
            if (it == textures_.end()) return;
            texture = q.silhouette ? Silhouette(it->second) : it->second.texture;
            tw = float(it->second.width);
            th = float(it->second.height);
        }
        if (texture != currentTexture_) Flush();
        currentTexture_ = texture;
        current_ = q.texture;
        float u0 = q.source.x / tw, u1 = q.source.XMax() / tw;
        float v0 = q.source.y / th, v1 = q.source.YMax() / th;
        if (q.flipX) std::swap(u0, u1);
        const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        SDL_Color color = ToSdl(q.color);
        int base = int(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back(
                {{q.corners.p[i].x, options_.logicalHeight - q.corners.p[i].y}, color, uv[i]});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }

    bool EndFrame(const std::string& screenshotPath) override {
        Flush();
        bool ok = true;
        if (!screenshotPath.empty()) ok = Screenshot(screenshotPath);
        // The window's very first picture is not held back.
        if (!glFlush_ || !shownOnce_) {
            SDL_RenderPresent(renderer_);
            shownOnce_ = true;
            return ok;
        }
        // A driver that draws on the processor (Mesa's llvmpipe, where there is no graphics
        // card) starts drawing the frame at the flush, on its own threads, and the swap waits for
        // it. The swap is left to the start of the next frame, so the game's next frame step runs
        // while this one is drawn; the frame shows that much later, as with a swap chain.
        SDL_RenderFlush(renderer_);
        glFlush_();
        presentDue_ = true;
        return ok;
    }

    void PollEvents(std::vector<InputEvent>& events) override {
        SDL_Event e;
        using Kind = InputEvent::Kind;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    events.push_back({Kind::Quit, {}, -1});
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        events.push_back({Kind::FocusLost, {}, -1});
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        events.push_back({Kind::FocusGained, {}, -1});
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    events.push_back({Kind::FocusLost, {}, -1});
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    events.push_back({Kind::FocusGained, {}, -1});
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                        if (!e.key.repeat) events.push_back({Kind::Back, {}, -1});
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    events.push_back(
                        {e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                         Flip(float(e.button.x), float(e.button.y)), -1});
                    break;
                case SDL_MOUSEMOTION:
                    events.push_back(
                        {Kind::PointerMove, Flip(float(e.motion.x), float(e.motion.y)), -1});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                                : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                         : Kind::PointerMove;
                    // SDL moves a touch in a letter-box bar onto the screen's edge; pressing
                    // there must not press what sits at the edge. (Its later moves and
                    // release belong to no press and are ignored.)
                    if (kind == Kind::PointerDown && OnClampedEdge(e.tfinger.x, e.tfinger.y)) {
                        break;
                    }
                    events.push_back({kind, FingerToLogical(e.tfinger.x, e.tfinger.y),
                                      int64_t(e.tfinger.fingerId)});
                    break;
                }
                default:
                    break;
            }
        }
    }

    int LastFrameBatches() const override { return batches_; }

private:
    // SDL's first accelerated renderer (OpenGL where there is a driver; without a graphics card
    // Mesa's llvmpipe draws on all cores, several times faster than SDL's software renderer),
    // else the software one. SDL_RENDER_DRIVER names another choice; one that is not available
    // here is reported and the usual order is taken.
    SDL_Renderer* MakeRenderer(bool vsync) {
        // SDL stops gathering its commands when a driver is named; they still pay here.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | sync);
        if (!renderer) {
            Log::Error(std::string("video: no accelerated renderer (") + SDL_GetError() +
                       "), drawing in software");
            renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | sync);
        }
        SDL_RendererInfo info;
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return renderer;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (asked && *asked && SDL_strcasecmp(asked, info.name) != 0) {
            Log::Error(std::string("video: the renderer '") + asked +
                       "' named by SDL_RENDER_DRIVER is not available, using " + info.name);
        }
        Log::Debug(std::string("video: ") + (driver ? driver : "?") + ", renderer: " + info.name +
                   ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
        return renderer;
    }

    Vec2 Flip(float x, float y) const { return {x, options_.logicalHeight - y}; }

    // With a logical size set, SDL already gives touch positions as fractions of the
    // letter-boxed screen (clamped to its edges).
    Vec2 FingerToLogical(float fx, float fy) const {
        return Flip(fx * float(options_.logicalWidth), fy * float(options_.logicalHeight));
    }
    // Where the clamping puts a touch outside the letter-boxed screen.
    static bool OnClampedEdge(float fx, float fy) {
        return fx <= 0 || fx >= 1 || fy <= 0 || fy >= 1;
    }

    void Upload(TextureSlot& slot, int width, int height, const uint32_t* rgba) {
        if (slot.silhouette) SDL_DestroyTexture(slot.silhouette);
        slot.silhouette = nullptr;
        if (!slot.texture || slot.width < width || slot.height < height) {
            // Grows only, so a text that changes every frame does not reallocate every frame;
            // the source rectangles address the used part.
            if (slot.texture) SDL_DestroyTexture(slot.texture);
            slot.width = std::max({slot.width, width, 1});
            slot.height = std::max({slot.height, height, 1});
            slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, slot.width, slot.height);
            SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        }
        if (width > 0 && height > 0 && slot.texture) {
            SDL_Rect r{0, 0, width, height};
            if (!rgba) {
                // Pixels left unset (a text atlas page, written room by room): nothing to upload
                // and nothing to keep for a silhouette.
                // Text is drawn scaled to the window: nearest sampling would drop whole rows
                // and columns of thin strokes (stray dots, broken glyphs). The atlas keeps
                // transparent gutters between its rooms for the blending to reach.
                SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
                slot.pixels.clear();
                slot.pixelsWidth = 0;
                return;
            }
            SDL_UpdateTexture(slot.texture, &r, rgba, width * 4);
            slot.pixels.assign(rgba, rgba + size_t(width) * height);
            slot.pixelsWidth = width;
        }
    }

    SDL_Texture* Silhouette(TextureSlot& slot) {
        if (slot.silhouette) return slot.silhouette;
        int w = slot.pixelsWidth, h = w ? int(slot.pixels.size() / w) : 0;
        if (w == 0 || h == 0) return slot.texture;
        std::vector<uint32_t> white(slot.pixels.size());
        for (size_t i = 0; i < white.size(); ++i) {
            const auto* px = reinterpret_cast<const uint8_t*>(&slot.pixels[i]);
            auto* out = reinterpret_cast<uint8_t*>(&white[i]);
            out[0] = out[1] = out[2] = 255;
            out[3] = px[3];
        }
        slot.silhouette = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STATIC, slot.width, slot.height);
        SDL_SetTextureBlendMode(slot.silhouette, SDL_BLENDMODE_BLEND);
        SDL_Rect r{0, 0, w, h};
        SDL_UpdateTexture(slot.silhouette, &r, white.data(), w * 4);
        return slot.silhouette;
    }

    static void Free(TextureSlot& slot) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        if (slot.silhouette) SDL_DestroyTexture(slot.silhouette);
        slot = {};
    }

    void Flush() {
        if (indices_.empty()) return;
        SDL_RenderGeometry(renderer_, currentTexture_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
        ++batches_;
        vertices_.clear();
        indices_.clear();
    }

    bool Screenshot(const std::string& path) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // With a logical size SDL reads the letter-boxed viewport only, into the corner of a
        // window-sized picture; the whole window (bars included) is what the player sees.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        SDL_RenderSetViewport(renderer_, nullptr);
        bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                               shot->pixels, shot->pitch) == 0;
        SDL_RenderSetLogicalSize(renderer_, options_.logicalWidth, options_.logicalHeight);
        if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) Log::Error("cannot write the screenshot " + path + ": " + SDL_GetError());
        if (shot) SDL_FreeSurface(shot);
        return ok;
    }

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<TextureId, TextureSlot> textures_;
    TextureId lastId_ = kNoTexture;
    TextureId current_ = kNoTexture;
    SDL_Texture* currentTexture_ = nullptr;
    void (*glFlush_)() = nullptr;  // set when the renderer draws through OpenGL
    bool presentDue_ = false;      // the last frame is drawn but not yet shown
    bool shownOnce_ = false;       // the window has shown a picture
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int batches_ = 0;
};

}  // namespace

std::unique_ptr<VideoBackend> MakeSdlVideo(const WindowOptions& options) {
    return std::make_unique<SdlVideo>(options);
}

}  // namespace engine
