// Pictures read back as pixels, for the tests that look at what a player
// sees: a built PNG, or a frame of the headless renderer saved as one.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "support/Harness.h"

namespace testing_support {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A box of whole pixels, right and bottom edges excluded.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    PixelBox grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
};

class Picture {
public:
    // Reads a PNG; a picture of 0 x 0 when the file cannot be read.
    static Picture load(const std::string& path) {
        Picture p;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load(path.c_str()), SDL_FreeSurface);
        if (!raw) return p;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
            SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        if (!rgba) return p;
        p.w_ = rgba->w;
        p.h_ = rgba->h;
        p.px_.resize(static_cast<size_t>(p.w_) * p.h_);
        for (int y = 0; y < p.h_; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < p.w_; ++x)
                p.px_[static_cast<size_t>(y) * p.w_ + x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
        }
        return p;
    }

    int width() const { return w_; }
    int height() const { return h_; }
    PixelBox whole() const { return {0, 0, w_, h_}; }
    Rgba at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // The pixels of one cell, as a picture of its own.
    Picture cut(const PixelBox& b) const {
        Picture p;
        p.w_ = b.right - b.left;
        p.h_ = b.bottom - b.top;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) p.px_.push_back(at(x, y));
        return p;
    }

    // Pixels of the box that differ from the same pixel of other (a picture
    // of the same size), and those outside it that differ.
    struct Difference {
        long inside = 0, outside = 0, insideTotal = 0;
        double insideShare() const { return insideTotal ? double(inside) / double(insideTotal) : 0; }
    };
    Difference against(const Picture& other, const PixelBox& box) const {
        Difference d;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const bool same = at(x, y) == other.at(x, y);
                if (box.holds(x, y)) {
                    ++d.insideTotal;
                    if (!same) ++d.inside;
                } else if (!same) {
                    ++d.outside;
                }
            }
        return d;
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// Where the pictures of a test go: the folder named by MV_TEST_PICTURES, kept
// for a look, or else a fresh folder of the test's own, removed at its end.
class PictureDir {
public:
    explicit PictureDir(const std::string& tag) {
        const char* keep = std::getenv("MV_TEST_PICTURES");
        keep_ = keep && *keep;
        dir_ = keep_ ? keep : freshDir(tag);
        std::filesystem::create_directories(dir_);
    }
    ~PictureDir() {
        std::error_code ignored;
        if (!keep_) std::filesystem::remove_all(dir_, ignored);
    }
    PictureDir(const PictureDir&) = delete;
    PictureDir& operator=(const PictureDir&) = delete;

    std::string path(const std::string& file) const { return dir_ + "/" + file; }
    // The frame as it is drawn now, saved as file and read back.
    Picture frame(eng::Runtime& rt, const std::string& file) const {
        const std::string p = path(file);
        EXPECT_TRUE(rt.savePNG(p)) << p;
        return Picture::load(p);
    }

private:
    std::string dir_;
    bool keep_ = false;
};

// The box an object covers on the screen, in frame pixels (a group: what its
// shown children cover); empty when nothing of it is shown.
inline PixelBox screenBox(const eng::DisplayObject& o, double pixelsPerUnit = 1) {
    if (!o.isVisible) return {};
    if (o.kind == eng::Kind::Group) {
        PixelBox all;
        for (const auto& c : static_cast<const eng::Group&>(o).children()) {
            const PixelBox b = screenBox(*c, pixelsPerUnit);
            if (b.empty()) continue;
            all = all.empty() ? b
                              : PixelBox{std::min(all.left, b.left), std::min(all.top, b.top),
                                         std::max(all.right, b.right), std::max(all.bottom, b.bottom)};
        }
        return all;
    }
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [lx, ly] : {std::pair{0.0, 0.0}, {o.width, 0.0}, {0.0, o.height}, {o.width, o.height}}) {
        double cx, cy;
        o.localToContent(lx, ly, cx, cy);
        x0 = std::min(x0, cx), y0 = std::min(y0, cy), x1 = std::max(x1, cx), y1 = std::max(y1, cy);
    }
    return {int(std::floor(x0 * pixelsPerUnit)), int(std::floor(y0 * pixelsPerUnit)),
            int(std::ceil(x1 * pixelsPerUnit)), int(std::ceil(y1 * pixelsPerUnit))};
}

// Expects a player to see o where it stands: hiding it changes at least
// minShare of the pixels of its box on the screen, and nothing outside that
// box (but for a pixel or two of a smoothed edge). Both frames are saved as
// name.png and name-hidden.png.
inline void expectSeen(eng::Runtime& rt, const PictureDir& dir, const std::string& name, const eng::ObjPtr& o,
                       double minShare) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(o);
    const Picture with = dir.frame(rt, name + ".png");
    const PixelBox box = screenBox(*o, with.width() / eng::kContentWidth);
    ASSERT_FALSE(box.empty()) << "nothing of it is shown";
    o->isVisible = false;
    const Picture without = dir.frame(rt, name + "-hidden.png");
    o->isVisible = true;
    ASSERT_EQ(with.width(), without.width());
    const Picture::Difference d = with.against(without, box.grown(2));
    EXPECT_GE(d.insideShare(), minShare) << "box " << box.left << ", " << box.top << " to " << box.right << ", "
                                         << box.bottom;
    EXPECT_EQ(d.outside, 0) << "pixels changed outside its box";
}

}  // namespace testing_support
