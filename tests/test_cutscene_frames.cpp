// The cutscenes as a player sees them: frames of the software renderer along
// their timelines show a picture across the whole screen, with no band of
// nothing (black, where the screen is cleared, or see-through) at any edge.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "MenuTestKit.h"
#include "support/Pixels.h"

using menu_tests::Screen;
using testing_support::Picture;
using testing_support::PictureDir;

namespace {

// The columns of the frame left of x `until` in which no pixel shows
// anything: every pixel is see-through or black.
std::vector<int> emptyColumns(const Picture& p, int until) {
    std::vector<int> out;
    for (int x = 0; x < std::min(until, p.width()); ++x) {
        bool shows = false;
        for (int y = 0; y < p.height() && !shows; ++y) {
            const auto c = p.at(x, y);
            shows = c.a == 255 && std::max({c.r, c.g, c.b}) >= 8;
        }
        if (!shows) out.push_back(x);
    }
    return out;
}

// The image on the stage drawn from file (the cutscenes make their pictures there).
eng::ImagePtr stagePicture(eng::Runtime& rt, const std::string& file) {
    for (auto& o : rt.stage()->children())
        if (o->kind == eng::Kind::Image && std::static_pointer_cast<eng::Image>(o)->file == file)
            return std::static_pointer_cast<eng::Image>(o);
    return nullptr;
}

// Where the opening's shade stands now: the first column it darkens wholly
// (a third of the way into it, a column past where its fade ends) and the
// middle of its fade. Large numbers when there is no shade.
struct ShadeColumns {
    int fadeMiddle = 1 << 20, dark = 1 << 20;
};
ShadeColumns shadeColumns(eng::Runtime& rt) {
    auto shade = stagePicture(rt, "graShade.png");
    if (!shade) return {};
    const double left = shade->x - shade->width / 2;
    return {int(std::ceil(left + shade->width / 6)), int(std::ceil(left + shade->width / 3)) + 1};
}

double luminance(testing_support::Rgba c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Where two neighbouring columns differ in the most rows: the share of the
// rows [top, bottom) in which one pixel is over a quarter darker than its
// right-hand neighbour or the other way round, at its largest. The hard side
// of a shade darkens nearly every row at once; the edges of the pictures'
// shapes run along a few rows each.
struct Jump {
    int x = 0;
    double share = 0;
};
Jump largestColumnJump(const Picture& p, int top, int bottom) {
    Jump most;
    for (int x = 0; x + 1 < p.width(); ++x) {
        int rows = 0;
        for (int y = top; y < bottom; ++y) {
            const double a = luminance(p.at(x, y)), b = luminance(p.at(x + 1, y));
            if (std::min(a, b) < 0.75 * std::max(a, b) - 3) ++rows;
        }
        const double share = double(rows) / (bottom - top);
        if (share > most.share) most = {x, share};
    }
    return most;
}

struct Moment {
    const char* scene;
    double ms;  // after the scene was built
};

}  // namespace

TEST(CutsceneFrames, EveryFrameShowsAPictureFromEdgeToEdge) {
    // The closing cutscene's first picture alone, its cross-fade to the
    // second, and the later pictures; the opening cutscene's pan and slide
    // (right of the middle of its fade, the shade may darken a column to black).
    const Moment moments[] = {{"stage1EndAni", 500},  {"stage1EndAni", 2500}, {"stage1EndAni", 3500},
                              {"stage1EndAni", 6700}, {"stage1EndAni", 9000}, {"startAni", 500},
                              {"startAni", 2500},     {"startAni", 4500},     {"startAni", 6500}};
    const PictureDir dir("cutscenes");
    for (const Moment& m : moments) {
        const std::string name = std::string(m.scene) + "-" + std::to_string(int(m.ms));
        SCOPED_TRACE(name);
        Screen s;
        s.enter(m.scene);
        s.at(m.ms);
        ASSERT_EQ(s.rt().scenes().currentName(), m.scene);
        const Picture p = dir.frame(s.rt(), name + ".png");
        ASSERT_EQ(p.width(), 480);
        ASSERT_EQ(p.height(), 320);
        const std::vector<int> empty = emptyColumns(p, shadeColumns(s.rt()).fadeMiddle);
        EXPECT_TRUE(empty.empty()) << empty.size() << " empty columns, from x " << empty.front() << " to "
                                   << empty.back();
    }
}

TEST(CutsceneFrames, TheShadeFadesInFromItsLeftEdgeAndIsTheSameInEveryRow) {
    // The opening slides it off to the right, so its soft side leads: see-
    // through at its left edge, wholly dark from a third of the way in.
    for (const char* file : {"graShade.png", "graShade@2x.png"}) {
        SCOPED_TRACE(file);
        const Picture p = Picture::load((std::filesystem::path(MV_ASSET_DIR) / file).string());
        ASSERT_GT(p.width(), 0);
        const int w = p.width(), third = (w + 2) / 3;
        for (int y = 1; y < p.height(); ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(p.at(x, y), p.at(x, 0)) << "row " << y << " differs at x " << x;
        EXPECT_LE(p.at(0, 0).a, 4);
        EXPECT_EQ(p.at(third, 0).a, 255);
        // No step between neighbouring columns steeper than a few times an
        // even ramp's over that third.
        const int mostStep = int(std::ceil(3.0 * 255 / third));
        for (int x = 1; x < w; ++x) {
            const int step = p.at(x, 0).a - p.at(x - 1, 0).a;
            EXPECT_GE(step, 0) << "alpha falls at x " << x;
            EXPECT_LE(step, mostStep) << "alpha jumps at x " << x;
        }
    }
}

TEST(CutsceneFrames, TheOpeningsShadeShowsNoHardEdgeAndNothingThroughItsDarkPart) {
    // Before the slide, as it starts and midway; the rows above the skip hint
    // (which pulses over the shade) are the ones looked at for the edge.
    const PictureDir dir("shade");
    for (double ms : {500.0, 1500.0, 2500.0}) {
        const std::string name = "startAni-shade-" + std::to_string(int(ms));
        SCOPED_TRACE(name);
        Screen s;
        s.enter("startAni");
        s.at(ms);
        const Picture p = dir.frame(s.rt(), name + ".png");
        ASSERT_EQ(p.width(), 480);
        auto hint = stagePicture(s.rt(), "skipBtn.png");
        ASSERT_TRUE(hint && stagePicture(s.rt(), "graShade.png"));
        const testing_support::PixelBox hintBox = testing_support::screenBox(*hint).grown(1);
        const Jump j = largestColumnJump(p, 0, hintBox.top);
        EXPECT_LT(j.share, 0.5) << "between columns " << j.x << " and " << j.x + 1;
        // From a third of the way into the shade on, every pixel is black.
        const int dark = shadeColumns(s.rt()).dark;
        long shows = 0;
        int firstX = -1, firstY = -1;
        for (int x = std::max(dark, 0); x < p.width(); ++x)
            for (int y = 0; y < p.height(); ++y) {
                const auto c = p.at(x, y);
                if (hintBox.holds(x, y) || std::max({c.r, c.g, c.b}) <= 2) continue;
                if (shows++ == 0) firstX = x, firstY = y;
            }
        EXPECT_EQ(shows, 0) << "from x " << dark << ", first at (" << firstX << ", " << firstY << ")";
    }
}
