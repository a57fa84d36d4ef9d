// The per-frame step of a level: the field's edges for a shot without
// contact, the camera follow band, the tilt limits in the air, the flare
// that trails the ghost and the clouds' drift and wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "support/LevelDriver.h"
#include "support/LevelParts.h"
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
        bool outside;
    } cases[] = {
        {960, true}, {959.5, false}, {1200, true}, {0, false}, {-0.5, true}, {-300, true}, {500, false},
    };
    for (const Case& c : cases) EXPECT_EQ(game::Shot::outsideField(c.x), c.outside) << "ghost at x " << c.x;

    // The shot alone, flung back at full force: it ends at the first step
    // past x 0, unless its first contact came before.
    for (const bool alreadyHit : {false, true}) {
        SCOPED_TRACE(alreadyHit ? "already hit" : "untouched");
        testing_support::PartsBench b;
        b.rt().physics().start(true);
        game::LevelSounds sounds(b.scope());
        game::Shot shot(b.scope(), sounds);
        shot.build(b.field(), [](const eng::CollisionEvent&) {});
        shot.launch(300, 195);
        if (alreadyHit) { ASSERT_TRUE(shot.takeFirstContact()); }
        bool ended = false;
        for (int f = 0; f < 300 && shot.ghost()->x >= -100; ++f) {
            b.rt().frame();
            const bool endsNow = shot.leftField();
            EXPECT_EQ(endsNow, !alreadyHit && !ended && game::Shot::outsideField(shot.ghost()->x)) << "frame " << f;
            ended = ended || endsNow;
        }
        EXPECT_EQ(ended, !alreadyHit);
        EXPECT_TRUE(shot.hit());
        shot.end();
        b.rt().physics().stop();
    }

    // In the level: the shot is counted off, the ghost goes, and the next round
    // follows 300 ms later without a sound, a puff or a tap.
    LevelDriver d;
    const game::LevelProbe& s = armed(d);
    auto& g = *s.shot.ghost();
    d.fling(LevelDriver::kMissX, LevelDriver::kMissY);
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
    EXPECT_EQ(s.shotsLeft, 3);
    EXPECT_FALSE(g.isVisible);
    EXPECT_TRUE(static_cast<bool>(s.pendingTimer));
    EXPECT_FALSE(s.awaitingTap);
    const size_t rises = d.plays("newround.wav");
    EXPECT_FALSE(g.body->isActive());
    d.rt().advance(1400);
    EXPECT_EQ(d.plays("ghostpoof.wav"), 0u);
    EXPECT_FALSE(s.shot.vanishPuff()->isVisible);
    EXPECT_EQ(d.plays("newround.wav"), rises + 1);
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
// tap is awaited: the camera alone, over a field group of its own.
TEST(LevelWorld, TheCameraFollowsInsideItsBandOnly) {
    struct Case {
        double x;
        bool awaitingTap;
        std::optional<double> worldX;  // none: the world stays where it was
    } cases[] = {
        {240, false, std::nullopt}, {240.5, false, -0.5},       {480, false, -240},         {719.5, false, -479.5},
        {720, false, std::nullopt}, {100, false, std::nullopt}, {800, false, std::nullopt}, {480, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ghost at x " + std::to_string(c.x) + (c.awaitingTap ? ", tap awaited" : ""));
        testing_support::PartsBench b;
        game::Camera camera(b.scope());
        camera.attach(b.field());
        constexpr double kBefore = -123;
        b.field()->x = kBefore;
        camera.follow(c.x, c.awaitingTap);
        EXPECT_DOUBLE_EQ(b.field()->x, c.worldX.value_or(kBefore));
    }
    // In a real flight the world keeps the ghost in the middle of the screen.
    LevelDriver d;
    const game::LevelProbe& s = armed(d);
    d.fling(30, 315);
    ASSERT_TRUE(d.until([&] { return s.shot.ghost()->x > 300 && s.shot.ghost()->x < 700; }, 3000));
    d.rt().frame();
    const double x = s.shot.ghost()->x;
    if (x > 240 && x < 720 && !s.shot.hit()) { EXPECT_NEAR(s.worldLayer->x, 240 - x, 40); }
}

// The tilt is held within -45 to 30 degrees while the ghost is in the air,
// and left alone while it waits (aiming turns it by more than 90).
TEST(LevelWorld, TheTiltIsLimitedInTheAirOnly) {
    struct Case {
        bool inAir;
        double rotation, after;
    } cases[] = {
        {true, -46, -45}, {true, -45, -45}, {true, -44.5, -44.5}, {true, 0, 0},      {true, 29.5, 29.5}, {true, 30, 30},
        {true, 31, 30},   {true, 405, 30},  {true, -200, -45},    {false, 405, 405}, {false, -60, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inAir ? "in the air" : "waiting") + ", rotation " + std::to_string(c.rotation));
        EXPECT_DOUBLE_EQ(game::Shot::heldTilt(c.rotation, c.inAir), c.after);
    }
    // Aimed down and to the left the waiting ghost is turned to 405, and the
    // frames leave it there.
    LevelDriver d;
    const game::LevelProbe& s = armed(d);
    d.rt().input().injectTouch(eng::TouchPhase::Began, game::level::launchX, game::level::launchY);
    d.rt().frame();
    d.rt().input().injectTouch(eng::TouchPhase::Moved, game::level::launchX - 50, game::level::launchY + 50);
    d.rt().frame();
    ASSERT_NEAR(s.shot.ghost()->rotation, 405, 1e-4);  // the body keeps it in single precision
    d.frames(10);
    EXPECT_NEAR(s.shot.ghost()->rotation, 405, 1e-4);
    // Let go there, it flies turned no further than the limits.
    d.rt().input().injectTouch(eng::TouchPhase::Ended, game::level::launchX - 50, game::level::launchY + 50);
    d.rt().frame();
    ASSERT_TRUE(d.until([&] { return s.shot.inAir(); }, 400));
    for (int f = 0; f < 10 && !s.shot.hit(); ++f) {
        d.rt().frame();
        EXPECT_GE(s.shot.ghost()->rotation, -45) << "frame " << f;
        EXPECT_LE(s.shot.ghost()->rotation, 30) << "frame " << f;
    }
}

// A shown flare takes the ghost's turn and stands 10 left of it and 3 below;
// a hidden one is not moved.
TEST(LevelWorld, TheFlareTrailsTheGhostWhileShown) {
    // In a real flight the flare follows from the first frame to the contact.
    LevelDriver d;
    const game::LevelProbe& s = armed(d);
    d.fling(80, 260);
    int followed = 0;
    for (int i = 0; i < 10 && !s.shot.hit(); ++i) {
        d.rt().frame();
        if (!s.shot.launchFlare()->isVisible) break;
        EXPECT_NEAR(s.shot.launchFlare()->x, s.shot.ghost()->x - 10, 1e-9);
        EXPECT_NEAR(s.shot.launchFlare()->y, s.shot.ghost()->y + 3, 1e-9);
        EXPECT_DOUBLE_EQ(s.shot.launchFlare()->rotation, s.shot.ghost()->rotation);
        ++followed;
    }
    EXPECT_GT(followed, 0);
    // Hidden at the contact, it stays where it was while the ghost goes on.
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
    ASSERT_FALSE(s.shot.launchFlare()->isVisible);
    const double fx = s.shot.launchFlare()->x, fy = s.shot.launchFlare()->y, fr = s.shot.launchFlare()->rotation;
    const double gx = s.shot.ghost()->x, gy = s.shot.ghost()->y;
    d.frames(10);
    EXPECT_TRUE(s.shot.ghost()->x != gx || s.shot.ghost()->y != gy);
    EXPECT_DOUBLE_EQ(s.shot.launchFlare()->x, fx);
    EXPECT_DOUBLE_EQ(s.shot.launchFlare()->y, fy);
    EXPECT_DOUBLE_EQ(s.shot.launchFlare()->rotation, fr);
}

// Each strip drifts 0.5 to the left per frame; one that reaches x -240 is put
// at 1680 in the same frame.
TEST(LevelWorld, CloudsWrapAtTheirEdge) {
    struct Case {
        double x, after;
    } cases[] = {{-239.5, 1680}, {-239, -239.5}, {-240, 1680}, {240, 239.5}, {1680, 1679.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(game::World::cloudXAfterDrift(c.x), c.after) << "strip at x " << c.x;
    // In play, frame by frame: each strip drifts by the rule, strip 1 wraps from
    // -239.5 to 1680; over whole wraps the strips keep their spacing of 480 and
    // cover the field.
    LevelDriver d;
    const game::LevelProbe& s = armed(d);
    const std::array<std::shared_ptr<const eng::Image>, 4> strips{s.world.cloudStrip(1), s.world.cloudStrip(2),
                                                                  s.world.cloudStrip(3), s.world.cloudStrip(4)};
    int wraps = 0;
    for (int f = 1; f <= 2000; ++f) {
        const double before = strips[0]->x;
        d.rt().frame();
        ASSERT_DOUBLE_EQ(strips[0]->x, game::World::cloudXAfterDrift(before)) << "frame " << f;
        if (strips[0]->x == 1680) {
            ASSERT_DOUBLE_EQ(before, -239.5);
            ++wraps;
        }
        std::array<double, 4> xs{};
        for (size_t i = 0; i < 4; ++i) xs[i] = strips[i]->x;
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < 4; ++i) ASSERT_DOUBLE_EQ(xs[i] - xs[i - 1], 480) << "frame " << f;
        ASSERT_GT(xs[0], -240);
        ASSERT_LE(xs[0] - 240, 0);    // the field's left edge is covered
        ASSERT_GE(xs[3] + 240, 960);  // and its right edge
    }
    EXPECT_GE(wraps, 1);
}
