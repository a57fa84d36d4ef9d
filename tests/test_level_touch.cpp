// Touch control: which branch a touch takes in each situation of a level,
// the aim box's edges, the aim arithmetic, the launch, the trail and swipes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "support/LevelDriver.h"
#include "support/LevelParts.h"
#include "support/RuntimeHelpers.h"

using testing_support::LevelDriver;

namespace {

constexpr double kBoxX = 150, kBoxY = 200;  // inside the aim start box

// The trail's dots are circles.
double dotRadius(const eng::ObjPtr& dot) {
    EXPECT_EQ(dot->kind, eng::Kind::Circle);
    return dot->kind == eng::Kind::Circle ? static_cast<const eng::Circle&>(*dot).radius : 0;
}

void touch(LevelDriver& d, eng::TouchPhase phase, double x, double y) {
    d.rt().input().injectTouch(phase, x, y);
    d.rt().frame();
}

// A whole touch: begins at (x0, y0), moves to (x1, y1) and ends there.
void stroke(LevelDriver& d, double x0, double y0, double x1, double y1) {
    touch(d, eng::TouchPhase::Began, x0, y0);
    if (x1 != x0 || y1 != y0) touch(d, eng::TouchPhase::Moved, x1, y1);
    touch(d, eng::TouchPhase::Ended, x1, y1);
}

// Situations of a level, each reached through the real flow of level 1.
void waitingLeft(LevelDriver& d) {
    d.enter(1);
    ASSERT_TRUE(d.untilArmed());
}
void notLive(LevelDriver& d) {
    d.enter(1);
    d.rt().advance(1000);
}
void rising(LevelDriver& d) {
    waitingLeft(d);
    d.fling(30, 315);  // leaves the field; the next round follows by itself
    auto& s = d.s();
    ASSERT_TRUE(d.until([&] { return s.shot.ghost()->isVisible && s.shot.ghost()->y < 300; }, 5000));
}
void waitingRight(LevelDriver& d) {
    waitingLeft(d);
    stroke(d, 400, 100, 250, 100);
    d.rt().advance(1000);
    ASSERT_EQ(d.s().camera.side(), game::ViewSide::targets);
}
void sliding(LevelDriver& d) {
    waitingLeft(d);
    stroke(d, 400, 100, 250, 100);
    d.rt().advance(200);
}
void aiming(LevelDriver& d) {
    waitingLeft(d);
    touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
    touch(d, eng::TouchPhase::Moved, 80, 260);
}
void shrinking(LevelDriver& d) {
    aiming(d);
    touch(d, eng::TouchPhase::Ended, 80, 260);
}
void underWay(LevelDriver& d) {
    waitingLeft(d);
    d.fling(30, 315);
}
void tapWait(LevelDriver& d) {
    waitingLeft(d);
    d.fling(150, 195);  // falls onto the ground
    ASSERT_TRUE(d.untilAwaitingTap(4000));
}

struct Seen {
    bool aiming;     // the ghost is ready and the ring shown
    bool releasing;  // a ring shrink is on its way to a launch
    int launches;    // "wee.wav" plays
    bool swiped;     // a swipe started
    bool awaitingTap;
    bool ended;
};

Seen look(LevelDriver& d, size_t swipesBefore, size_t launchesBefore) {
    auto& s = d.s();
    return Seen{s.shot.aiming() && s.shot.aimRing()->isVisible,
                s.shot.ringShrinking(),
                static_cast<int>(d.plays("wee.wav") - launchesBefore),
                d.consoleCount("Swiped") > swipesBefore,
                s.awaitingTap,
                s.levelEnded};
}

}  // namespace

TEST(LevelTouch, TheBranchATouchTakesInEachSituation) {
    // clang-format off
    struct Case {
        std::string name;
        std::function<void(LevelDriver&)> situation;
        std::function<void(LevelDriver&)> act;
        Seen expected;
    } cases[] = {
        {"not live: an aim does nothing", notLive, [](LevelDriver& d) { stroke(d, kBoxX, kBoxY, 30, 315); },
         {false, false, 0, false, false, false}},
        {"not live: a swipe does nothing", notLive, [](LevelDriver& d) { stroke(d, 400, 100, 200, 100); },
         {false, false, 0, false, false, false}},
        {"rising: a touch in the box starts no aim", rising, [](LevelDriver& d) { touch(d, eng::TouchPhase::Began, kBoxX, kBoxY); },
         {false, false, 0, false, false, false}},
        {"rising: a drag starts no swipe", rising, [](LevelDriver& d) { stroke(d, 400, 100, 200, 100); },
         {false, false, 0, false, false, false}},
        {"waiting, launch view: a touch in the box aims", waitingLeft,
         [](LevelDriver& d) { touch(d, eng::TouchPhase::Began, kBoxX, kBoxY); }, {true, false, 0, false, false, false}},
        {"waiting, launch view: a tap in the box flings a weak shot", waitingLeft,
         [](LevelDriver& d) {
             stroke(d, kBoxX, kBoxY, kBoxX, kBoxY);
             d.rt().advance(200);
         },
         {false, false, 1, false, false, false}},
        {"waiting, launch view: a drag to the left swipes", waitingLeft,
         [](LevelDriver& d) { stroke(d, 400, 100, 250, 100); }, {false, false, 0, true, false, false}},
        {"waiting, launch view: a drag to the right does not", waitingLeft,
         [](LevelDriver& d) { stroke(d, 250, 100, 400, 100); }, {false, false, 0, false, false, false}},
        {"waiting, target view: a touch in the box starts no aim", waitingRight,
         [](LevelDriver& d) { touch(d, eng::TouchPhase::Began, kBoxX, kBoxY); }, {false, false, 0, false, false, false}},
        {"waiting, target view: a drag to the right swipes", waitingRight,
         [](LevelDriver& d) { stroke(d, 100, 100, 250, 100); }, {false, false, 0, true, false, false}},
        {"sliding: a touch in the box still aims", sliding, [](LevelDriver& d) { touch(d, eng::TouchPhase::Began, kBoxX, kBoxY); },
         {true, false, 0, false, false, false}},
        {"sliding: a drag starts no swipe", sliding, [](LevelDriver& d) { stroke(d, 100, 100, 250, 100); },
         {false, false, 0, false, false, false}},
        {"aiming: the end of the touch releases", aiming, [](LevelDriver& d) { touch(d, eng::TouchPhase::Ended, 80, 260); },
         {true, true, 0, false, false, false}},
        {"aiming: the launch follows the release", aiming,
         [](LevelDriver& d) {
             touch(d, eng::TouchPhase::Ended, 80, 260);
             d.rt().advance(200);
         },
         {false, false, 1, false, false, false}},
        {"shrinking: a second touch in the box neither aims nor releases again", shrinking,
         [](LevelDriver& d) {
             stroke(d, kBoxX, kBoxY, 20, 300);
             d.rt().advance(300);
         },
         {false, false, 1, false, false, false}},
        {"under way: a touch in the box starts no aim", underWay,
         [](LevelDriver& d) { stroke(d, kBoxX, kBoxY, 30, 315); }, {false, false, 0, false, false, false}},
        {"tap wait: a touch in the box is the tap to continue", tapWait,
         [](LevelDriver& d) { touch(d, eng::TouchPhase::Began, kBoxX, kBoxY); }, {false, false, 0, false, false, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        c.situation(d);
        if (HasFatalFailure()) return;
        const size_t swipes = d.consoleCount("Swiped"), launches = d.plays("wee.wav");
        c.act(d);
        const Seen seen = look(d, swipes, launches);
        EXPECT_EQ(seen.aiming, c.expected.aiming);
        EXPECT_EQ(seen.releasing, c.expected.releasing);
        EXPECT_EQ(seen.launches, c.expected.launches);
        EXPECT_EQ(seen.swiped, c.expected.swiped);
        EXPECT_EQ(seen.awaitingTap, c.expected.awaitingTap);
        EXPECT_EQ(seen.ended, c.expected.ended);
    }
}

TEST(LevelTouch, TheAimStartBoxExcludesItsEdges) {
    struct Case {
        double x, y;
        bool aims;
    } cases[] = {{115, 195, false}, {115.01, 195, true}, {179.99, 195, true}, {180, 195, false},
                 {150, 160, false}, {150, 160.01, true}, {150, 229.99, true}, {150, 230, false},
                 {114, 200, false}, {181, 200, false},   {150, 150, false},   {150, 240, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        LevelDriver d;
        waitingLeft(d);
        touch(d, eng::TouchPhase::Began, c.x, c.y);
        EXPECT_EQ(d.s().shot.aiming(), c.aims);
        EXPECT_EQ(d.s().shot.aimRing()->isVisible, c.aims);
        EXPECT_EQ(d.s().shot.aimArrow()->isVisible, c.aims);
        // The edge x = 180 neither aims nor carries the world.
        EXPECT_DOUBLE_EQ(d.s().worldLayer->x, 0);
    }
}

TEST(LevelTouch, TheAimFollowsTheFinger) {
    struct Case {
        double x, y;
        std::optional<double> ring, arrow, rotation;
        std::string distanceLine;
    } cases[] = {
        {150, 195, 0.0, 0.0, std::nullopt, "distanceBetween: 0"},
        {150, 195 + 119, -2.38, 1.19, 360.0, "distanceBetween: 119"},
        {150, 195 + 120, -2.40, 1.2, 360.0, "distanceBetween: 120"},
        {150 - 122, 195, -2.44, 1.2, 450.0, "distanceBetween: 122"},
        {150 - 123, 195, -2.45, 1.2, 450.0, "distanceBetween: 123"},
        {150 - 200, 195, -2.45, 1.2, 450.0, "distanceBetween: 150"},
        {150 - 60, 195 + 60, std::nullopt, std::nullopt, 405.0, "distanceBetween: 85"},
        {150 + 50, 195, std::nullopt, std::nullopt, 270.0, "distanceBetween: 50"},
        {150, 195 - 50, std::nullopt, std::nullopt, 180.0, "distanceBetween: 50"},
        // atan2 of (-1, -100) is -179.43 degrees; rounded up it gives -179.
        {150 - 100, 195 - 1, std::nullopt, std::nullopt, 91.0, "distanceBetween: 101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("finger at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        LevelDriver d;
        waitingLeft(d);
        auto& s = d.s();
        touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
        EXPECT_DOUBLE_EQ(s.shot.ghost()->y, 195);  // the hover stops at the aiming height
        touch(d, eng::TouchPhase::Moved, c.x, c.y);
        if (c.ring) {
            EXPECT_NEAR(s.shot.aimRing()->xScale, *c.ring, 1e-9);
            EXPECT_NEAR(s.shot.aimRing()->yScale, *c.ring, 1e-9);
        }
        if (c.arrow) {
            EXPECT_NEAR(s.shot.aimArrow()->yScale, *c.arrow, 1e-9);
            EXPECT_DOUBLE_EQ(s.shot.aimArrow()->xScale, 1);
        }
        if (c.rotation) {
            // The body keeps the turn in single precision.
            EXPECT_NEAR(s.shot.ghost()->rotation, *c.rotation, 1e-4);
            EXPECT_NEAR(s.shot.aimArrow()->rotation, *c.rotation, 1e-4);
        }
        EXPECT_EQ(d.rt().services().consoleLines().back(), c.distanceLine);
        d.rt().advance(1000);
        EXPECT_DOUBLE_EQ(s.shot.ghost()->y, 195);  // no hover while aiming
    }
}

TEST(LevelTouch, TheReleaseGivesTheClampedForce) {
    struct Case {
        double rx, ry;
        double fx, fy;
    } cases[] = {
        {0, 320, 240, -240},         // 322.5 and -268.75 before the limit
        {100, 250, 107.5, -118.25},  // within the limit
        {150, 195, 0, 0},            // on the ghost itself
        {300, 100, -240, 204.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("release at (" + std::to_string(c.rx) + ", " + std::to_string(c.ry) + ")");
        LevelDriver d;
        waitingLeft(d);
        auto& s = d.s();
        touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
        touch(d, eng::TouchPhase::Moved, c.rx, c.ry);
        touch(d, eng::TouchPhase::Ended, c.rx, c.ry);
        EXPECT_FALSE(s.overlay.pauseButton()->isVisible);
        EXPECT_FALSE(s.overlay.pauseButton()->isActive);
        EXPECT_EQ(s.shot.ghost()->body->type(), eng::BodyType::Static);  // not before the ring has shrunk
        ASSERT_TRUE(d.until([&] { return s.shot.inAir(); }, 400));
        EXPECT_TRUE(testing_support::consoleHas(d.rt(), "xForce: " + game::numberText(c.fx)));
        EXPECT_TRUE(testing_support::consoleHas(d.rt(), "yForce: " + game::numberText(c.fy)));
        // One step of the force: v = F / m x 1/30 s, plus one step of gravity.
        const double m = s.shot.ghost()->body->mass();
        double vx, vy;
        s.shot.ghost()->body->linearVelocity(vx, vy);
        EXPECT_NEAR(vx, c.fx / m, 0.05);
        EXPECT_NEAR(vy, c.fy / m + 11, 0.05);
        EXPECT_EQ(s.shot.ghost()->currentFrame, 2);
        EXPECT_FALSE(s.shot.aimRing()->isVisible);
        EXPECT_FALSE(s.shot.aimArrow()->isVisible);
        EXPECT_TRUE(s.shot.launchFlare()->isVisible);
        EXPECT_FALSE(s.camera.swipeReady());
        EXPECT_FALSE(s.shot.aiming());
    }
}

TEST(LevelTouch, AShotIsFlungOnceAndItsTimersEndWithTheVisit) {
    LevelDriver d;
    d.rt().advance(500);
    const auto before = testing_support::counts(d.rt());
    waitingLeft(d);
    auto& s = d.s();
    touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
    touch(d, eng::TouchPhase::Moved, 50, 300);
    touch(d, eng::TouchPhase::Ended, 50, 300);
    const double turned = s.shot.ghost()->rotation;
    EXPECT_NEAR(turned, 404, 1e-4);
    // A second touch within the 175 ms before the launch aims nothing.
    touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
    touch(d, eng::TouchPhase::Moved, 20, 315);
    EXPECT_DOUBLE_EQ(s.shot.ghost()->rotation, turned);
    touch(d, eng::TouchPhase::Ended, 20, 315);
    EXPECT_FALSE(s.shot.inAir());  // still the first release's shrink
    ASSERT_TRUE(d.until([&] { return s.shot.inAir(); }, 400));
    d.rt().advance(100);
    EXPECT_EQ(d.plays("blastoff.wav"), 1u);
    EXPECT_EQ(d.plays("wee.wav"), 1u);
    EXPECT_EQ(d.consoleCount("xForce: "), 1u);
    EXPECT_TRUE(testing_support::consoleHas(d.rt(), "xForce: 215"));  // from the first release point
    // Leaving mid-flight, with the trail running: nothing of the visit goes on.
    d.toBlank();
    const size_t lines = d.rt().services().consoleLines().size();
    d.rt().advance(3000);
    EXPECT_EQ(d.rt().services().consoleLines().size(), lines);
    EXPECT_EQ(testing_support::counts(d.rt()), before);
}

TEST(LevelTouch, TheTrailDropsAlternatingDotsAndCarriesItsSizeOn) {
    LevelDriver d;
    waitingLeft(d);
    auto& s = d.s();
    d.release(150, 195);  // the weakest shot: it falls and lands on the ground
    ASSERT_TRUE(d.until([&] { return s.shot.inAir(); }, 400));
    const double launch = d.rt().now();
    ASSERT_TRUE(d.until([&] { return s.shot.trailLayer()->numChildren() > 0; }, 500));
    EXPECT_GE(d.rt().now() - launch, 100 - 1e-6);
    EXPECT_LT(d.rt().now() - launch, 100 + 34);
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 2000));
    const auto& dots = s.shot.trailLayer()->children();
    const size_t n = dots.size();
    ASSERT_GT(n, 1u);
    for (size_t i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(dotRadius(dots[i]), i % 2 == 0 ? 2.5 : 1.5) << i;
    d.rt().advance(500);
    EXPECT_EQ(s.shot.trailLayer()->numChildren(), n);  // the contact stopped the trail

    // The next launch empties the layer, and its first dot has the next size.
    d.untilAwaitingTap(3000);
    d.tap(300, 100);
    ASSERT_TRUE(d.untilArmed(4000));
    d.fling(30, 315);
    EXPECT_EQ(s.shot.trailLayer()->numChildren(), 0u);
    ASSERT_TRUE(d.until([&] { return s.shot.trailLayer()->numChildren() > 0; }, 500));
    EXPECT_DOUBLE_EQ(dotRadius(s.shot.trailLayer()->children().front()), n % 2 == 0 ? 2.5 : 1.5);
}

TEST(LevelTouch, SwipesSlideOrSnapBack) {
    struct Case {
        std::string name;
        bool fromRight;       // start in the target view
        double x0, x1;        // the finger's start and end x
        double worldX;        // where the world comes to rest
        game::ViewSide side;  // the side in view afterwards
    } cases[] = {
        {"100 to the left slides to the targets", false, 400, 300, -480, game::ViewSide::targets},
        {"99 to the left snaps back", false, 400, 301, 0, game::ViewSide::launcher},
        {"from x 180 nothing moves", false, 180, 20, 0, game::ViewSide::launcher},
        {"100 to the right slides to the launcher", true, 100, 200, 0, game::ViewSide::launcher},
        {"99 to the right snaps back", true, 100, 199, -480, game::ViewSide::targets},
        {"to the left in the target view stays", true, 300, 100, -480, game::ViewSide::targets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        if (c.fromRight) waitingRight(d);
        else waitingLeft(d);
        auto& s = d.s();
        touch(d, eng::TouchPhase::Began, c.x0, 100);
        touch(d, eng::TouchPhase::Moved, c.x1, 100);
        touch(d, eng::TouchPhase::Ended, c.x1, 100);
        const bool slides = c.side != (c.fromRight ? game::ViewSide::targets : game::ViewSide::launcher);
        if (slides) {
            // The side flips when the 700 ms slide completes, swipes come back 200 ms later.
            d.rt().advance(660);
            EXPECT_EQ(s.camera.side(), c.fromRight ? game::ViewSide::targets : game::ViewSide::launcher);
            d.rt().advance(80);
            EXPECT_EQ(s.camera.side(), c.side);
            EXPECT_FALSE(s.camera.swipeReady());
            d.rt().advance(240);
            EXPECT_TRUE(s.camera.swipeReady());
        } else {
            d.rt().advance(140);
            EXPECT_TRUE(s.camera.swipeReady());
        }
        EXPECT_DOUBLE_EQ(s.worldLayer->x, c.worldX);
        EXPECT_EQ(s.camera.side(), c.side);
    }
}

// A touch during play ends the level once it is decided: won with no monster
// left, lost with no shot left, and otherwise play goes on.
TEST(LevelTouch, TheImmediateEndDecision) {
    struct Case {
        int shotsLeft, monstersLeft;
        std::optional<std::string> result;  // the panel's picture; none: play goes on
    } cases[] = {
        {0, 0, "youwin.png"},
        {0, 2, "youlose.png"},
        {3, 0, "youwin.png"},
        {2, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shotsLeft) + " shots, " + std::to_string(c.monstersLeft) + " monsters");
        LevelDriver d;
        auto& s = c.monstersLeft == 0 && c.shotsLeft > 0 ? d.armedWithNoMonsterLeft() : d.enter(1);
        while (s.shotsLeft > std::max(c.shotsLeft, 1)) d.miss();
        if (c.shotsLeft == 0) {
            // The last shot leaves the field; the touch comes before its decision is carried out.
            ASSERT_TRUE(d.untilArmed());
            d.fling(LevelDriver::kMissX, LevelDriver::kMissY);
            ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
        } else {
            ASSERT_TRUE(d.untilArmed());
        }
        if (c.monstersLeft < s.pieces.monstersLeft()) {
            auto monsters = d.pieces("monster");
            for (size_t k = 0; k < monsters.size() - static_cast<size_t>(c.monstersLeft); ++k)
                testing_support::reportPostCollision(monsters[k], 2);
        }
        ASSERT_EQ(s.shotsLeft, c.shotsLeft);
        ASSERT_EQ(s.pieces.monstersLeft(), c.monstersLeft);
        ASSERT_FALSE(s.levelEnded);
        touch(d, eng::TouchPhase::Began, 300, 100);
        EXPECT_EQ(s.levelEnded, c.result.has_value());
        if (c.result) { EXPECT_EQ(s.panel.resultPicture()->file, *c.result); }
        touch(d, eng::TouchPhase::Ended, 300, 100);
    }
}

// A touch during the ring's shrink can end the level (no monster left): the
// launch that was on its way then does nothing behind the panel.
TEST(LevelTouch, NoLaunchAfterTheLevelHasEnded) {
    LevelDriver d;
    auto& s = d.armedWithNoMonsterLeft();
    const size_t launches = d.plays("wee.wav"), forces = d.consoleCount("xForce: ");
    const size_t dots = s.shot.trailLayer()->numChildren();  // the last flight's
    touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
    touch(d, eng::TouchPhase::Moved, 80, 260);
    touch(d, eng::TouchPhase::Ended, 80, 260);
    ASSERT_TRUE(s.shot.ringShrinking());
    touch(d, eng::TouchPhase::Began, 300, 100);
    ASSERT_TRUE(s.levelEnded);
    EXPECT_EQ(s.panel.resultPicture()->file, "youwin.png");
    touch(d, eng::TouchPhase::Ended, 300, 100);
    d.rt().advance(500);
    EXPECT_EQ(d.plays("wee.wav"), launches);
    EXPECT_EQ(d.consoleCount("xForce: "), forces);
    EXPECT_FALSE(s.shot.inAir());
    EXPECT_EQ(s.shot.ghost()->body->type(), eng::BodyType::Static);
    EXPECT_EQ(s.shot.ghost()->currentFrame, 1);
    EXPECT_FALSE(s.shot.launchFlare()->isVisible);
    EXPECT_EQ(s.shot.trailLayer()->numChildren(), dots);
}

// The drag carries the world with the finger, never past its side's view:
// from the launch view not right of x 0, from the target view not left of -480.
TEST(LevelTouch, TheDragIsClampedToTheField) {
    struct Case {
        bool fromRight;
        double x0, x1;
        double worldX;  // while the finger stands at x1
    } cases[] = {
        {false, 300, 250, -50}, {false, 300, 350, 0},  {false, 300, 460, 0},  {false, 300, 300, 0},
        {true, 100, 150, -430}, {true, 100, 50, -480}, {true, 300, 20, -480}, {true, 100, 100, -480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromRight ? "target view" : "launch view") + ", " + std::to_string(c.x0) + " to " +
                     std::to_string(c.x1));
        LevelDriver d;
        if (c.fromRight) waitingRight(d);
        else waitingLeft(d);
        auto& s = d.s();
        touch(d, eng::TouchPhase::Began, c.x0, 100);
        touch(d, eng::TouchPhase::Moved, c.x1, 100);
        EXPECT_DOUBLE_EQ(s.worldLayer->x, c.worldX);
    }
}

// The hover legs stop while the ghost is in the air or the aim ring shows.
// After a pause and resume (through the pause button) the first leg runs up
// to y 190 whatever the state, and the down leg after it follows the same rule.
TEST(LevelTouch, TheHoverStopsWhileAiming) {
    enum class Start { downLeg, upLeg, resume };
    struct Case {
        std::string name;
        Start start;
        bool inAir, ringShown;
        std::optional<double> legTo;  // none: no leg starts
    } cases[] = {
        {"down, waiting", Start::downLeg, false, false, 200.0},
        {"down, aiming", Start::downLeg, false, true, std::nullopt},
        {"down, in the air", Start::downLeg, true, false, std::nullopt},
        {"up, waiting", Start::upLeg, false, false, 190.0},
        {"up, aiming", Start::upLeg, false, true, std::nullopt},
        {"up, in the air", Start::upLeg, true, false, std::nullopt},
        {"down after a resume, waiting", Start::resume, false, false, 200.0},
        {"down after a resume, aiming", Start::resume, false, true, std::nullopt},
    };
    auto legRunning = [](const game::LevelProbe& s) { return s.shot.hoverTween() && !s.shot.hoverTween()->finished; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        waitingLeft(d);
        auto& s = d.s();
        auto legTo = [&](double y) {
            return d.until([&] { return legRunning(s) && s.shot.hoverTween()->p.y == y; }, 1000);
        };
        // The leg named is under way: after the rise's up leg comes the first down leg.
        if (c.start == Start::downLeg || c.start == Start::upLeg) { ASSERT_TRUE(legTo(200.0)); }
        if (c.start == Start::upLeg) { ASSERT_TRUE(legTo(190.0)); }
        if (c.ringShown) {
            touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
            ASSERT_TRUE(s.shot.ringShown());
        }
        if (c.inAir) {
            // Dropped onto the ground: in the air from the launch until the next ghost is armed.
            d.fling(game::level::launchX, game::level::launchY);
            for (int f = 0; f < 30; ++f) {
                d.rt().frame();
                ASSERT_FALSE(legRunning(s)) << "frame " << f;
            }
            ASSERT_TRUE(d.untilAwaitingTap(3000));
            ASSERT_TRUE(s.shot.inAir());
        }
        if (c.start == Start::resume) {
            d.press(s.overlay.pauseButton());
            ASSERT_FALSE(s.playLive);
            ASSERT_FALSE(legRunning(s));
            d.press(s.overlay.pauseButton());
            ASSERT_TRUE(s.playLive);
            ASSERT_TRUE(legRunning(s));
            ASSERT_EQ(s.shot.hoverTween()->p.y, 190.0);
            // To the frame the resume's leg ends in.
            ASSERT_TRUE(
                d.until([&] { return s.shot.hoverTween()->finished || s.shot.hoverTween()->p.y != 190.0; }, 500));
        }
        const double y = s.shot.ghost()->y;
        const bool running = legRunning(s);
        EXPECT_EQ(running, c.legTo.has_value());
        if (running) {
            EXPECT_EQ(s.shot.hoverTween()->p.y, c.legTo);
            EXPECT_DOUBLE_EQ(s.shot.hoverTween()->p.time, 375);
        }
        d.rt().advance(1000);
        if (!c.legTo) { EXPECT_DOUBLE_EQ(s.shot.ghost()->y, y); }
    }
}

// Paused and resumed while aiming: the first leg after the resume runs up to
// y 190, and there the hover stops, since the ring still shows.
TEST(LevelTouch, AResumeWhileAimingHoversOneLegOnly) {
    LevelDriver d;
    waitingLeft(d);
    auto& s = d.s();
    touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
    touch(d, eng::TouchPhase::Moved, 80, 260);
    ASSERT_TRUE(s.shot.aimRing()->isVisible);
    d.press(s.overlay.pauseButton());
    ASSERT_FALSE(s.playLive);
    d.press(s.overlay.pauseButton());
    ASSERT_TRUE(s.playLive);
    ASSERT_TRUE(s.shot.aimRing()->isVisible);
    d.rt().advance(375 + 34);
    EXPECT_NEAR(s.shot.ghost()->y, 190, 1e-4);  // the body keeps it in single precision
    for (int f = 0; f < 45; ++f) {
        d.rt().frame();
        ASSERT_NEAR(s.shot.ghost()->y, 190, 1e-4) << "frame " << f;
    }
    EXPECT_FALSE(s.shot.hoverTween() && !s.shot.hoverTween()->finished);
}

// A shot whose flight ends before its trail has dropped a dot drops none
// afterwards, into the next ghost's rise or anywhere else.
TEST(LevelTouch, AFlightEndedBeforeItsFirstDotDropsNoDots) {
    struct Case {
        std::string name;
        double rx, ry;  // where the finger lets go
    } cases[] = {
        {"flung back and down at full force", 300, 100},  // onto the ground
        {"flung straight down", 150, 60},                 // onto the ground
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        waitingLeft(d);
        auto& s = d.s();
        touch(d, eng::TouchPhase::Began, kBoxX, kBoxY);
        touch(d, eng::TouchPhase::Moved, c.rx, c.ry);
        touch(d, eng::TouchPhase::Ended, c.rx, c.ry);
        ASSERT_TRUE(d.until([&] { return s.shot.inAir(); }, 400));
        const double launched = d.rt().now();
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 100));  // before the trail's first dot is due
        ASSERT_LE(d.rt().now() - launched, 100 + 1e-6);
        const size_t rises = d.plays("newround.wav");
        size_t dotsBeforeRise = 0, dotsDuringRise = 0;
        for (int f = 0; f < 120; ++f) {  // four seconds, past the trail's 2.5 s
            const size_t dots = s.shot.trailLayer()->numChildren();
            d.rt().frame();
            const size_t added = s.shot.trailLayer()->numChildren() - dots;
            (d.plays("newround.wav") > rises ? dotsDuringRise : dotsBeforeRise) += added;
        }
        EXPECT_EQ(dotsBeforeRise, 0u);
        EXPECT_EQ(dotsDuringRise, 0u);
        EXPECT_EQ(s.shot.trailLayer()->numChildren(), 0u);
    }
}

// The shot alone, its flight ended by its first contact in the 50 ms before
// its trail starts: otherwise the trail would start all the same and run on
// for 2.5 s, into the next ghost's rise.
TEST(LevelTouch, AFlightEndedBeforeItsTrailStartsDropsNoDots) {
    testing_support::PartsBench b;
    b.rt().physics().start(true);
    b.rt().physics().setGravity(0, 11);
    game::LevelSounds sounds(b.scope());
    game::Shot shot(b.scope(), sounds);
    shot.build(b.field(), [](const eng::CollisionEvent&) {});
    shot.launch(300, 100);
    b.rt().frame();
    ASSERT_TRUE(shot.takeFirstContact());  // 33 ms after the launch
    for (int f = 0; f < 120; ++f) {        // four seconds, past the trail's 2.5 s
        b.rt().frame();
        ASSERT_EQ(shot.trailLayer()->numChildren(), 0u) << "frame " << f;
    }
    shot.end();
    b.rt().physics().stop();
}
