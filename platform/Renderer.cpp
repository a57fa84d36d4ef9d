#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>
#include <atomic>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/Assets.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"

namespace eng {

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
// Hands out the renderers' ids. A picture's slot keeps the id of the renderer
// that loaded it, and a slot may outlive its renderer (an object kept across
// runtimes), so ids are never reused in a process: the one count is the
// process's, not any renderer's.
std::atomic<unsigned long> gRendererIds{0};
constexpr size_t kMostTexts = 512;  // rendered texts kept; the least recently drawn go first
// Frames a picture's smoothed texels are kept after it was last painted so
// (a scene's flip, a button's press): they cost as much memory as its texture.
constexpr unsigned long kKeepSmoothFrames = 90;
}  // namespace

Renderer::Renderer(Assets& assets, Fonts& fonts, RenderOutput output)
    : assets_(assets), fonts_(fonts), id_(++gRendererIds), sdl_(output.sdl), copiesTurned_(output.copiesTurned),
      opaqueFormat_(output.opaqueFormat), pixels_(std::move(output.pixels)) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    sizeChanged();
}

void Renderer::sizeChanged() {
    outW_ = outH_ = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &outW_, &outH_);
    contentScale_ = std::min(outW_ / kContentWidth, outH_ / kContentHeight);
}

Renderer::~Renderer() {
    for (auto& [k, t] : textures_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& t : texts_)
        if (t.pic.tex) SDL_DestroyTexture(t.pic.tex);
}

namespace {
constexpr int kPart = 32;  // texels: the grid a large picture's shown parts are found on

Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    return static_cast<Uint8>(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >>
                              24);
}

// Whether any pixel of the box (clipped to the picture) shows at all.
bool anyShown(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, s->w), y1 = std::min(y1, s->h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (alphaAt(s, x, y)) return true;
    return false;
}
}  // namespace

// What the renderer keeps of a picture: whether all of it is opaque, and for
// a large one with see-through stretches, the parts that show (a cell of the
// grid with a shown pixel in it or next to it, as smoothing reaches), joined
// along each row of cells.
void Renderer::study(SDL_Surface* argb, Loaded& l) {
    if (argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        l.opaque = true;
        return;
    }
    l.opaque = true;
    for (int y = 0; y < argb->h && l.opaque; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(argb, x, y) != 0xff) {
                l.opaque = false;
                break;
            }
    if (!l.opaque && argb->w >= 8 * kPart && argb->h >= 4 * kPart) {
        long shown = 0;
        for (int y = 0; y < argb->h; y += kPart) {
            const int h = std::min(kPart, argb->h - y);
            for (int x = 0; x < argb->w; x += kPart) {
                if (!anyShown(argb, x - 1, y - 1, x + kPart + 1, y + h + 1)) continue;
                const int w = std::min(kPart, argb->w - x);
                if (!l.parts.empty() && l.parts.back().y == y && l.parts.back().x + l.parts.back().w == x)
                    l.parts.back().w += w;
                else l.parts.push_back({x, y, w, h});
                shown += long(w) * h;
            }
        }
        // Not worth the extra copies when little of it is see-through.
        if (shown > long(argb->w) * argb->h * 3 / 4) l.parts.clear();
    }
}

// Makes the picture's texture from its pixels, kept as the output copies
// and fades them fastest: opaque in the output's own format, see-through in
// ARGB8888 (the same channels with alpha); and studies it.
void Renderer::load(SDL_Surface* raw, Loaded& l) {
    const bool seeThrough = raw->format->Amask || raw->format->palette || SDL_HasColorKey(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, seeThrough ? Uint32(SDL_PIXELFORMAT_ARGB8888) : opaqueFormat_, 0);
    if (!s) return;
    study(s, l);
    if (l.opaque && s->format->format != opaqueFormat_) {
        SDL_Surface* opaque = SDL_ConvertSurfaceFormat(s, opaqueFormat_, 0);
        SDL_FreeSurface(s);
        s = opaque;
        if (!s) return;
    }
    l.tex = makeTexture(s);
    l.w = s->w;
    l.h = s->h;
    SDL_FreeSurface(s);
}

// A texture of a native surface. On the software path it can be locked, so
// that smoothing reads its texels where SDL keeps them.
SDL_Texture* Renderer::makeTexture(SDL_Surface* s) {
    SDL_Texture* tex = nullptr;
    if (copiesTurned_) {
        tex = SDL_CreateTextureFromSurface(sdl_, s);
    } else {
        tex = SDL_CreateTexture(sdl_, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        if (tex && SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    }
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

Renderer::Loaded* Renderer::texture(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return &it->second;
    Loaded l;
    if (SDL_Surface* raw = IMG_Load(assets_.path(file).c_str())) {
        load(raw, l);
        SDL_FreeSurface(raw);
    }
    return &textures_.emplace(file, std::move(l)).first->second;
}

Renderer::Loaded* Renderer::picture(PictureSlot& p) {
    if (p.scale != contentScale_) assets_.choose(p, contentScale_);
    if (p.renderer != id_) {
        p.loaded = texture(p.file);
        p.renderer = id_;
    }
    auto* l = static_cast<Loaded*>(p.loaded);
    return l->tex ? l : nullptr;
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
            if (e.pic.tex) SDL_DestroyTexture(e.pic.tex);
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
    TTF_Font* f = fonts_.open(t.font, px);
    if (f && !t.text().empty()) {
        SDL_Color c{t.color.r, t.color.g, t.color.b, 255};
        if (SDL_Surface* raw = TTF_RenderUTF8_Blended(f, t.text().c_str(), c)) {
            load(raw, e.pic);
            SDL_FreeSurface(raw);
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
Renderer::Loaded* Renderer::textPicture(const Text& t) {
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
    return e.pic.tex ? &e.pic : nullptr;
}

namespace {
constexpr int kCircleSteps = 40;
uint8_t alphaByte(double alpha) { return static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5); }
bool near0(double v) { return std::fabs(v) < 1e-9; }

// The unit circle's points, made once.
const std::array<std::pair<float, float>, kCircleSteps + 1>& unitCircle() {
    static const auto points = [] {
        std::array<std::pair<float, float>, kCircleSteps + 1> p{};
        for (int i = 0; i <= kCircleSteps; ++i) {
            const double t = 2 * M_PI * i / kCircleSteps;
            p[static_cast<size_t>(i)] = {float(std::cos(t)), float(std::sin(t))};
        }
        return p;
    }();
    return points;
}
}  // namespace

// Whether a box drawn through m is a rectangle SDL can copy: unrotated and
// unflipped for the software renderer (which copies anything else through a
// new surface per call), any turn or flip of a rectangle otherwise.
bool Renderer::copyable(const Mat& m) const {
    if (!copiesTurned_) return near0(m.b) && near0(m.c) && m.a > 0 && m.d > 0;
    const double scale = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    return std::fabs(m.a * m.c + m.b * m.d) <= 1e-9 * scale && scale > 0;
}

void Renderer::quad(SDL_Texture* tex, const Mat& m, double w, double h, double u0, double v0, double u1, double v1,
                    uint8_t r, uint8_t g, uint8_t b, double alpha) {
    const double lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
    const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    SDL_Vertex v[4];
    const uint8_t a = alphaByte(alpha);
    for (int i = 0; i < 4; ++i) {
        double ox, oy;
        m.apply(lx[i], ly[i], ox, oy);
        v[i].position = {float(ox), float(oy)};
        v[i].color = {r, g, b, a};
        v[i].tex_coord = {float(us[i]), float(vs[i])};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (tex && !copiesTurned_) {
        // One triangle a call: the software renderer takes a pair that makes a
        // rectangle for a copy, and turns a mirrored one a quarter too far.
        SDL_RenderGeometry(sdl_, tex, v, 4, idx, 3);
        SDL_RenderGeometry(sdl_, tex, v, 4, idx + 3, 3);
        return;
    }
    SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
}

// A w x h box of a picture (src, in the picture's pixels) through m, tinted
// and faded. A fully opaque picture at full alpha replaces what is under it.
// Shown a texel to a pixel, unturned and unmirrored, it is copied as it is;
// shown any other way it is smoothed: sampled linear by a GPU renderer,
// painted so by our own hand on the software path.
void Renderer::picture(Loaded& pic, const Mat& m, double w, double h, const SDL_Rect& src, const Color& tint,
                       double alpha) {
    const uint8_t a = alphaByte(alpha);
    const bool oneToOne = !copiesTurned_ && texelToPixel(m, w, h, src);
    if (!copiesTurned_ && !oneToOne && paintSmoothed(pic, m, w, h, src, tint, a)) return;
    SDL_SetTextureBlendMode(pic.tex, pic.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(pic.tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(pic.tex, a);
    if (oneToOne) {
        copyParts(pic, src, SDL_FRect{float(std::round(m.tx)), float(std::round(m.ty)), float(src.w), float(src.h)});
        return;
    }
    if (!copyable(m)) {
        quad(pic.tex, m, w, h, double(src.x) / pic.w, double(src.y) / pic.h, double(src.x + src.w) / pic.w,
             double(src.y + src.h) / pic.h, tint.r, tint.g, tint.b, alpha);
        return;
    }
    // m is a turn of a scaled box: the x axis gives the turn and x scale, the
    // y axis its scale, flipped when the two make a mirror.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    double cx, cy;
    m.apply(w / 2, h / 2, cx, cy);
    const SDL_FRect dst{float(cx - w * sx / 2), float(cy - h * sy / 2), float(w * sx), float(h * sy)};
    const bool plain = near0(m.b) && near0(m.c) && m.a > 0 && m.d > 0;
    if (!copiesTurned_) {
        copyParts(pic, src, dst);
        return;
    }
    // A picture shown a texel to a pixel on whole pixels looks the same
    // sampled or smoothed, and costs much less sampled.
    const bool whole = plain && std::fabs(dst.w - src.w) < 1e-3 && std::fabs(dst.h - src.h) < 1e-3 &&
                       std::fabs(dst.x - std::round(dst.x)) < 1e-3 && std::fabs(dst.y - std::round(dst.y)) < 1e-3;
    const SDL_ScaleMode mode = whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(pic.tex, &now) == 0 && now != mode) SDL_SetTextureScaleMode(pic.tex, mode);
    if (plain) {
        copyParts(pic, src, dst);
        return;
    }
    const double turn = std::atan2(m.b, m.a) * 180 / M_PI;
    const bool mirror = m.a * m.d - m.b * m.c < 0;
    SDL_RenderCopyExF(sdl_, pic.tex, &src, &dst, turn, nullptr, mirror ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// Whether the box through m shows the picture a texel to a pixel, unturned
// and unmirrored, to a twentieth of a pixel at its corners: so close that a
// copy on whole pixels shows it as well as smoothing would.
bool Renderer::texelToPixel(const Mat& m, double w, double h, const SDL_Rect& src) {
    constexpr double kNear = 0.05;
    return m.a > 0 && m.d > 0 && std::fabs(m.b * w) < kNear && std::fabs(m.c * h) < kNear &&
           std::fabs(w * m.a - src.w) < kNear && std::fabs(h * m.d - src.h) < kNear;
}

// Paints the box smoothed straight into the output, after what SDL has
// queued; false where the output holds pixels of a kind it cannot paint.
bool Renderer::paintSmoothed(Loaded& pic, const Mat& m, double w, double h, const SDL_Rect& src, const Color& tint,
                             uint8_t a) {
    SDL_RenderFlush(sdl_);
    SDL_Surface* out = pixels_ ? pixels_() : nullptr;
    if (!paintable(out)) return false;
    const Premultiplied* texels = smoothTexels(pic);
    if (!texels) return false;
    // Only the texels that show, and one of the see-through ones around them
    // that smoothing blends in: the same picture, with less to go over.
    const TexelBox& s = texels->shown();
    const SDL_Rect all{0, 0, pic.w, pic.h}, shown{s.left - 1, s.top - 1, s.right - s.left + 2, s.bottom - s.top + 2};
    SDL_Rect inPicture, box;
    if (src.w <= 0 || src.h <= 0 || !SDL_IntersectRect(&src, &all, &inPicture) ||
        !SDL_IntersectRect(&inPicture, &shown, &box))
        return true;
    const double kx = w / src.w, ky = h / src.h;
    SmoothPlace p;
    p.a = m.a * kx, p.b = m.b * kx, p.c = m.c * ky, p.d = m.d * ky;
    m.apply((box.x - src.x) * kx, (box.y - src.y) * ky, p.tx, p.ty);
    p.srcX = box.x, p.srcY = box.y, p.srcW = box.w, p.srcH = box.h;
    p.tint = Color{tint.r, tint.g, tint.b, a};
    paintSmooth(out, *texels, p);
    return true;
}

// The picture's texels premultiplied, read from its texture the first time.
const Premultiplied* Renderer::smoothTexels(Loaded& pic) {
    pic.smoothedAt = drawn_;
    if (pic.smooth.empty()) {
        Uint32 format = 0;
        void* px = nullptr;
        int pitch = 0;
        if (SDL_QueryTexture(pic.tex, &format, nullptr, nullptr, nullptr) != 0 ||
            SDL_LockTexture(pic.tex, nullptr, &px, &pitch) != 0)
            return nullptr;
        pic.smooth = Premultiplied(px, pitch, pic.w, pic.h, format == SDL_PIXELFORMAT_ARGB8888);
        SDL_UnlockTexture(pic.tex);
    }
    return pic.smooth.empty() ? nullptr : &pic.smooth;
}

// Copies src of the picture to dst (unturned, unmirrored): only the parts
// that show and reach the output, when the picture has such parts.
void Renderer::copyParts(const Loaded& pic, const SDL_Rect& src, const SDL_FRect& dst) {
    if (pic.parts.empty() || src.x != 0 || src.y != 0 || src.w != pic.w || src.h != pic.h) {
        SDL_RenderCopyF(sdl_, pic.tex, &src, &dst);
        return;
    }
    const double kx = dst.w / double(src.w), ky = dst.h / double(src.h);
    for (const SDL_Rect& p : pic.parts) {
        const double x0 = dst.x + p.x * kx, y0 = dst.y + p.y * ky;
        const double x1 = dst.x + (p.x + p.w) * kx, y1 = dst.y + (p.y + p.h) * ky;
        if (x1 <= 0 || y1 <= 0 || x0 >= outW_ || y0 >= outH_) continue;
        const SDL_FRect d{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
        SDL_RenderCopyF(sdl_, pic.tex, &p, &d);
    }
}

void Renderer::fill(const Mat& m, double w, double h, const Color& c, double alpha) {
    if (!(near0(m.b) && near0(m.c))) {
        quad(nullptr, m, w, h, 0, 0, 1, 1, c.r, c.g, c.b, alpha);
        return;
    }
    double x0, y0, x1, y1;
    m.apply(0, 0, x0, y0);
    m.apply(w, h, x1, y1);
    const SDL_FRect r{float(std::min(x0, x1)), float(std::min(y0, y1)), float(std::fabs(x1 - x0)),
                      float(std::fabs(y1 - y0))};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, alphaByte(alpha));
    SDL_RenderFillRectF(sdl_, &r);
}

void Renderer::placeholder(const Mat& m, double w, double h, double alpha) {
    fill(m, w, h, Color{200, 0, 200, 255}, alpha * 0.6);
    outline(m, w, h, 1, Color{255, 255, 255, 255}, alpha);
}

void Renderer::outline(const Mat& m, double w, double h, double sw, const Color& c, double alpha) {
    if (sw <= 0) return;
    auto edge = [&](double x0, double y0, double ew, double eh) {
        Mat off;
        off.tx = x0;
        off.ty = y0;
        fill(m * off, ew, eh, c, alpha * c.a / 255.0);
    };
    edge(-sw / 2, -sw / 2, w + sw, sw);
    edge(-sw / 2, h - sw / 2, w + sw, sw);
    edge(-sw / 2, sw / 2, sw, h - sw);
    edge(w - sw / 2, sw / 2, sw, h - sw);
}

void Renderer::circle(const Mat& m, double r, const Color& c, double alpha) {
    const SDL_Color col{c.r, c.g, c.b, alphaByte(alpha * c.a / 255.0)};
    shapeVerts_.clear();
    shapeIdx_.clear();
    double ox, oy;
    m.apply(r, r, ox, oy);
    shapeVerts_.push_back({{float(ox), float(oy)}, col, {0, 0}});
    const auto& unit = unitCircle();
    for (int i = 0; i <= kCircleSteps; ++i) {
        const auto [cs, sn] = unit[static_cast<size_t>(i)];
        m.apply(r + r * cs, r + r * sn, ox, oy);
        shapeVerts_.push_back({{float(ox), float(oy)}, col, {0, 0}});
        if (i > 0) shapeIdx_.insert(shapeIdx_.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(sdl_, nullptr, shapeVerts_.data(), static_cast<int>(shapeVerts_.size()), shapeIdx_.data(),
                       static_cast<int>(shapeIdx_.size()));
}

void Renderer::ring(const Mat& m, double r, double width, const Color& c, double alpha) {
    if (width <= 0) return;
    const SDL_Color col{c.r, c.g, c.b, alphaByte(alpha * c.a / 255.0)};
    shapeVerts_.clear();
    shapeIdx_.clear();
    const double ri = r - width / 2, ro = r + width / 2;
    const auto& unit = unitCircle();
    for (int i = 0; i <= kCircleSteps; ++i) {
        const auto [cs, sn] = unit[static_cast<size_t>(i)];
        double ox, oy;
        m.apply(r + ri * cs, r + ri * sn, ox, oy);
        shapeVerts_.push_back({{float(ox), float(oy)}, col, {0, 0}});
        m.apply(r + ro * cs, r + ro * sn, ox, oy);
        shapeVerts_.push_back({{float(ox), float(oy)}, col, {0, 0}});
        if (i > 0) {
            const int k = 2 * i;
            shapeIdx_.insert(shapeIdx_.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    SDL_RenderGeometry(sdl_, nullptr, shapeVerts_.data(), static_cast<int>(shapeVerts_.size()), shapeIdx_.data(),
                       static_cast<int>(shapeIdx_.size()));
}

// How far an object's drawing reaches past its own box (strokes and the
// placeholder's outline), in its own units.
double Renderer::reach(const DisplayObject& o) {
    switch (o.kind) {
        case Kind::Rect: return static_cast<const Rect&>(o).strokeWidth / 2;
        case Kind::Circle: return static_cast<const Circle&>(o).strokeWidth / 2;
        default: return 0.5;
    }
}

// Whether the object's box, through m, misses the output entirely.
bool Renderer::offScreen(const Mat& m, double w, double h, double pad) const {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& [lx, ly] : {std::pair{-pad, -pad}, {w + pad, -pad}, {-pad, h + pad}, {w + pad, h + pad}}) {
        double ox, oy;
        m.apply(lx, ly, ox, oy);
        x0 = std::min(x0, ox), y0 = std::min(y0, oy), x1 = std::max(x1, ox), y1 = std::max(y1, oy);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= outW_ || y0 >= outH_;
}

// Whether the box through m covers every pixel of the output.
bool Renderer::coversScreen(const Mat& m, double w, double h) const {
    const double det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12) return false;
    const double eps = 1e-6 * std::max(w, h);
    for (const auto& [px, py] :
         {std::pair{0.0, 0.0}, {double(outW_), 0.0}, {0.0, double(outH_)}, {double(outW_), double(outH_)}}) {
        const double dx = px - m.tx, dy = py - m.ty;
        const double lx = (m.d * dx - m.c * dy) / det, ly = (-m.b * dx + m.a * dy) / det;
        if (lx < -eps || ly < -eps || lx > w + eps || ly > h + eps) return false;
    }
    return true;
}

Renderer::Mat Renderer::placed(const DisplayObject& o, const Mat& parent) {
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
    return parent * local;
}

// Lists the shown objects that reach the output, back to front.
void Renderer::collect(const DisplayObject& o, const Mat& parent, double alpha) {
    if (!o.isVisible || o.removed()) return;
    alpha *= o.alpha;
    if (alpha <= 0.001 && o.kind != Kind::Group) return;
    const Mat m = placed(o, parent);
    if (o.kind == Kind::Group) {
        for (const auto& c : static_cast<const Group&>(o).children()) collect(*c, m, alpha);
        return;
    }
    const double w = o.kind == Kind::Circle ? 2 * static_cast<const Circle&>(o).radius : o.width;
    const double h = o.kind == Kind::Circle ? w : o.height;
    if (offScreen(m, w, h, reach(o))) return;
    items_.push_back({&o, m, alpha});
}

// Whether the item is an opaque picture that hides everything under it.
bool Renderer::hidesAllBelow(const Item& it) {
    if (it.o->kind != Kind::Image && it.o->kind != Kind::MultiImage && it.o->kind != Kind::Sprite) return false;
    if (alphaByte(it.alpha) != 255) return false;
    Color tint;
    PictureSlot* p = it.o->shownPicture(tint);
    const Loaded* pic = p ? picture(*p) : nullptr;
    return pic && pic->opaque && coversScreen(it.m, it.o->width, it.o->height);
}

void Renderer::drawItem(const Item& it) {
    const DisplayObject& o = *it.o;
    const Mat& m = it.m;
    const double alpha = it.alpha;
    switch (o.kind) {
        case Kind::Group: break;
        case Kind::Image:
        case Kind::MultiImage: {
            Color tint;
            PictureSlot* p = o.shownPicture(tint);
            Loaded* pic = p ? picture(*p) : nullptr;
            if (pic) picture(*pic, m, o.width, o.height, SDL_Rect{0, 0, pic->w, pic->h}, tint, alpha);
            else placeholder(m, o.width, o.height, alpha);
            break;
        }
        case Kind::Sprite: {
            const auto& s = static_cast<const Sprite&>(o);
            Color tint;
            PictureSlot* p = s.shownPicture(tint);
            Loaded* pic = p ? picture(*p) : nullptr;
            if (!pic || s.sheet.sheetWidth <= 0 || s.sheet.sheetHeight <= 0) {
                placeholder(m, o.width, o.height, alpha);
                break;
            }
            const int f = s.frame() - 1;
            const int cols = std::max(1, s.sheet.columns());
            const double kx = pic->w / s.sheet.sheetWidth, ky = pic->h / s.sheet.sheetHeight;
            const double fx = (f % cols) * s.sheet.frameWidth, fy = (f / cols) * s.sheet.frameHeight;
            const SDL_Rect src{int(std::lround(fx * kx)), int(std::lround(fy * ky)),
                               int(std::lround(s.sheet.frameWidth * kx)), int(std::lround(s.sheet.frameHeight * ky))};
            picture(*pic, m, o.width, o.height, src, tint, alpha);
            break;
        }
        case Kind::Rect: {
            const auto& r = static_cast<const Rect&>(o);
            if (r.fill.a > 0) fill(m, o.width, o.height, r.fill, alpha * r.fill.a / 255.0);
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
            if (Loaded* pic = textPicture(t))
                picture(*pic, m, o.width, o.height, SDL_Rect{0, 0, pic->w, pic->h}, Color{}, alpha * t.color.a / 255.0);
            break;
        }
    }
}

// Opens the frame with a draw that samples no texture. SDL's fixed-function
// OpenGL renderer remembers whether texturing is on from one frame to the
// next, while making a texture turns texturing off behind its back; a frame
// of nothing but pictures then comes out plain white. The one black pixel
// lies on the black clear or under the opaque cover, which replaces it.
void Renderer::startUntextured() {
    const SDL_FRect px{0, 0, 1, 1};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderFillRectF(sdl_, &px);
}

// Draws only what reaches the output, from the topmost picture that hides
// the whole output up (nothing under it would show).
void Renderer::draw(const Group& stage, const Group& above) {
    ++drawn_;
    if (drawn_ % kKeepSmoothFrames == 0) dropUnsmoothed();
    Mat screen;
    screen.a = outW_ / kContentWidth;
    screen.d = outH_ / kContentHeight;
    items_.clear();
    collect(stage, screen, 1.0);
    collect(above, screen, 1.0);
    size_t first = items_.size();
    while (first > 0 && !hidesAllBelow(items_[first - 1])) --first;
    if (first == 0) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    } else {
        --first;
    }
    startUntextured();
    for (size_t i = first; i < items_.size(); ++i) drawItem(items_[i]);
}

// Lets go of the smoothed texels no frame has painted for a while.
void Renderer::dropUnsmoothed() {
    auto drop = [this](Loaded& l) {
        if (!l.smooth.empty() && drawn_ - l.smoothedAt > kKeepSmoothFrames) l.smooth = Premultiplied();
    };
    for (auto& [file, l] : textures_) drop(l);
    for (auto& e : texts_) drop(e.pic);
}

}  // namespace eng
