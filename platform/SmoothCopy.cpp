#include "platform/SmoothCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int32_t kOne = 1 << 16;  // 1 in 16.16 fixed point

uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

uint32_t premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a ? p : 0;
    const uint32_t r = div255(((p >> 16) & 0xff) * a), g = div255(((p >> 8) & 0xff) * a), b = div255((p & 0xff) * a);
    return a << 24 | r << 16 | g << 8 | b;
}

// Four texels weighed by fu and fv (from 0 to 255) across and down, in
// each channel: the weights add up to 256, so no channel overflows.
inline uint32_t mix(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fu, uint32_t fv) {
    const uint32_t w11 = (fu * fv) >> 8, w01 = fu - w11, w10 = fv - w11, w00 = 256 - w01 - w10 - w11;
    const uint32_t rb =
        (p00 & 0xff00ff) * w00 + (p01 & 0xff00ff) * w01 + (p10 & 0xff00ff) * w10 + (p11 & 0xff00ff) * w11;
    const uint32_t ag = ((p00 >> 8) & 0xff00ff) * w00 + ((p01 >> 8) & 0xff00ff) * w01 + ((p10 >> 8) & 0xff00ff) * w10 +
                        ((p11 >> 8) & 0xff00ff) * w11;
    return ((rb >> 8) & 0xff00ff) | (ag & 0xff00ff00);
}

// Each channel times k / 256, k from 0 to 256.
inline uint32_t times(uint32_t p, uint32_t k) {
    return ((((p & 0xff00ff) * k) >> 8) & 0xff00ff) | ((((p >> 8) & 0xff00ff) * k) & 0xff00ff00);
}

// A premultiplied pixel over d: s + d (255 - alpha of s) / 255, rounded.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t inv = 255 - (s >> 24);
    uint32_t rb = (d & 0xff00ff) * inv + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    uint32_t ag = ((d >> 8) & 0xff00ff) * inv + 0x800080;
    ag = (ag + ((ag >> 8) & 0xff00ff)) & 0xff00ff00;
    return s + (rb | ag);
}

int32_t fixed(double v) { return static_cast<int32_t>(std::floor(v * kOne + 0.5)); }

// Narrows [lo, hi] to the t where e0 + k t > limit. k is a distance in
// pixels per pixel: below a millionth the edge runs along the row (it moves
// less than a hundredth of a pixel over any row), and dividing by it would
// give a t no int can hold.
void narrow(double e0, double k, double limit, double& lo, double& hi) {
    if (std::fabs(k) < 1e-6) {
        if (e0 <= limit) hi = lo - 1;
        return;
    }
    const double t = (limit - e0) / k;
    if (k > 0) lo = std::max(lo, t);
    else hi = std::min(hi, t);
}

// A linear function of the output pixel's centre, (x + 0.5, y + 0.5).
struct Linear {
    double at0 = 0, perX = 0, perY = 0;
    double at(double x, double y) const { return at0 + perX * (x + 0.5) + perY * (y + 0.5); }
};

// The constants of one paint and the loop over a row's pixels.
class Painter {
public:
    Painter(const Premultiplied& pic, const SmoothPlace& p) : pic_(pic), p_(p) {
        fade_ = p.tint.a + (p.tint.a >> 7);
        tinted_ = p.tint.r != 255 || p.tint.g != 255 || p.tint.b != 255;
        tr_ = p.tint.r + (p.tint.r >> 7), tg_ = p.tint.g + (p.tint.g >> 7), tb_ = p.tint.b + (p.tint.b >> 7);
        maxU_ = (p.srcW - 1) * kOne;
        maxV_ = (p.srcH - 1) * kOne;
    }

    // Pixels [x, x + n) of a row, u and v its texel offsets at x stepping
    // by du and dv; with Edge, e[4] (the distances in pixels to the four
    // edges, plus a half) weigh each pixel by how much of it the box covers.
    template <bool Edge>
    void span(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, int32_t* e, const int32_t* de) const {
        const int32_t half = kOne / 2;
        const uint32_t* base = pic_.data() + size_t(p_.srcY) * pic_.width() + p_.srcX;
        const size_t stride = size_t(pic_.width());
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            uint32_t k = fade_;
            if constexpr (Edge) {
                const int32_t cu = std::clamp(std::min(e[0], e[1]), 0, kOne),
                              cv = std::clamp(std::min(e[2], e[3]), 0, kOne);
                for (int j = 0; j < 4; ++j) e[j] += de[j];
                const uint32_t cover = (uint32_t(cu >> 4) * uint32_t(cv >> 4)) >> 16;
                k = (cover * fade_) >> 8;
                if (k == 0) continue;
            }
            const int32_t su = std::clamp(u - half, 0, maxU_), sv = std::clamp(v - half, 0, maxV_);
            const int iu = su >> 16, iv = sv >> 16;
            const uint32_t* t0 = base + size_t(iv) * stride + iu;
            const uint32_t* t1 = su < maxU_ ? t0 + 1 : t0;
            const size_t down = sv < maxV_ ? stride : 0;
            const uint32_t p00 = *t0, p01 = *t1, p10 = t0[down], p11 = t1[down];
            if ((p00 | p01 | p10 | p11) == 0) continue;
            const uint32_t fu = uint32_t(su >> 8) & 0xff, fv = uint32_t(sv >> 8) & 0xff;
            uint32_t s = mix(p00, p01, p10, p11, fu, fv);
            if (tinted_) s = tint(s);
            if (k != 256) s = times(s, k);
            if (s == 0) continue;
            out[i] = (s >> 24) == 255 ? s : over(s, out[i]);
        }
    }

private:
    uint32_t tint(uint32_t s) const {
        const uint32_t r = (((s >> 16) & 0xff) * tr_) >> 8, g = (((s >> 8) & 0xff) * tg_) >> 8,
                       b = ((s & 0xff) * tb_) >> 8;
        return (s & 0xff000000) | r << 16 | g << 8 | b;
    }

    const Premultiplied& pic_;
    const SmoothPlace& p_;
    uint32_t fade_ = 256, tr_ = 256, tg_ = 256, tb_ = 256;
    bool tinted_ = false;
    int32_t maxU_ = 0, maxV_ = 0;
};
}  // namespace

Premultiplied::Premultiplied(const void* pixels, int pitch, int w, int h, bool alpha)
    : w_(w), h_(h), px_(size_t(std::max(w, 0)) * size_t(std::max(h, 0))) {
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * pitch);
        uint32_t* out = px_.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) out[x] = alpha ? premultiply(row[x]) : row[x] | 0xff000000u;
    }
    shown_ = {w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px_[size_t(y) * w + x])
                shown_ = {std::min(shown_.left, x), std::min(shown_.top, y), std::max(shown_.right, x + 1),
                          std::max(shown_.bottom, y + 1)};
    if (shown_.left >= shown_.right) shown_ = {};
}

bool paintable(const SDL_Surface* target) {
    if (!target || !target->format) return false;
    const Uint32 f = target->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

// The steps are 16.16 fixed point, so every texel offset and edge distance
// met on the way must stay well inside 32768: a picture shrunk below a
// 4000th, larger than 16000 texels or reaching over 16000 pixels is not
// painted (nothing of it would show), nor one placed at no finite place.
constexpr double kMostTexelsPerPixel = 4000, kMostExtent = 16000;

bool placeable(const SmoothPlace& p) {
    for (double v : {p.a, p.b, p.c, p.d, p.tx, p.ty})
        if (!std::isfinite(v)) return false;
    return p.srcW <= kMostExtent && p.srcH <= kMostExtent;
}

void paintSmooth(SDL_Surface* target, const Premultiplied& pic, const SmoothPlace& p) {
    if (!paintable(target) || pic.empty() || p.tint.a == 0 || p.srcW <= 0 || p.srcH <= 0 || p.srcX < 0 || p.srcY < 0 ||
        p.srcX + p.srcW > pic.width() || p.srcY + p.srcH > pic.height() || !placeable(p))
        return;
    const double det = p.a * p.d - p.b * p.c;
    if (!(std::fabs(det) > 1e-12)) return;
    const double W = p.srcW, H = p.srcH;
    // The texel offsets of an output point, and the distances in pixels to
    // the box's edges (a half added: a pixel's centre on an edge is half in).
    const Linear u{(p.c * p.ty - p.d * p.tx) / det, p.d / det, -p.c / det};
    const Linear v{(p.b * p.tx - p.a * p.ty) / det, -p.b / det, p.a / det};
    const double lu = std::hypot(u.perX, u.perY), lv = std::hypot(v.perX, v.perY);
    if (!(lu <= kMostTexelsPerPixel && lv <= kMostTexelsPerPixel)) return;
    const Linear edges[4] = {{u.at0 / lu + 0.5, u.perX / lu, u.perY / lu},
                             {(W - u.at0) / lu + 0.5, -u.perX / lu, -u.perY / lu},
                             {v.at0 / lv + 0.5, v.perX / lv, v.perY / lv},
                             {(H - v.at0) / lv + 0.5, -v.perX / lv, -v.perY / lv}};

    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& [cu, cv] : {std::pair{0.0, 0.0}, {W, 0.0}, {0.0, H}, {W, H}}) {
        const double x = p.a * cu + p.c * cv + p.tx, y = p.b * cu + p.d * cv + p.ty;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    if (!(x1 - x0 <= kMostExtent && y1 - y0 <= kMostExtent)) return;
    // Off the target by more than an int holds: nothing to paint.
    if (x1 < 0 || y1 < 0 || x0 > target->w || y0 > target->h) return;
    const int bx0 = std::max(0, int(std::floor(x0)) - 1), bx1 = std::min(target->w, int(std::ceil(x1)) + 1);
    const int by0 = std::max(0, int(std::floor(y0)) - 1), by1 = std::min(target->h, int(std::ceil(y1)) + 1);
    if (bx0 >= bx1 || by0 >= by1) return;

    const bool locked = SDL_MUSTLOCK(target);
    if (locked && SDL_LockSurface(target) != 0) return;
    const Painter painter(pic, p);
    const int32_t du = fixed(u.perX), dv = fixed(v.perX);
    const int32_t de[4] = {fixed(edges[0].perX), fixed(edges[1].perX), fixed(edges[2].perX), fixed(edges[3].perX)};
    for (int y = by0; y < by1; ++y) {
        // The pixels the box reaches, and among them those it wholly covers.
        double lo = bx0, hi = bx1 - 1, inLo = bx0, inHi = bx1 - 1;
        for (const Linear& e : edges) {
            const double e0 = e.at(0, y);
            narrow(e0, e.perX, 0, lo, hi);
            narrow(e0, e.perX, 1, inLo, inHi);
        }
        // Held to the box before they become ints.
        const auto inBox = [&](double t) { return std::clamp(t, double(bx0 - 1), double(bx1)); };
        const int first = std::max(bx0, int(std::floor(inBox(lo)))),
                  last = std::min(bx1 - 1, int(std::ceil(inBox(hi))));
        if (first > last) continue;
        const int inFirst = std::max(first, int(std::ceil(inBox(inLo + 1e-6))));
        const int inLast = std::min(last, int(std::floor(inBox(inHi - 1e-6))));
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch);
        // Paints [from, to] of the row, edges weighed or not.
        auto paint = [&](int from, int to, bool edge) {
            if (from > to) return;
            int32_t e[4];
            for (int j = 0; j < 4; ++j) e[j] = fixed(edges[j].at(from, y));
            const int32_t uf = fixed(u.at(from, y)), vf = fixed(v.at(from, y));
            if (edge) painter.span<true>(row + from, to - from + 1, uf, vf, du, dv, e, de);
            else painter.span<false>(row + from, to - from + 1, uf, vf, du, dv, e, de);
        };
        if (inFirst > inLast) {
            paint(first, last, true);
        } else {
            paint(first, inFirst - 1, true);
            paint(inFirst, inLast, false);
            paint(inLast + 1, last, true);
        }
    }
    if (locked) SDL_UnlockSurface(target);
}

}  // namespace eng
