// Paints a picture turned or scaled straight into a surface of 32-bit pixels,
// sampled bilinear with its edges antialiased, where SDL's software renderer
// would sample it nearest; the Renderer calls it on its software path.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Display.h"

struct SDL_Surface;

namespace eng {

// A box of texels, right and bottom edges excluded.
struct TexelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A picture's pixels multiplied by their own alpha (0xAARRGGBB), the form
// that smoothing and blending take without dark fringes.
class Premultiplied {
public:
    Premultiplied() = default;
    // From w x h pixels of ARGB8888, or of XRGB8888 (every pixel opaque) when !alpha.
    Premultiplied(const void* pixels, int pitch, int w, int h, bool alpha);
    bool empty() const { return px_.empty(); }
    int width() const { return w_; }
    int height() const { return h_; }
    const uint32_t* data() const { return px_.data(); }
    // The texels that show at all (empty when none does).
    const TexelBox& shown() const { return shown_; }

private:
    int w_ = 0, h_ = 0;
    TexelBox shown_;
    std::vector<uint32_t> px_;
};

// Where a box of the picture lands: the texel offset (u, v) from the box's
// corner goes to the output pixel (a u + c v + tx, b u + d v + ty).
struct SmoothPlace {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // the box, in the picture's texels
    Color tint;                                  // its alpha is the fade
};

// Whether the surface holds pixels paintSmooth can paint into.
bool paintable(const SDL_Surface* target);
// Paints the box over what the target shows (source over), clipped to it.
void paintSmooth(SDL_Surface* target, const Premultiplied& pic, const SmoothPlace& place);

}  // namespace eng
