#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <vector>

#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace eng {

namespace {
std::map<std::string, std::string> gFontFiles;
std::map<std::pair<std::string, int>, TTF_Font*> gFonts;

void ensureTtf() {
    if (!TTF_WasInit()) TTF_Init();
}
}  // namespace

std::string fontFileFor(const std::string& name) {
    auto it = gFontFiles.find(name);
    if (it != gFontFiles.end()) return it->second;
    std::string pattern = name;
    // "Helvetica-Bold" is Helvetica in bold.
    auto dash = pattern.find('-');
    if (dash != std::string::npos) {
        std::string style = pattern.substr(dash + 1);
        pattern = pattern.substr(0, dash) + ":style=" + style;
    }
    std::string file;
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (pat) {
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res;
            FcPattern* match = FcFontMatch(nullptr, pat, &res);
            if (match) {
                FcChar8* f = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<char*>(f);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
    }
    gFontFiles[name] = file;
    return file;
}

TTF_Font* openFont(const std::string& name, int size) {
    size = std::max(1, size);
    auto key = std::make_pair(name, size);
    auto it = gFonts.find(key);
    if (it != gFonts.end()) return it->second;
    ensureTtf();
    TTF_Font* f = nullptr;
    const std::string file = fontFileFor(name);
    if (!file.empty()) f = TTF_OpenFont(file.c_str(), size);
    gFonts[key] = f;
    return f;
}

void closeFonts() {
    for (auto& [k, f] : gFonts)
        if (f) TTF_CloseFont(f);
    gFonts.clear();
}

Renderer::Mat Renderer::Mat::operator*(const Mat& m) const {
    Mat r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.tx = a * m.tx + c * m.ty + tx;
    r.ty = b * m.tx + d * m.ty + ty;
    return r;
}

Renderer::Renderer(Runtime& rt) : rt_(rt) {}

std::unique_ptr<Renderer> Renderer::headless(Runtime& rt, int w, int h) {
    std::unique_ptr<Renderer> r(new Renderer(rt));
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) return nullptr;
    r->sdl_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->sdl_) return nullptr;
    SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<Renderer> Renderer::window(Runtime& rt, int w, int h, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer(rt));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    r->window_ = SDL_CreateWindow("Morvane Vaultrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->sdl_) r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->sdl_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer::~Renderer() {
    for (auto& [k, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

int Renderer::pixelWidth() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return w;
}

int Renderer::pixelHeight() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

SDL_Texture* Renderer::texture(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = IMG_Load(rt_.assetPath(file).c_str())) {
        t = SDL_CreateTextureFromSurface(sdl_, s);
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    textures_[file] = t;
    return t;
}

SDL_Texture* Renderer::textTexture(const Text& t, int& tw, int& th) {
    const double scale = std::max(1.0, std::round(rt_.contentScale()));
    const int px = static_cast<int>(std::lround(t.size * scale));
    std::string key = t.font + "|" + std::to_string(px) + "|" + std::to_string(t.color.r) + "," +
                      std::to_string(t.color.g) + "," + std::to_string(t.color.b) + "|" + t.text();
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTex tt{nullptr, 0, 0};
        TTF_Font* f = openFont(t.font, px);
        if (f && !t.text().empty()) {
            SDL_Color c{t.color.r, t.color.g, t.color.b, 255};
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, t.text().c_str(), c)) {
                tt.tex = SDL_CreateTextureFromSurface(sdl_, s);
                tt.w = s->w;
                tt.h = s->h;
                SDL_FreeSurface(s);
                if (tt.tex) SDL_SetTextureBlendMode(tt.tex, SDL_BLENDMODE_BLEND);
            }
        }
        if (texts_.size() > 512) {
            for (auto& [k, v] : texts_)
                if (v.tex) SDL_DestroyTexture(v.tex);
            texts_.clear();
        }
        it = texts_.emplace(key, tt).first;
    }
    tw = it->second.w;
    th = it->second.h;
    return it->second.tex;
}

void Renderer::quad(SDL_Texture* tex, const Mat& m, double w, double h, double u0, double v0, double u1, double v1,
                    uint8_t r, uint8_t g, uint8_t b, double alpha) {
    const double lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
    const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    SDL_Vertex v[4];
    const uint8_t a = static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    for (int i = 0; i < 4; ++i) {
        double ox, oy;
        m.apply(lx[i], ly[i], ox, oy);
        v[i].position = {float(ox), float(oy)};
        v[i].color = {r, g, b, a};
        v[i].tex_coord = {float(us[i]), float(vs[i])};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
}

void Renderer::placeholder(const Mat& m, double w, double h, double alpha) {
    quad(nullptr, m, w, h, 0, 0, 1, 1, 200, 0, 200, alpha * 0.6);
    outline(m, w, h, 1, Color{255, 255, 255, 255}, alpha);
}

void Renderer::outline(const Mat& m, double w, double h, double sw, const Color& c, double alpha) {
    if (sw <= 0) return;
    Mat t;
    auto edge = [&](double x0, double y0, double ew, double eh) {
        Mat off;
        off.tx = x0;
        off.ty = y0;
        quad(nullptr, m * off, ew, eh, 0, 0, 1, 1, c.r, c.g, c.b, alpha * c.a / 255.0);
    };
    edge(-sw / 2, -sw / 2, w + sw, sw);
    edge(-sw / 2, h - sw / 2, w + sw, sw);
    edge(-sw / 2, sw / 2, sw, h - sw);
    edge(w - sw / 2, sw / 2, sw, h - sw);
}

void Renderer::circle(const Mat& m, double r, const Color& c, double alpha) {
    const int n = 40;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const uint8_t a = static_cast<uint8_t>(std::clamp(alpha * c.a / 255.0, 0.0, 1.0) * 255 + 0.5);
    double ox, oy;
    m.apply(r, r, ox, oy);
    v.push_back({{float(ox), float(oy)}, {c.r, c.g, c.b, a}, {0, 0}});
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * M_PI * i / n;
        m.apply(r + r * std::cos(t), r + r * std::sin(t), ox, oy);
        v.push_back({{float(ox), float(oy)}, {c.r, c.g, c.b, a}, {0, 0}});
        if (i > 0) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    SDL_RenderGeometry(sdl_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Renderer::ring(const Mat& m, double r, double width, const Color& c, double alpha) {
    if (width <= 0) return;
    const int n = 40;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const uint8_t a = static_cast<uint8_t>(std::clamp(alpha * c.a / 255.0, 0.0, 1.0) * 255 + 0.5);
    const double ri = r - width / 2, ro = r + width / 2;
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * M_PI * i / n;
        double ox, oy;
        m.apply(r + ri * std::cos(t), r + ri * std::sin(t), ox, oy);
        v.push_back({{float(ox), float(oy)}, {c.r, c.g, c.b, a}, {0, 0}});
        m.apply(r + ro * std::cos(t), r + ro * std::sin(t), ox, oy);
        v.push_back({{float(ox), float(oy)}, {c.r, c.g, c.b, a}, {0, 0}});
        if (i > 0) {
            const int k = 2 * i;
            idx.insert(idx.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    SDL_RenderGeometry(sdl_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Renderer::drawPicture(const std::string& file, Color tint, const DisplayObject& o, const Mat& m, double alpha) {
    SDL_Texture* t = file.empty() ? nullptr : texture(rt_.chooseImageFile(file));
    if (t)
        quad(t, m, o.width, o.height, 0, 0, 1, 1, tint.r, tint.g, tint.b, alpha);
    else
        placeholder(m, o.width, o.height, alpha);
}

void Renderer::drawObject(const DisplayObject& o, const Mat& parent, double alpha) {
    if (!o.isVisible || o.removed()) return;
    alpha *= o.alpha;
    if (alpha <= 0.001 && o.kind != Kind::Group) return;
    const double rad = o.rotation * M_PI / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    Mat local;
    local.a = cs * o.xScale;
    local.b = sn * o.xScale;
    local.c = -sn * o.yScale;
    local.d = cs * o.yScale;
    local.tx = o.x;
    local.ty = o.y;
    if (o.kind != Kind::Group) {
        Mat off;
        off.tx = -o.anchorX * o.width;
        off.ty = -o.anchorY * o.height;
        local = local * off;
    }
    const Mat m = parent * local;
    switch (o.kind) {
        case Kind::Group: {
            const auto& g = static_cast<const Group&>(o);
            for (const auto& c : g.children()) drawObject(*c, m, alpha);
            break;
        }
        case Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            drawPicture(img.missing ? std::string() : img.file, img.tint, o, m, alpha);
            break;
        }
        case Kind::MultiImage: {
            const auto& mi = static_cast<const MultiImage&>(o);
            const size_t i = static_cast<size_t>(std::max(1, mi.currentFrame) - 1);
            const bool shown = i < mi.files.size() && !mi.missing[i];
            drawPicture(shown ? mi.files[i] : std::string(), Color{255, 255, 255, 255}, o, m, alpha);
            break;
        }
        case Kind::Sprite: {
            const auto& s = static_cast<const Sprite&>(o);
            SDL_Texture* t = s.missing ? nullptr : texture(rt_.chooseImageFile(s.sheet.file));
            if (!t || s.sheet.sheetWidth <= 0 || s.sheet.sheetHeight <= 0) {
                placeholder(m, o.width, o.height, alpha);
                break;
            }
            const int f = s.frame() - 1;
            const int cols = std::max(1, s.sheet.columns());
            const double fx = (f % cols) * s.sheet.frameWidth, fy = (f / cols) * s.sheet.frameHeight;
            quad(t, m, o.width, o.height, fx / s.sheet.sheetWidth, fy / s.sheet.sheetHeight,
                 (fx + s.sheet.frameWidth) / s.sheet.sheetWidth, (fy + s.sheet.frameHeight) / s.sheet.sheetHeight, 255,
                 255, 255, alpha);
            break;
        }
        case Kind::Rect: {
            const auto& r = static_cast<const Rect&>(o);
            if (r.fill.a > 0) quad(nullptr, m, o.width, o.height, 0, 0, 1, 1, r.fill.r, r.fill.g, r.fill.b, alpha * r.fill.a / 255.0);
            outline(m, o.width, o.height, r.strokeWidth, r.stroke, alpha);
            break;
        }
        case Kind::Circle: {
            const auto& c = static_cast<const Circle&>(o);
            if (c.fill.a > 0) circle(m, c.radius, c.fill, alpha);
            ring(m, c.radius, c.strokeWidth, c.stroke, alpha);
            break;
        }
        case Kind::Text: {
            const auto& t = static_cast<const Text&>(o);
            int tw = 0, th = 0;
            SDL_Texture* tex = textTexture(t, tw, th);
            if (tex) quad(tex, m, o.width, o.height, 0, 0, 1, 1, 255, 255, 255, alpha * t.color.a / 255.0);
            break;
        }
    }
}

void Renderer::draw(const Group& stage) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    Mat screen;
    screen.a = pixelWidth() / Runtime::kContentWidth;
    screen.d = pixelHeight() / Runtime::kContentHeight;
    drawObject(stage, screen, 1.0);
}

void Renderer::present() {
    if (window_) SDL_RenderPresent(sdl_);
}

bool Renderer::savePNG(const std::string& path) {
    if (surface_) return IMG_SavePNG(surface_, path.c_str()) == 0;
    const int w = pixelWidth(), h = pixelHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
