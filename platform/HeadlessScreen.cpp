// The headless screen: SDL's software renderer over a surface in memory,
// drawing as a window's software path draws, saved as a PNG on request.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/Renderer.h"
#include "platform/Screen.h"

namespace eng {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

class HeadlessScreen : public Screen {
public:
    HeadlessScreen(Assets& assets, Fonts& fonts, int w, int h, bool copiesAsWindow)
        : assets_(assets), fonts_(fonts), w_(w), h_(h), copiesAsWindow_(copiesAsWindow) {}

    void draw(const Group& stage, const Group& above) override {
        if (made()) renderer_->draw(stage, above);
    }
    void present() override {}
    void prepare(PictureSlot& p) override {
        if (renderer_) renderer_->prepare(p);
    }
    double contentScale() const override { return std::min(w_ / kContentWidth, h_ / kContentHeight); }
    // Its size never changes.
    void sizeChanged() override {}
    SDL_Window* sdlWindow() const override { return nullptr; }
    bool savePNG(const std::string& path) override {
        return renderer_ && IMG_SavePNG(surface_.get(), path.c_str()) == 0;
    }

private:
    // Makes the surface and its renderer the first time (and again after
    // they could not be made); whether they are there.
    bool made() {
        if (renderer_) return true;
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        if (!surface) return false;
        SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
        if (!sdl) return false;
        surface_ = std::move(surface);
        sdl_ = std::move(sdl);
        RenderOutput out;
        out.sdl = sdl_.get();
        out.copiesTurned = copiesAsWindow_;
        out.pixels = [s = surface_.get()] { return s; };
        renderer_ = std::make_unique<Renderer>(assets_, fonts_, std::move(out));
        return true;
    }

    Assets& assets_;
    Fonts& fonts_;
    const int w_, h_;
    const bool copiesAsWindow_;
    // In this order, so that the renderer's textures go before the SDL
    // renderer, and that before its surface.
    SurfacePtr surface_{nullptr, SDL_FreeSurface};
    SdlRendererPtr sdl_{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace

std::unique_ptr<Screen> makeHeadlessScreen(Assets& assets, Fonts& fonts, int w, int h, bool copiesAsWindow) {
    return std::make_unique<HeadlessScreen>(assets, fonts, w, h, copiesAsWindow);
}

}  // namespace eng
