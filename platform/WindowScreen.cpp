// The window's screen: an SDL window, drawn with SDL's accelerated renderer or,
// where every GL rasterizes on the CPU, with its software one (CpuDisplay.h).
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/CpuDisplay.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"

namespace eng {

namespace {

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

// Whether the GL behind an accelerated renderer rasterizes on the CPU (Mesa's
// llvmpipe, softpipe or swrast, as on a machine without a graphics driver).
// There SDL's own software renderer draws the same frames, pictures copied a
// texel to a pixel, for a fraction of the CPU (the GL driver, once loaded,
// stays in memory all the same: CpuDisplay.h finds most such displays first).
bool rasterizesOnCpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, cpu)) return true;
    return false;
}

// SDL's accelerated renderer, unless the display or its GL rasterizes on the
// CPU and the window has a framebuffer of its own to draw into (X11's;
// Wayland and KMSDRM have none); SDL_RENDER_DRIVER, SDL's own, overrides.
SdlRendererPtr chooseRenderer(SDL_Window* window) {
    const bool choose = !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const char* video = SDL_GetCurrentVideoDriver();
    const bool ownSurface = video && std::strcmp(video, "x11") == 0;
    auto accelerated = [window] {
        return SdlRendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
                              SDL_DestroyRenderer);
    };
    SdlRendererPtr sdl(nullptr, SDL_DestroyRenderer);
    bool droppedGl = false;
    if (!(choose && displayRasterizesOnCpu(window))) {
        sdl = accelerated();
        if (sdl && choose && ownSurface && rasterizesOnCpu(sdl.get())) {
            sdl.reset();
            droppedGl = true;
        }
    }
    // Drawn on the CPU: into the window's own surface, not one SDL would present through a GL.
    if (!sdl && ownSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!sdl) sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!sdl && droppedGl) sdl = accelerated();
    return sdl;
}

// How the window's renderer takes pictures: copied turned by a GPU; on the
// software path painted smoothed into the window's surface, opaque ones kept
// in the window's own format.
RenderOutput outputOf(SDL_Window* window, SDL_Renderer* sdl) {
    RenderOutput out;
    out.sdl = sdl;
    SDL_RendererInfo info{};
    out.copiesTurned = !(SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    if (!out.copiesTurned) {
        const Uint32 f = SDL_GetWindowPixelFormat(window);
        if (f != SDL_PIXELFORMAT_UNKNOWN) out.opaqueFormat = f;
        out.pixels = [window] { return SDL_GetWindowSurface(window); };
    }
    return out;
}

class WindowScreen : public Screen {
public:
    WindowScreen(Assets& assets, Fonts& fonts, WindowPtr window, SdlRendererPtr sdl)
        : window_(std::move(window)), sdl_(std::move(sdl)),
          renderer_(assets, fonts, outputOf(window_.get(), sdl_.get())) {}

    void draw(const Group& stage, const Group& above) override { renderer_.draw(stage, above); }
    void present() override { SDL_RenderPresent(sdl_.get()); }
    void prepare(PictureSlot& p) override { renderer_.prepare(p); }
    double contentScale() const override { return renderer_.contentScale(); }
    void sizeChanged() override { renderer_.sizeChanged(); }
    SDL_Window* sdlWindow() const override { return window_.get(); }
    bool savePNG(const std::string& path) override;

private:
    // In this order, so that the renderer's textures go before the SDL
    // renderer, and that before its window.
    WindowPtr window_;
    SdlRendererPtr sdl_;
    Renderer renderer_;
};

// The window's pixels read back from its renderer.
bool WindowScreen::savePNG(const std::string& path) {
    const int w = renderer_.pixelWidth(), h = renderer_.pixelHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

std::unique_ptr<Screen> makeWindowScreen(Assets& assets, Fonts& fonts, int w, int h, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    WindowPtr window(SDL_CreateWindow("Morvane Vaultrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                     SDL_DestroyWindow);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SdlRendererPtr sdl = chooseRenderer(window.get());
    if (!sdl) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<WindowScreen>(assets, fonts, std::move(window), std::move(sdl));
}

}  // namespace eng
