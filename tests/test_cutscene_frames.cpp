// The cutscenes as a player sees them: frames of the software renderer along
// their timelines show a picture across the whole screen, with no band of
// nothing (black, where the screen is cleared, or see-through) at any edge;
// the opening's shade slides off without a hard edge; a cross-fade changes
// only what the story changes; and only the ground lies under the skip hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "support/Pixels.h"

using menu_tests::Screen;
using menu_tests::stagePicture;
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

// Enters the scene and plays it on the virtual clock up to ms, still in it.
void playTo(Screen& s, const std::string& scene, double ms) {
    s.enter(scene);
    s.at(ms);
    ASSERT_EQ(s.rt().scenes().currentName(), scene);
}

std::string nameOf(const Moment& m) { return std::string(m.scene) + "-" + std::to_string(int(m.ms)); }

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
        const std::string name = nameOf(m);
        SCOPED_TRACE(name);
        Screen s;
        playTo(s, m.scene, m.ms);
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
        playTo(s, "startAni", ms);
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

namespace {

using testing_support::PixelBox;

// The frame of the cutscene's pictures alone, without what lies over them
// (the skip hint, the closing's dragon, the opening's shade).
Picture picturesAlone(Screen& s, const PictureDir& dir, const std::string& name) {
    std::vector<eng::ImagePtr> over;
    for (const char* f : {"skipBtn.png", "ani_dragon.png", "graShade.png"})
        if (auto p = stagePicture(s.rt(), f); p && p->isVisible) over.push_back(p);
    for (auto& p : over) p->isVisible = false;
    Picture out = dir.frame(s.rt(), name + ".png");
    for (auto& p : over) p->isVisible = true;
    return out;
}

// The skip hint's box on the screen: (364.8, 272), 182 x 34, in both cutscenes.
constexpr PixelBox kHint{273, 255, 456, 289};

// Where, on the screen, the panels of a cross-fade may differ: what the story
// changes. Everything else (the moon, the hills and trees, the ground, the
// caption's box and who stays) is drawn the same in both.
namespace opening {
constexpr PixelBox kWords{26, 10, 348, 58}, kGhost{36, 136, 128, 240}, kFortSide{292, 70, 480, 250};
}
namespace closing {
constexpr PixelBox kWords{20, 262, 256, 310}, kGhost{200, 138, 280, 228}, kRightSide{282, 150, 452, 252},
    kHouse{64, 136, 214, 256}, kGirl{116, 174, 166, 252}, kDawnSky{0, 104, 480, 216}, kSleep{280, 80, 334, 134},
    kTitle{122, 14, 360, 136}, kFriend{288, 198, 336, 252};
}

struct Fade {
    const char* what;
    const char* scene;
    double restMs;  // one of the two panels alone
    double midMs;   // halfway through the fade
    std::vector<PixelBox> changes;
};

bool inAny(const std::vector<PixelBox>& boxes, int x, int y) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) { return b.holds(x, y); });
}

bool meets(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TEST(CutsceneFrames, ACrossFadeChangesOnlyWhatTheStoryChanges) {
    // Halfway through each fade the frame is the panel at rest wherever the
    // two panels agree: one moon, one horizon, one caption box, not two of
    // each printed over one another.
    using namespace closing;
    const Fade fades[] = {
        {"the graveyard, then the fort",
         "startAni",
         3900,
         4600,
         {opening::kWords, opening::kGhost, opening::kFortSide}},
        {"the win, then the dragon's chase", "stage1EndAni", 1500, 2500, {kWords, kGhost, kRightSide}},
        {"the chase, then home", "stage1EndAni", 5000, 3500, {kWords, kRightSide, kHouse}},
        {"home, then dawn", "stage1EndAni", 5000, 6700, {kWords, kGhost, kGirl, kDawnSky, kSleep}},
        {"dawn, then the end card", "stage1EndAni", 7700, 8250, {kWords, kGhost, kHouse, kSleep, kTitle, kFriend}},
    };
    const PictureDir dir("crossfades");
    for (const Fade& f : fades) {
        SCOPED_TRACE(f.what);
        for (const PixelBox& b : f.changes) EXPECT_FALSE(meets(b, kHint)) << "a change under the skip hint";
        const auto frameAt = [&](double ms) {
            Screen s;
            playTo(s, f.scene, ms);
            return picturesAlone(s, dir, std::string(f.scene) + "-alone-" + std::to_string(int(ms)));
        };
        const Picture rest = frameAt(f.restMs), mid = frameAt(f.midMs);
        ASSERT_EQ(rest.width(), 480);
        ASSERT_EQ(mid.width(), 480);
        long changed = 0, strayed = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < mid.height(); ++y)
            for (int x = 0; x < mid.width(); ++x) {
                const auto a = rest.at(x, y), b = mid.at(x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (inAny(f.changes, x, y)) {
                    if (d > 16) ++changed;
                } else if (d > 3 && strayed++ == 0) {
                    firstX = x, firstY = y;
                }
            }
        EXPECT_GT(changed, 0) << "nothing fades";
        EXPECT_EQ(strayed, 0) << "the panels differ outside what changes, first at (" << firstX << ", " << firstY
                              << ")";
    }
}

TEST(CutsceneFrames, OnlyTheGroundLiesUnderTheSkipHint) {
    // The characters and the props stand above the band the hint takes, in
    // every panel and all along the opening's pan: under the hint there is
    // nothing brighter than the soil's pebbles.
    const Moment moments[] = {{"startAni", 500},      {"startAni", 2250},     {"startAni", 3900},
                              {"startAni", 4600},     {"startAni", 6000},     {"stage1EndAni", 1500},
                              {"stage1EndAni", 2500}, {"stage1EndAni", 3500}, {"stage1EndAni", 5000},
                              {"stage1EndAni", 6700}, {"stage1EndAni", 8250}, {"stage1EndAni", 10000}};
    const PictureDir dir("under-hint");
    for (const Moment& m : moments) {
        const std::string name = nameOf(m);
        SCOPED_TRACE(name);
        Screen s;
        playTo(s, m.scene, m.ms);
        const PixelBox hint = testing_support::screenBox(*stagePicture(s.rt(), "skipBtn.png"));
        EXPECT_TRUE(hint.left == kHint.left && hint.top == kHint.top && hint.right == kHint.right &&
                    hint.bottom == kHint.bottom);
        const Picture p = picturesAlone(s, dir, name + "-under-hint");
        double brightest = 0;
        int bx = 0, by = 0;
        for (int y = kHint.top; y < kHint.bottom; ++y)
            for (int x = kHint.left; x < kHint.right; ++x)
                if (const double l = luminance(p.at(x, y)); l > brightest) brightest = l, bx = x, by = y;
        EXPECT_LT(brightest, 100) << "at (" << bx << ", " << by << ")";
    }
}
