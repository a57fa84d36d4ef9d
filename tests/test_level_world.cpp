// The per-frame step of a level: the field's edges for a shot without
// contact, the camera follow band, the tilt limits in the air, the flare
// that trails the ghost and the clouds' drift and wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"

using testing_support::LevelDriver;

namespace {

// Level 1 with its first ghost armed and play live.
const game::LevelProbe& armed(LevelDriver& d) {
    const game::LevelProbe& s = d.enter(1);
    EXPECT_TRUE(d.untilArmed());
    return s;
}

}  // namespace

// The step looks at the ghost alone: at x 960 or beyond, or below x 0, a ghost
// that has touched nothing ends its shot as one without contact.
TEST(LevelWorld, AShotWithoutContactEndsAtTheFieldsEdges) {
    struct Case {
        double x;
        bool alreadyHit;  // the shot's first contact came before
        bool ends;
    } cases[] = {
        {960, false, true},    {959.5, false, false}, {1200, false, true}, {0, false, false},
        {-0.5, false, true},   {-300, false, true},   {500, false, false}, {960, true, false},
        {-0.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ghost at x " + std::to_string(c.x) + (c.alreadyHit ? ", already hit" : ""));
        LevelDriver d;
        const game::LevelProbe& s = armed(d);
        auto& g = *s.shot.ghost();
        d.steer().setInAir(true);
        if (c.alreadyHit) d.steer().endFlight();
        d.steer().placeGhost(c.x, g.y);
        d.steer().frameTick();
        EXPECT_EQ(s.shot.hit(), c.ends || c.alreadyHit);
        EXPECT_EQ(s.shotsLeft, c.ends ? 3 : 4);
        EXPECT_EQ(g.isVisible, !c.ends);
        EXPECT_EQ(static_cast<bool>(s.pendingTimer), c.ends);
        EXPECT_FALSE(s.awaitingTap);
        if (c.ends) {
            // No sound, no puff; the next round follows 300 ms later without a tap.
            const size_t rises = d.plays("newround.wav");
            EXPECT_FALSE(g.body->isActive());
            d.rt().advance(1400);
            EXPECT_EQ(d.plays("ghostpoof.wav"), 0u);
            EXPECT_FALSE(s.shot.vanishPuff()->isVisible);
            EXPECT_EQ(d.plays("newround.wav"), rises + 1);
        }
    }
}

// Real shots flung backwards leave the field on the left, untouched; the
// force on x is held at -240 (a release below the ghost, such as (300, 100),
// sends it down onto the ground instead).
TEST(LevelWorld, AShotFlungBackwardsLeavesOnTheLeft) {
    struct Case {
        double rx, ry;
        std::string yForce;
    } cases[] = {{300, 195, "yForce: 0"}, {300, 250, "yForce: -118.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("release at (" + std::to_string(c.rx) + ", " + std::to_string(c.ry) + ")");
        LevelDriver d;
        const game::LevelProbe& s = armed(d);
        const size_t rises = d.plays("newround.wav");
        d.fling(c.rx, c.ry);
        EXPECT_TRUE(testing_support::consoleHas(d.rt(), "xForce: -240"));
        EXPECT_TRUE(testing_support::consoleHas(d.rt(), c.yForce));
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
        const double left = d.rt().now();
        EXPECT_LT(s.shot.ghost()->x, 0);
        EXPECT_GT(s.shot.ghost()->x, -20);  // ended in its first frame past the edge
        EXPECT_FALSE(s.shot.ghost()->isVisible);
        EXPECT_EQ(s.shot.ghost()->body->type(), eng::BodyType::Static);
        EXPECT_EQ(s.shotsLeft, 3);
        EXPECT_EQ(s.score.points(), 0);  // nothing was touched
        EXPECT_EQ(d.plays("impact.wav"), 0u);
        const size_t dots = s.shot.trailLayer()->numChildren();
        ASSERT_TRUE(d.until([&] { return d.plays("newround.wav") > rises; }, 1500));
        // The camera never left the launch view, so the ghost comes up at once.
        EXPECT_NEAR(d.rt().now() - left, 300, 34);
        EXPECT_EQ(s.shot.trailLayer()->numChildren(), dots);  // the trail stopped at the edge
        EXPECT_FALSE(s.awaitingTap);
        EXPECT_EQ(d.plays("ghostpoof.wav"), 0u);
    }
}

// The camera follows the ghost strictly inside x 240 to 720, and not while a
// tap is awaited.
TEST(LevelWorld, TheCameraFollowsInsideItsBandOnly) {
    struct Case {
        double x;
        bool awaitingTap;
        std::optional<double> worldX;  // none: the world stays where it was
    } cases[] = {
        {240, false, std::nullopt}, {240.5, false, -0.5},  {480, false, -240},
        {719.5, false, -479.5},     {720, false, std::nullopt}, {100, false, std::nullopt},
        {800, false, std::nullopt}, {480, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ghost at x " + std::to_string(c.x) + (c.awaitingTap ? ", tap awaited" : ""));
        LevelDriver d;
        const game::LevelProbe& s = armed(d);
        constexpr double kBefore = -123;
        d.steer().setWorldX(kBefore);
        d.steer().setAwaitingTap(c.awaitingTap);
        d.steer().placeGhost(c.x, s.shot.ghost()->y);
        d.steer().frameTick();
        EXPECT_DOUBLE_EQ(s.worldLayer->x, c.worldX.value_or(kBefore));
    }
}

// The tilt is held within -45 to 30 degrees while the ghost is in the air,
// and left alone while it waits (aiming turns it by more than 90).
TEST(LevelWorld, TheTiltIsLimitedInTheAirOnly) {
    struct Case {
        bool inAir;
        double rotation, after;
    } cases[] = {
        {true, -46, -45}, {true, -45, -45}, {true, -44.5, -44.5}, {true, 0, 0},   {true, 29.5, 29.5},
        {true, 30, 30},   {true, 31, 30},   {true, 405, 30},      {true, -200, -45},
        {false, 405, 405}, {false, -60, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inAir ? "in the air" : "waiting") + ", rotation " + std::to_string(c.rotation));
        LevelDriver d;
        const game::LevelProbe& s = armed(d);
        d.steer().setInAir(c.inAir);
        d.steer().turnGhost(c.rotation);
        d.steer().frameTick();
        EXPECT_DOUBLE_EQ(s.shot.ghost()->rotation, c.after);
    }
}

// A shown flare takes the ghost's turn and stands 10 left of it and 3 below;
// a hidden one is not moved.
TEST(LevelWorld, TheFlareTrailsTheGhostWhileShown) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "flare shown" : "flare hidden");
        LevelDriver d;
        const game::LevelProbe& s = armed(d);
        auto& f = *s.shot.launchFlare();
        d.steer().placeFlare(shown, 1, 2, 3);
        d.steer().setInAir(true);
        d.steer().placeGhost(300, 120);
        d.steer().turnGhost(20);
        d.steer().frameTick();
        EXPECT_DOUBLE_EQ(f.x, shown ? 290 : 1);
        EXPECT_DOUBLE_EQ(f.y, shown ? 123 : 2);
        EXPECT_DOUBLE_EQ(f.rotation, shown ? 20 : 3);
    }
    // In a real flight the flare follows from the first frame to the contact.
    LevelDriver d;
    const game::LevelProbe& s = armed(d);
    d.fling(80, 260);
    for (int i = 0; i < 10 && !s.shot.hit(); ++i) {
        d.rt().frame();
        if (!s.shot.launchFlare()->isVisible) break;
        EXPECT_NEAR(s.shot.launchFlare()->x, s.shot.ghost()->x - 10, 1e-9);
        EXPECT_NEAR(s.shot.launchFlare()->y, s.shot.ghost()->y + 3, 1e-9);
        EXPECT_DOUBLE_EQ(s.shot.launchFlare()->rotation, s.shot.ghost()->rotation);
    }
}

// Each strip drifts 0.5 to the left per frame; one that reaches x -240 is put
// at 1680 in the same frame.
TEST(LevelWorld, CloudsWrapAtTheirEdge) {
    struct Case {
        double x, after;
    } cases[] = {{-239.5, 1680}, {-239, -239.5}, {-240, 1680}, {240, 239.5}, {1680, 1679.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("strip at x " + std::to_string(c.x));
        LevelDriver d;
        const game::LevelProbe& s = armed(d);
        d.steer().placeCloud(3, c.x);
        const double others = s.world.cloudStrip(1)->x;
        d.steer().frameTick();
        EXPECT_DOUBLE_EQ(s.world.cloudStrip(3)->x, c.after);
        EXPECT_DOUBLE_EQ(s.world.cloudStrip(1)->x, others - 0.5);
    }
    // Over whole wraps the strips keep their spacing of 480 and cover the field.
    LevelDriver d;
    const game::LevelProbe& s = armed(d);
    const std::array<std::shared_ptr<const eng::Image>, 4> strips{s.world.cloudStrip(1), s.world.cloudStrip(2), s.world.cloudStrip(3), s.world.cloudStrip(4)};
    for (int f = 0; f < 2000; ++f) {
        d.steer().frameTick();
        std::array<double, 4> xs{};
        for (size_t i = 0; i < 4; ++i) xs[i] = strips[i]->x;
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < 4; ++i) ASSERT_DOUBLE_EQ(xs[i] - xs[i - 1], 480) << "frame " << f;
        ASSERT_GT(xs[0], -240);
        ASSERT_LE(xs[0] - 240, 0);       // the field's left edge is covered
        ASSERT_GE(xs[3] + 240, 960);     // and its right edge
    }
}
