// Playing a shot: the flight, the contacts that end it, breaking and knocking
// out with their points, the score label, and the rounds that follow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/LevelDriver.h"
#include "support/LevelParts.h"
#include "support/RuntimeHelpers.h"

using testing_support::LevelDriver;

namespace {

// A full pull at 45 degrees, and a moderate one, both down and to the left of the ghost.
constexpr double kFullX = 30, kFullY = 315;
constexpr double kModerateX = 80, kModerateY = 260;

eng::PostCollisionEvent impact(const eng::ObjPtr& piece, double force) {
    return eng::PostCollisionEvent{force, 0, piece, nullptr};
}

}  // namespace

TEST(LevelShots, AScriptedShotInLevelOneKnocksOutAMonster) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    struct KnockOut {
        double force;
        long long scoreBefore, scoreAfter;
        int monstersBefore, monstersAfter;
        double x, y;
        bool puffShown;
        double puffX, puffY;
    };
    std::vector<KnockOut> seen;
    for (auto& m : d.pieces("monster")) {
        auto handler = m->postCollision;
        m->postCollision = [&, handler](const eng::PostCollisionEvent& e) {
            const bool wasHit = s.pieces.isHit(*e.self);
            KnockOut k{e.force, s.score.points(), 0, s.pieces.monstersLeft(), 0, e.self->x, e.self->y, false, 0, 0};
            handler(e);
            if (!wasHit && s.pieces.isHit(*e.self)) {
                k.scoreAfter = s.score.points();
                k.monstersAfter = s.pieces.monstersLeft();
                k.puffShown = s.pieces.monsterPuff()->isVisible;
                k.puffX = s.pieces.monsterPuff()->x;
                k.puffY = s.pieces.monsterPuff()->y;
                seen.push_back(k);
            }
        };
    }
    const size_t poofs = d.plays("monsterpoof.wav");
    d.fling(kModerateX, kModerateY);
    d.rt().advance(3000);

    ASSERT_FALSE(seen.empty());
    for (const KnockOut& k : seen) {
        EXPECT_GT(k.force, game::level::monsterBreakForce);
        EXPECT_EQ(k.scoreAfter - k.scoreBefore, static_cast<long long>(std::ceil(5000 * k.force)));
        EXPECT_EQ(k.monstersAfter, k.monstersBefore - 1);
        EXPECT_TRUE(k.puffShown);
        EXPECT_DOUBLE_EQ(k.puffX, k.x);
        EXPECT_DOUBLE_EQ(k.puffY, k.y);
    }
    EXPECT_EQ(d.plays("monsterpoof.wav"), poofs + seen.size());
    EXPECT_EQ(d.consoleCount("Monster destroyed! Force: "), seen.size());
    EXPECT_EQ(s.pieces.monstersLeft(), 2 - static_cast<int>(seen.size()));
    EXPECT_EQ(d.pieces("monster").size(), 2 - seen.size());
    EXPECT_EQ(s.shotsLeft, 3);
    EXPECT_GE(s.score.points(), 500);
}

TEST(LevelShots, BreakThresholdsAndPoints) {
    constexpr double eps = 1e-6;
    struct Case {
        int level;
        std::string kind;  // "wood" or "monster"
        double force;
        bool breaks;
    };
    std::vector<Case> cases;
    // Each level's wood at, just below and just above its break force.
    for (auto [level, limit] : std::initializer_list<std::pair<int, double>>{
             {1, 4.5}, {2, 6}, {3, 7.5}, {4, 5.5}, {7, 4.2}, {8, 6.5}, {9, 5.5}, {10, 5.8}, {14, 6}, {15, 6}}) {
        cases.push_back({level, "wood", limit - eps, false});
        cases.push_back({level, "wood", limit, false});
        cases.push_back({level, "wood", limit + eps, true});
    }
    for (int level : {1, 7, 12}) {
        cases.push_back({level, "monster", 1.5 - eps, false});
        cases.push_back({level, "monster", 1.5, false});
        cases.push_back({level, "monster", 1.5 + eps, true});
        cases.push_back({level, "monster", 2, true});
    }
    cases.push_back({1, "wood", 10, true});
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.kind + " at " + std::to_string(c.force));
        LevelDriver d;
        const game::LevelProbe& s = d.enter(c.level);
        auto piece = d.pieces(c.kind).front();
        const long long before = s.score.points();
        const int monsters = s.pieces.monstersLeft();
        const auto handler = piece->postCollision;
        handler(impact(piece, c.force));
        EXPECT_EQ(s.pieces.isHit(*piece), c.breaks);
        EXPECT_EQ(piece->removed(), c.breaks);
        EXPECT_EQ(piece->isVisible, !c.breaks);
        const double perForce = c.kind == "wood" ? 2000 : 5000;
        EXPECT_EQ(s.score.points() - before, c.breaks ? static_cast<long long>(std::ceil(perForce * c.force)) : 0);
        EXPECT_EQ(s.pieces.monstersLeft(), monsters - (c.breaks && c.kind == "monster" ? 1 : 0));
        const eng::ImagePtr& puff = c.kind == "wood" ? s.pieces.woodPuff() : s.pieces.monsterPuff();
        EXPECT_EQ(puff->isVisible, c.breaks);
        if (c.breaks) {
            // A second report for the same piece changes nothing.
            const long long after = s.score.points();
            handler(impact(piece, c.force * 3));
            EXPECT_EQ(s.score.points(), after);
        }
    }
}

TEST(LevelShots, PointsRoundUpAndStonesNeverBreak) {
    {
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        auto m = d.pieces("monster")[0];
        testing_support::reportPostCollision(m, 2);
        EXPECT_EQ(s.score.points(), 10000);
        auto m2 = d.pieces("monster")[0];
        testing_support::reportPostCollision(m2, 1.5 + 1e-9);
        EXPECT_EQ(s.score.points(), 10000 + 7501);  // the fraction of 5000 x force is raised
        EXPECT_EQ(s.pieces.monstersLeft(), 0);
        // Both monsters in one step: the puff stands at the second one's place.
        EXPECT_DOUBLE_EQ(s.pieces.monsterPuff()->x, m2->x);
        // Headstones, and in later levels stones, take any force without a handler.
        for (auto& t : d.pieces("tomb")) EXPECT_FALSE(t->postCollision);
    }
    LevelDriver d11;
    d11.enter(11);
    for (auto& st : d11.pieces("stone")) EXPECT_FALSE(st->postCollision);
    EXPECT_EQ(d11.s().pieces.monstersLeft(), 4);
}

TEST(LevelShots, TheScoreTextGroupsThousands) {
    struct Case {
        long long n;
        std::string text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {100000, "100,000"},
                 {1000000, "1,000,000"},
                 {1234567, "1,234,567"},
                 {-20000, "-20,000"}};
    for (const Case& c : cases) EXPECT_EQ(game::groupThousands(c.n), c.text) << c.n;

    // The overlay's label, built alone: the grouped points, its right edge kept.
    testing_support::PartsBench b;
    game::Overlay overlay(b.scope());
    overlay.build(b.overlay(), b.field(), 0, {});
    for (long long n : {0LL, 999LL, 1000LL, 1000000LL}) {
        overlay.showScore(n);
        EXPECT_EQ(overlay.scoreLabel()->text(), game::groupThousands(n));
        EXPECT_DOUBLE_EQ(overlay.scoreLabel()->xScale, 0.5);
        EXPECT_NEAR(overlay.scoreLabel()->x + overlay.scoreLabel()->width * 0.5 / 2, 465, 1e-9)
            << n;  // the right edge stays
        EXPECT_DOUBLE_EQ(overlay.scoreLabel()->y, 20);
    }
    // Points below zero count as zero.
    game::Score score;
    score.set(-5);
    EXPECT_EQ(score.points(), 0);
    overlay.showScore(score.points());
    EXPECT_EQ(overlay.scoreLabel()->text(), "0");
}

// In play the label shows the points as they come, grouped.
TEST(LevelShots, TheScoreLabelShowsThePointsOfPlay) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    EXPECT_EQ(s.overlay.scoreLabel()->text(), "0");
    d.drop();
    EXPECT_EQ(s.overlay.scoreLabel()->text(), "500");
    d.tap(300, 100);
    d.knockOutMonsters();
    EXPECT_EQ(s.overlay.scoreLabel()->text(), game::groupThousands(s.score.points()));
    EXPECT_EQ(s.score.points(), 500 + 2 * 10000);
    EXPECT_NEAR(s.overlay.scoreLabel()->x + s.overlay.scoreLabel()->width * 0.5 / 2, 465, 1e-9);
}

TEST(LevelShots, AContactWithAPieceVanishesTheGhostHalfASecondLater) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    d.fling(kModerateX, kModerateY);
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
    const double contact = d.rt().now();
    // The shot is counted at the contact, with its 500 points.
    EXPECT_EQ(s.shotsLeft, 3);
    EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(1)->alpha, 0);
    EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(2)->alpha, 1);
    EXPECT_GE(s.score.points(), 500);
    EXPECT_FALSE(s.shot.launchFlare()->isVisible);
    const size_t poofs = d.plays("ghostpoof.wav");
    ASSERT_TRUE(d.until([&] { return !s.shot.ghost()->isVisible; }, 2000));
    const double vanish = d.rt().now();
    EXPECT_GE(vanish - contact, 500 - 1e-6);
    EXPECT_LT(vanish - contact, 500 + 34);
    EXPECT_EQ(d.plays("ghostpoof.wav"), poofs + 1);
    EXPECT_TRUE(s.shot.vanishPuff()->isVisible);
    EXPECT_FALSE(s.shot.ghost()->body->isActive());
    // The tap is awaited 300 ms after the vanish; a touch before it decides nothing.
    d.rt().advance(200);
    EXPECT_FALSE(s.awaitingTap);
    d.tap(300, 100);
    EXPECT_FALSE(s.levelEnded);
    ASSERT_TRUE(d.untilAwaitingTap(400));
    const double awaited = d.rt().now();
    EXPECT_GE(awaited - vanish, 300 - 1e-6);
    EXPECT_LT(awaited - vanish, 300 + 34);
    // The prompt first shows 350 ms later, then blinks 350 on, 350 off.
    EXPECT_FALSE(s.overlay.continuePrompt()->isVisible);
    ASSERT_TRUE(d.until([&] { return s.overlay.continuePrompt()->isVisible; }, 500));
    const double shown = d.rt().now();
    EXPECT_GE(shown - awaited, 350 - 1e-6);
    EXPECT_LT(shown - awaited, 350 + 34);
    ASSERT_TRUE(d.until([&] { return !s.overlay.continuePrompt()->isVisible; }, 500));
    EXPECT_NEAR(d.rt().now() - shown, 350, 34);
    // The world's slide to the target view has run out by now.
    EXPECT_DOUBLE_EQ(s.worldLayer->x, -480);
    // The tap goes on: the prompt stops, the world slides back and a new ghost rises.
    const size_t rises = d.plays("newround.wav");
    d.tap(300, 100);
    EXPECT_FALSE(s.awaitingTap);
    EXPECT_FALSE(s.overlay.continuePrompt()->isVisible);
    if (s.pieces.monstersLeft() > 0) {
        d.rt().advance(1100);
        EXPECT_DOUBLE_EQ(s.worldLayer->x, 0);
        EXPECT_EQ(d.plays("newround.wav"), rises + 1);
        EXPECT_TRUE(d.untilArmed(1200));
    } else {
        EXPECT_TRUE(s.levelEnded);
    }
}

TEST(LevelShots, AContactWithTheGroundVanishesTheGhostAfterOnePointSevenSeconds) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    d.fling(150, 195);  // released on the ghost itself: no force, it falls
    EXPECT_EQ(s.shot.ghost()->body->type(), eng::BodyType::Dynamic);
    EXPECT_EQ(s.shot.ghost()->currentFrame, 2);
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 2000));
    const double contact = d.rt().now();
    EXPECT_EQ(s.score.points(), 500);  // the ground's first contact scores too
    ASSERT_TRUE(d.until([&] { return !s.shot.ghost()->isVisible; }, 3000));
    EXPECT_GE(d.rt().now() - contact, 1700 - 1e-6);
    EXPECT_LT(d.rt().now() - contact, 1700 + 34);
    EXPECT_GT(s.shot.trailLayer()->numChildren(), 0u);
}

TEST(LevelShots, AFullPullAtFortyFiveDegreesLeavesTheFieldAndTheNextRoundFollows) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    const size_t poofs = d.plays("ghostpoof.wav");
    const size_t rises = d.plays("newround.wav");
    d.fling(kFullX, kFullY);
    double vx, vy;
    s.shot.ghost()->body->linearVelocity(vx, vy);
    EXPECT_GT(vx, 0);
    EXPECT_NEAR(vx, -vy, 12);                 // 45 degrees up, less one step of gravity
    EXPECT_EQ(s.shot.ghost()->rotation, 30);  // the tilt limit in the first frame
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 4000));
    const double left = d.rt().now();
    EXPECT_GE(s.shot.ghost()->x, 960);
    EXPECT_FALSE(s.shot.ghost()->isVisible);
    EXPECT_EQ(s.shot.ghost()->body->type(), eng::BodyType::Static);
    EXPECT_EQ(s.shotsLeft, 3);
    EXPECT_EQ(s.score.points(), 0);  // nothing was touched
    const size_t dots = s.shot.trailLayer()->numChildren();
    d.rt().advance(280);
    EXPECT_EQ(d.plays("ghostpoof.wav"), poofs);           // no sound, no puff
    EXPECT_EQ(s.shot.trailLayer()->numChildren(), dots);  // the trail stopped
    EXPECT_FALSE(s.awaitingTap);
    // 300 ms after leaving, the next round begins without a tap: the world
    // slides back for 1000 ms, then the ghost rises.
    ASSERT_TRUE(d.until([&] { return d.plays("newround.wav") > rises; }, 1500));
    EXPECT_NEAR(d.rt().now() - left, 1300, 40);
    EXPECT_FALSE(s.awaitingTap);
}

TEST(LevelShots, AModeratePullLandsOnTheTargetScreen) {
    for (auto [rx, ry] : std::initializer_list<std::pair<double, double>>{{kModerateX, kModerateY}, {95, 250}}) {
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.fling(rx, ry);
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 4000));
        EXPECT_GT(s.shot.ghost()->x, 480);
        EXPECT_LT(s.shot.ghost()->x, 960);
        EXPECT_EQ(s.shotsLeft, 3);
    }
}

TEST(LevelShots, TheFourthShotEndsTheLevel) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    const std::vector<std::array<double, 3>> icons{{0, 1, 1}, {0, 0, 1}, {0, 0, 0}};
    for (int shot = 1; shot <= 4; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        ASSERT_TRUE(d.untilArmed());
        d.fling(kFullX, kFullY);
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 4000));
        EXPECT_EQ(s.shotsLeft, 4 - shot);
        if (shot <= 3) {
            EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(1)->alpha, icons[shot - 1][0]);
            EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(2)->alpha, icons[shot - 1][1]);
            EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(3)->alpha, icons[shot - 1][2]);
        }
    }
    // No shot left and both monsters standing: lost, 300 ms later.
    EXPECT_FALSE(s.levelEnded);
    d.rt().advance(340);
    EXPECT_TRUE(s.levelEnded);
    EXPECT_EQ(s.panel.resultPicture()->file, "youlose.png");
    EXPECT_EQ(s.shotsLeft, 0);
    EXPECT_FALSE(s.playLive);
    // Nothing more is armed.
    d.rt().advance(3000);
    EXPECT_FALSE(s.playLive);
    EXPECT_FALSE(s.overlay.pauseButton()->isVisible);
}

TEST(LevelShots, AContactLeavesTheDecisionToTheTap) {
    // The last monster falls after the contact: the tap wins the level.
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    d.fling(150, 195);  // falls onto the ground
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 2000));
    for (auto& m : d.pieces("monster")) testing_support::reportPostCollision(m, 3);
    EXPECT_EQ(s.pieces.monstersLeft(), 0);
    EXPECT_FALSE(s.levelEnded);
    ASSERT_TRUE(d.untilAwaitingTap(3000));
    d.tap(300, 100);
    EXPECT_TRUE(s.levelEnded);
    EXPECT_EQ(s.panel.resultPicture()->file, "youwin.png");
    EXPECT_EQ(s.score.points(), 500 + 15000 + 15000 + 3 * 20000);
}

// The level ends by a touch (no monster left) while the next round is on its
// way after a ghost left the field: no ghost is armed and play stays stopped.
TEST(LevelShots, TheLevelEndingWhileARoundIsOnItsWayArmsNoGhost) {
    struct Case {
        std::string name;
        double afterLeaving;  // ms from the shot's end to the touch
        bool ghostRises;      // the rise had already begun, with its sound
    } cases[] = {
        {"the 300 ms step still due", 100, false},
        {"the world sliding back", 800, false},
        {"the ghost rising", 1800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.fling(kFullX, kFullY);  // leaves the field on the right
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 4000));
        const size_t rises = d.plays("newround.wav");
        d.rt().advance(c.afterLeaving);
        EXPECT_EQ(d.plays("newround.wav"), rises + (c.ghostRises ? 1 : 0));
        d.knockOutMonsters();  // the last monsters fall while the round is on its way
        d.tap(300, 100);
        ASSERT_TRUE(s.levelEnded);
        EXPECT_EQ(s.panel.resultPicture()->file, "youwin.png");
        const double worldX = s.worldLayer->x;
        d.rt().advance(3000);
        EXPECT_FALSE(s.playLive);
        EXPECT_FALSE(s.overlay.pauseButton()->isVisible);
        EXPECT_FALSE(s.overlay.pauseButton()->isActive);
        EXPECT_TRUE(s.shot.inAir());  // never armed again
        EXPECT_FALSE(s.shot.hoverTween() && !s.shot.hoverTween()->finished);
        EXPECT_EQ(d.plays("newround.wav"), rises + (c.ghostRises ? 1 : 0));
        EXPECT_EQ(s.shot.ghost()->isVisible, c.ghostRises);
        // A round that was only due does not even slide the world back.
        if (c.afterLeaving < 300) { EXPECT_DOUBLE_EQ(s.worldLayer->x, worldX); }
        EXPECT_EQ(s.shotsLeft, 3);
    }
}

// The level ends by a touch between the first contact and the vanish: the
// vanish still runs, but no tap is awaited and the prompt never blinks.
TEST(LevelShots, TheLevelEndingBeforeTheVanishAwaitsNoTap) {
    LevelDriver d;
    const game::LevelProbe& s = d.armedWithNoMonsterLeft();
    const eng::TimerHandle blinkBefore = s.overlay.promptBlinkTimer();  // the last shot's, cancelled at its tap
    d.fling(150, 195);  // falls onto the ground: the vanish comes 1700 ms later
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 2000));
    d.tap(300, 100);
    ASSERT_TRUE(s.levelEnded);
    const size_t poofs = d.plays("ghostpoof.wav");
    ASSERT_TRUE(d.until([&] { return !s.shot.ghost()->isVisible; }, 2000));
    EXPECT_EQ(d.plays("ghostpoof.wav"), poofs + 1);
    EXPECT_TRUE(s.shot.vanishPuff()->isVisible);
    EXPECT_FALSE(s.shot.ghost()->body->isActive());
    for (int f = 0; f < 60; ++f) {  // two seconds past the tap-wait step
        d.rt().frame();
        ASSERT_FALSE(s.awaitingTap) << "frame " << f;
        ASSERT_FALSE(s.overlay.continuePrompt()->isVisible) << "frame " << f;
    }
    EXPECT_DOUBLE_EQ(s.worldLayer->x, -480);               // the world slid to the target view
    EXPECT_EQ(s.overlay.promptBlinkTimer(), blinkBefore);  // no blink was started
    EXPECT_FALSE(s.playLive);
}

// One fade-in handle serves the wood and the monster puffs: a new break
// cancels the fade-in of the last one, never a fade-out already running.
TEST(LevelShots, ANewBreakCancelsTheLastPuffsFadeIn) {
    struct Case {
        std::string name;
        double gap;           // ms between the wood piece's break and the monster's
        double woodAtSecond;  // the wood puff's alpha when the monster breaks (at least)
        bool woodFadesIn;     // the wood puff reaches alpha 1
    } cases[] = {
        {"in the same step: the wood puff is never seen", 0, 0, false},
        {"after the wood puff's fade-in: its fade-out runs on", 100, 0.8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        d.rt().advance(500);
        d.rt().physics().pause();  // no other piece falls and breaks meanwhile
        auto wood = d.pieces("wood").front();
        auto monster = d.pieces("monster").front();
        double woodMax = 0;
        testing_support::reportPostCollision(wood, 10);
        ASSERT_TRUE(s.pieces.woodPuff()->isVisible);
        for (double t = 0; t < c.gap; t += eng::kFrameMs) {
            d.rt().frame();
            woodMax = std::max(woodMax, s.pieces.woodPuff()->alpha);
        }
        EXPECT_GE(s.pieces.woodPuff()->alpha, c.woodAtSecond);
        testing_support::reportPostCollision(monster, 3);
        double monsterMax = 0, woodLast = s.pieces.woodPuff()->alpha;
        bool woodRises = false;
        for (int f = 0; f < 25; ++f) {
            d.rt().frame();
            woodMax = std::max(woodMax, s.pieces.woodPuff()->alpha);
            woodRises = woodRises || s.pieces.woodPuff()->alpha > woodLast + 1e-9;
            woodLast = s.pieces.woodPuff()->alpha;
            monsterMax = std::max(monsterMax, s.pieces.monsterPuff()->alpha);
        }
        EXPECT_EQ(woodMax >= 1 - 1e-9, c.woodFadesIn);
        if (!c.woodFadesIn) { EXPECT_DOUBLE_EQ(woodMax, 0); }
        EXPECT_FALSE(woodRises);
        EXPECT_DOUBLE_EQ(s.pieces.woodPuff()->alpha, 0);
        EXPECT_TRUE(s.pieces.woodPuff()->isVisible);  // shown, at alpha 0
        // The second puff fades in and out in full.
        EXPECT_DOUBLE_EQ(monsterMax, 1);
        EXPECT_DOUBLE_EQ(s.pieces.monsterPuff()->alpha, 0);
    }
}

TEST(LevelShots, AnEnormousForceBringsTheMostPointsOneContactCan) {
    constexpr long long kMostPoints = 1000000000;
    const double endless = std::numeric_limits<double>::infinity();
    for (const std::string kind : {"wood", "monster"})
        for (double force : {1e6, 1e300, endless}) {
            SCOPED_TRACE(kind + " at " + std::to_string(force));
            LevelDriver d;
            const game::LevelProbe& s = d.enter(1);
            auto piece = d.pieces(kind).front();
            const long long before = s.score.points();
            testing_support::reportPostCollision(piece, force);
            EXPECT_TRUE(s.pieces.isHit(*piece));
            EXPECT_EQ(s.score.points() - before, kMostPoints);
        }
}
