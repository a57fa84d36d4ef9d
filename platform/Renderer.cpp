#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <tuple>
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

namespace {
unsigned long gRenderers = 0;
constexpr size_t kMostTexts = 512;  // rendered texts kept; the least recently drawn go first
}  // namespace

Renderer::Renderer(Runtime& rt) : rt_(rt), id_(++gRenderers) {}

void Renderer::sizeChanged() {
    outW_ = outH_ = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &outW_, &outH_);
    contentScale_ = std::min(outW_ / Runtime::kContentWidth, outH_ / Runtime::kContentHeight);
}

std::unique_ptr<Renderer> Renderer::headless(Runtime& rt, int w, int h) {
    std::unique_ptr<Renderer> r(new Renderer(rt));
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) return nullptr;
    r->sdl_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->sdl_) return nullptr;
    SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
    r->sizeChanged();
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
    r->sizeChanged();
    return r;
}

Renderer::~Renderer() {
    for (auto& [k, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& t : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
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

SDL_Texture* Renderer::picture(PictureSlot& p) {
    if (p.scale != contentScale_) rt_.choosePicture(p);
    if (p.renderer != id_) {
        p.loaded = texture(p.file);
        p.renderer = id_;
    }
    return static_cast<SDL_Texture*>(const_cast<void*>(p.loaded));
}

bool Renderer::TextKey::operator<(const TextKey& o) const {
    return std::tie(px, r, g, b, font, text) < std::tie(o.px, o.r, o.g, o.b, o.font, o.text);
}

bool Renderer::holds(const TextEntry& e, const Text& t, int px) const {
    return e.serial != 0 && e.key.px == px && e.key.r == t.color.r && e.key.g == t.color.g && e.key.b == t.color.b &&
           e.key.font == t.font && e.key.text == t.text();
}

// An entry to fill: a free one, or else the one drawn longest ago (never one
// drawn in this frame), once the cache holds kMostTexts.
size_t Renderer::freeTextEntry() {
    if (liveTexts_ >= kMostTexts) {
        size_t oldest = texts_.size();
        for (size_t i = 0; i < texts_.size(); ++i)
            if (texts_[i].serial != 0 && texts_[i].lastDrawn < drawn_ &&
                (oldest == texts_.size() || texts_[i].lastDrawn < texts_[oldest].lastDrawn))
                oldest = i;
        if (oldest < texts_.size()) {
            TextEntry& e = texts_[oldest];
            textIndex_.erase(e.key);
            if (e.tex) SDL_DestroyTexture(e.tex);
            e = TextEntry{};
            --liveTexts_;
        }
    }
    for (size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i].serial == 0) return i;
    texts_.emplace_back();
    return texts_.size() - 1;
}

size_t Renderer::textEntryFor(const Text& t, int px) {
    TextKey key{t.font, px, t.color.r, t.color.g, t.color.b, t.text()};
    if (auto it = textIndex_.find(key); it != textIndex_.end()) return it->second;
    const size_t i = freeTextEntry();
    TextEntry& e = texts_[i];
    TTF_Font* f = openFont(t.font, px);
    if (f && !t.text().empty()) {
        SDL_Color c{t.color.r, t.color.g, t.color.b, 255};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, t.text().c_str(), c)) {
            e.tex = SDL_CreateTextureFromSurface(sdl_, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        }
    }
    e.serial = ++textSerial_;
    e.key = std::move(key);
    textIndex_.emplace(e.key, i);
    ++liveTexts_;
    return i;
}

// A text keeps the index of its entry: a frame compares the entry with the
// text's content and looks nothing up while they agree.
SDL_Texture* Renderer::textTexture(const Text& t, int& tw, int& th) {
    const int px = static_cast<int>(std::lround(t.size * std::max(1.0, std::round(contentScale_))));
    TextSlot& slot = t.drawn;
    if (slot.renderer != id_ || slot.index >= texts_.size() || texts_[slot.index].serial != slot.serial ||
        !holds(texts_[slot.index], t, px)) {
        slot.index = textEntryFor(t, px);
        slot.serial = texts_[slot.index].serial;
        slot.renderer = id_;
    }
    TextEntry& e = texts_[slot.index];
    e.lastDrawn = drawn_;
    tw = e.w;
    th = e.h;
    return e.tex;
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
            Color tint;
            PictureSlot* p = o.shownPicture(tint);
            SDL_Texture* t = p ? picture(*p) : nullptr;
            if (t)
                quad(t, m, o.width, o.height, 0, 0, 1, 1, tint.r, tint.g, tint.b, alpha);
            else
                placeholder(m, o.width, o.height, alpha);
            break;
        }
        case Kind::Sprite: {
            const auto& s = static_cast<const Sprite&>(o);
            Color tint;
            PictureSlot* p = s.shownPicture(tint);
            SDL_Texture* t = p ? picture(*p) : nullptr;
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
    ++drawn_;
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
