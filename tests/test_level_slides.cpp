// The camera through the round flow's two slides, frame by frame: the slide
// to the target view after a vanish and the slide back to the launch view
// after the tap to continue are seen whole, also when the hidden ghost lies in
// the band where the camera follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/LevelDriver.h"

using testing_support::LevelDriver;

namespace {

// The largest change of an eased value over one frame of a slide of ms.
double largestFrameStep(eng::Easing e, double ms) {
    const double frame = eng::kFrameMs / ms;
    double most = 0;
    for (double t = 0; t + frame <= 1; t += 1e-3) most = std::max(most, eng::ease(e, t + frame) - eng::ease(e, t));
    return most;
}

// The world's x at the end of every frame until done holds (done's frame included).
std::vector<double> worldXUntil(LevelDriver& d, const std::function<bool()>& done, double maxMs) {
    const game::LevelProbe& s = d.s();
    std::vector<double> xs;
    const double end = d.rt().now() + maxMs;
    while (d.rt().now() < end) {
        d.rt().frame();
        xs.push_back(s.worldLayer->x);
        if (done()) break;
    }
    return xs;
}

// A slide seen whole: from `from` to `to`, one way only, no frame moving the
// world by more than the slide's own step, and over the slide's length.
void expectSeenWhole(const std::vector<double>& xs, double from, double to, double maxStep, int frames) {
    ASSERT_FALSE(xs.empty());
    const double dir = to > from ? 1 : -1;
    double last = from;
    int moving = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i) + " at x " + std::to_string(xs[i]));
        EXPECT_GE((xs[i] - last) * dir, -1e-9) << "the world turned back";
        EXPECT_LE(std::fabs(xs[i] - last), maxStep + 1e-6) << "the world jumped";
        if (std::fabs(xs[i] - last) > 1e-9) ++moving;
        last = xs[i];
    }
    EXPECT_DOUBLE_EQ(xs.back(), to);
    EXPECT_GE(moving, frames - 2) << "frames in which the world moved";
}

}  // namespace

// Releases whose ghost ends its shot on the ground of the launch screen's
// right half or the target screen's left half, where the follow band lies.
TEST(LevelSlides, BothRoundSlidesAreSeenFrameByFrameWhereverTheGhostLies) {
    struct Case {
        double rx, ry;
    } cases[] = {{120, 200}, {110, 210}, {90, 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE("release at (" + std::to_string(c.rx) + ", " + std::to_string(c.ry) + ")");
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.fling(c.rx, c.ry);
        auto& g = *s.shot.ghost();
        ASSERT_TRUE(d.until([&] { return !g.isVisible; }, 8000));
        // The ghost vanished in the band: the follow had the world at 240 - x.
        ASSERT_GT(g.x, 240);
        ASSERT_LT(g.x, 720);
        const double vanishedAt = s.worldLayer->x;
        EXPECT_DOUBLE_EQ(vanishedAt, 240 - g.x);

        // To the targets: 500 ms, linear.
        const auto toTargets = worldXUntil(
            d, [&] { return s.awaitingTap && s.worldLayer->x == -480; }, 2000);
        expectSeenWhole(toTargets, vanishedAt, -480, (vanishedAt + 480) * largestFrameStep(eng::Easing::linear, 500),
                        15);
        EXPECT_TRUE(s.awaitingTap);

        // The tap: back to the launch view in 1000 ms, in-out exponential,
        // and only then does the next ghost come up.
        d.rt().input().injectTouch(eng::TouchPhase::Began, 300, 100);
        const auto back = worldXUntil(
            d, [&] { return g.isVisible; }, 2000);
        expectSeenWhole(back, -480, 0, 480 * largestFrameStep(eng::Easing::inOutExpo, 1000), 30);
        EXPECT_EQ(g.x, game::level::launchX);
        d.rt().input().injectTouch(eng::TouchPhase::Ended, 300, 100);
        d.rt().frame();
        EXPECT_DOUBLE_EQ(s.worldLayer->x, 0);
    }
}
