// The level scene's frame: how a level is built, how it settles, and that
// leaving it at any moment leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/Files.h"
#include "support/LevelDriver.h"
#include "support/LevelParts.h"

using testing_support::LevelDriver;

namespace {
using testing_support::readFile;

// A label for each child of a group: its name, or else its picture.
std::vector<std::string> labels(const eng::GroupPtr& g) {
    std::vector<std::string> out;
    for (auto& c : g->children()) {
        if (!c->name.empty()) {
            out.push_back(c->name);
        } else if (c->kind == eng::Kind::Image) {
            out.push_back(static_cast<const eng::Image&>(*c).file);
        } else if (c->kind == eng::Kind::Rect) {
            out.push_back("rect");
        } else {
            out.push_back("?");
        }
    }
    return out;
}

}  // namespace

TEST(LevelFrame, EnteringLevelOneBuildsTheFieldInItsOrder) {
    LevelDriver d;
    d.rt().scenes().gotoScene("loadlevel1");
    for (int i = 0; i < 40 && d.rt().scenes().currentName() != "level1"; ++i) d.rt().frame();
    ASSERT_EQ(d.rt().scenes().currentName(), "level1");
    const game::LevelProbe& s = d.s();

    // The field, bottom to top.
    EXPECT_EQ(labels(s.worldLayer),
              (std::vector<std::string>{
                  "altbackground1.png", "altbackground2.png", "clouds-left.png", "clouds-right.png", "clouds-left.png",
                  "clouds-right.png",   "trees-left.png",     "trees-right.png", "groundlight.png",  "aimRing",
                  "aimArrow",           "trailLayer",         "launchFlare",     "blockLayer",       "groundLeft",
                  "groundRight",        "ghostFlyer",         "vanishPuff",      "woodPuff",         "monsterPuff",
                  "reserveIcon1",       "reserveIcon2",       "reserveIcon3"}));
    EXPECT_DOUBLE_EQ(s.worldLayer->x, -480);
    // The screen-fixed things lie above the scene view, topmost on the stage.
    EXPECT_EQ(d.rt().stage()->children().back(), s.overlayLayer);
    EXPECT_EQ(labels(s.overlayLayer),
              (std::vector<std::string>{"rect", "rect", "scoreLabel", "continuePrompt", "PauseButton",
                                        "PauseMenuButton", "PauseRestartButton"}));
    EXPECT_EQ(s.overlay.scoreLabel()->text(), "0");
    EXPECT_FALSE(s.overlay.continuePrompt()->isVisible);
    for (auto& b : {s.overlay.pauseButton(), s.overlay.pauseMenuButton(), s.overlay.pauseRestartButton()}) {
        EXPECT_FALSE(b->isVisible) << b->id;
        EXPECT_FALSE(b->isActive) << b->id;
    }

    // Level 1's ten pieces: planks and monsters break, headstones do not.
    std::map<std::string, int> kinds;
    for (auto& p : s.pieces.layer()->children()) {
        ++kinds[s.pieces.nameOf(*p)];
        EXPECT_FALSE(s.pieces.isHit(*p));
        ASSERT_TRUE(p->body);
        EXPECT_EQ(p->body->type(), eng::BodyType::Dynamic);
        EXPECT_EQ(static_cast<bool>(p->postCollision), s.pieces.nameOf(*p) != "tomb") << p->name;
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"wood", 6}, {"tomb", 2}, {"monster", 2}}));
    // Bodies from the kinds' boxes and the record's densities (30 units a metre).
    EXPECT_NEAR(d.pieces("monster")[0]->body->mass(), 1.0 * 24 * 26 / 900, 1e-6);
    EXPECT_NEAR(d.pieces("tomb")[0]->body->mass(), 0.8 * 36 * 42 / 900, 1e-6);
    EXPECT_EQ(s.world.nameOf(*s.world.groundLeft()), "ground");
    EXPECT_EQ(s.world.nameOf(*s.world.groundRight()), "ground");
    EXPECT_EQ(s.world.nameOf(*s.world.padLight()), "");
    EXPECT_EQ(s.pieces.nameOf(*s.world.groundLeft()), "");  // the ground is no piece
    EXPECT_EQ(s.world.groundLeft()->body->type(), eng::BodyType::Static);
    EXPECT_EQ(s.shot.ghost()->body->type(), eng::BodyType::Static);
    EXPECT_TRUE(s.shot.ghost()->body->isBullet());

    EXPECT_EQ(s.record.thisLevelName, "level1");
    EXPECT_EQ(s.record.nextLevelName, "level2");
    EXPECT_EQ(s.pieces.monstersLeft(), 2);
    // The best is read after the layout named the level: its file now exists.
    EXPECT_EQ(readFile(d.rt().documentsPath("level1.data")), "0");
    EXPECT_EQ(s.score.best(), 0);
    EXPECT_EQ(d.h.game().globals.waitChar, std::optional<std::string>("Character/newGhost1-waiting1.png"));
}

TEST(LevelFrame, TheFirstRoundComesTwoSecondsAfterTheBuild) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    const double built = d.rt().now();
    const size_t rises = d.plays("newround.wav");
    auto at = [&](double ms) { d.rt().advance(built + ms - d.rt().now()); };

    at(1990);
    EXPECT_FALSE(s.playLive);
    EXPECT_DOUBLE_EQ(s.worldLayer->x, -480);
    EXPECT_DOUBLE_EQ(s.world.cloudStrip(1)->x, 240);  // the clouds stand still until a ghost is armed
    at(2500);
    EXPECT_GT(s.worldLayer->x, -480);  // sliding to the launch view
    EXPECT_LT(s.worldLayer->x, 0);
    EXPECT_FALSE(s.shot.ghost()->isVisible);
    at(3040);
    EXPECT_DOUBLE_EQ(s.worldLayer->x, 0);
    EXPECT_TRUE(s.shot.ghost()->isVisible);
    EXPECT_EQ(d.plays("newround.wav"), rises + 1);
    EXPECT_FALSE(s.playLive);
    EXPECT_FALSE(s.overlay.pauseButton()->isVisible);
    at(4080);
    EXPECT_TRUE(s.playLive);
    EXPECT_TRUE(s.overlay.pauseButton()->isVisible);
    EXPECT_TRUE(s.overlay.pauseButton()->isActive);
    EXPECT_DOUBLE_EQ(s.shot.ghost()->x, 150);
    EXPECT_LT(s.world.cloudStrip(1)->x, 240);
}

TEST(LevelFrame, LevelOneLeftAloneForTenSecondsStands) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    const size_t pieces = d.pieces().size();
    double lowest = 0;
    for (int f = 0; f < 300; ++f) {
        d.rt().frame();
        for (auto& p : s.pieces.layer()->children()) {
            EXPECT_GE(p->x, 0) << p->name;
            EXPECT_LT(p->x, 960) << p->name;
            lowest = std::max(lowest, p->y);
        }
    }
    EXPECT_LT(lowest, 264);  // everything stays above the ground's surface
    EXPECT_EQ(d.pieces().size(), pieces);
    EXPECT_EQ(s.pieces.monstersLeft(), 2);
    EXPECT_EQ(s.score.points(), 0);
    EXPECT_EQ(d.consoleCount("Wood destroyed!"), 0u);
    EXPECT_EQ(d.consoleCount("Monster destroyed!"), 0u);
}

// The measure of an impact: a monster dropped a little onto the ground takes a
// force well under its limit of 1.5 (the mean of the contact's two points; their
// sum would already exceed it at 6 units), one dropped from high up does not.
TEST(LevelFrame, AMonsterDroppedOntoTheGroundStaysUnlessItFallsFar) {
    struct Case {
        double drop;
        bool knockedOut;
    } cases[] = {{6, false}, {20, false}, {40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("drop " + std::to_string(c.drop));
        // Level 1's ground and pieces alone, in a world as the level starts it.
        testing_support::PartsBench b;
        b.rt().physics().start(true);
        b.rt().physics().setGravity(0, 11);
        const game::LevelRecord& record = *game::levelRecord(1);
        game::LevelSounds sounds(b.scope());
        game::World world(b.rt().physics());
        world.build(b.field(), record.leftBackdropFile, record.rightBackdropFile);
        game::Pieces pieces(b.scope(), sounds, record);
        pieces.build([](long long) {});
        pieces.stackLayerInto(b.field());
        // On the launch screen, its body's bottom c.drop above the ground's surface.
        auto m = pieces.place({game::PieceKind::monster, 300, static_cast<int>(264 - 13 - c.drop)}, 99);
        double maxForce = 0;
        auto handler = m->postCollision;
        m->postCollision = [&, handler](const eng::PostCollisionEvent& e) {
            maxForce = std::max(maxForce, e.force);
            handler(e);
        };
        b.rt().advance(3000);
        EXPECT_GT(maxForce, 0);
        EXPECT_EQ(pieces.isHit(*m), c.knockedOut);
        EXPECT_EQ(m->removed(), c.knockedOut);
        EXPECT_EQ(maxForce > game::level::monsterBreakForce, c.knockedOut) << maxForce;
        if (c.drop == 6) { EXPECT_GT(2 * maxForce, game::level::monsterBreakForce); }
        pieces.end();
        world.end();
        b.rt().physics().stop();
    }
}

TEST(LevelFrame, LeavingAtAnyMomentOfTheStartLeavesNothingBehind) {
    // Moments after the build: at once, mid-settle, just before and at the
    // first round, during the slide, the rise, and once armed and hovering.
    for (double ms : {0.0, 34.0, 1000.0, 1990.0, 2000.0, 2500.0, 3100.0, 3500.0, 4200.0, 6000.0}) {
        SCOPED_TRACE("left after " + std::to_string(ms) + " ms");
        LevelDriver d;
        d.rt().advance(2000);
        const auto before = testing_support::counts(d.rt());
        const game::LevelProbe& s = d.enter(1);
        d.rt().advance(ms);
        const auto& plays = d.rt().headlessAudio().plays();
        EXPECT_GT(testing_support::counts(d.rt()).timers, before.timers);
        EXPECT_GT(testing_support::counts(d.rt()).bodies, before.bodies);
        (void)s;
        d.toBlank();
        EXPECT_EQ(d.scene(), nullptr);
        const size_t playsAtLeave = plays.size();
        const size_t linesAtLeave = d.rt().services().consoleLines().size();
        d.rt().advance(5000);
        EXPECT_EQ(d.rt().headlessAudio().plays().size(), playsAtLeave);
        EXPECT_EQ(d.rt().services().consoleLines().size(), linesAtLeave);
        const auto after = testing_support::counts(d.rt());
        EXPECT_EQ(after.timers, before.timers);
        EXPECT_EQ(after.tweens, before.tweens);
        EXPECT_EQ(after.listeners, before.listeners);
        EXPECT_EQ(after.bodies, before.bodies);
        EXPECT_EQ(after.objects, before.objects);
        EXPECT_EQ(after.sounds, before.sounds);
        EXPECT_EQ(after.worlds, before.worlds);
        EXPECT_FALSE(d.rt().physics().hasWorld());
    }
}

TEST(LevelFrame, EveryVisitStartsAfresh) {
    LevelDriver d;
    {
        const game::LevelProbe& s = d.enter(1);
        d.untilArmed();
        d.fling(30, 315);  // out of the field on the right
        d.rt().advance(2500);
        EXPECT_EQ(s.shotsLeft, 3);
    }
    d.toBlank();
    const game::LevelProbe& s = d.enter(1);
    EXPECT_EQ(s.shotsLeft, 4);
    EXPECT_EQ(s.score.points(), 0);
    EXPECT_EQ(s.camera.side(), game::ViewSide::launcher);
    EXPECT_DOUBLE_EQ(s.worldLayer->x, -480);
    EXPECT_EQ(s.pieces.monstersLeft(), 2);
    EXPECT_EQ(d.pieces().size(), 10u);
    EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(1)->alpha, 1);
}

TEST(LevelFrame, ReserveIconsHopTogetherEveryTwoPointSevenSeconds) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    const double built = d.rt().now();
    auto at = [&](double ms) { d.rt().advance(built + ms - d.rt().now()); };
    at(2690);
    for (auto& i : {s.overlay.reserveIcon(1), s.overlay.reserveIcon(2), s.overlay.reserveIcon(3)})
        EXPECT_DOUBLE_EQ(i->y, 250);
    at(2900);
    for (auto& i : {s.overlay.reserveIcon(1), s.overlay.reserveIcon(2), s.overlay.reserveIcon(3)}) EXPECT_LT(i->y, 250);
    at(2700 + 500 + 34);
    EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(1)->y, 250);
    EXPECT_LT(s.overlay.reserveIcon(3)->y, 250);
    at(2700 + 700 + 34);
    for (auto& i : {s.overlay.reserveIcon(1), s.overlay.reserveIcon(2), s.overlay.reserveIcon(3)})
        EXPECT_DOUBLE_EQ(i->y, 250);
    EXPECT_DOUBLE_EQ(s.overlay.reserveIcon(2)->x, 48);
    EXPECT_EQ(s.overlay.reserveIcon(3)->sequence(), "default3");
}

TEST(LevelFrame, LevelTwoShowsItsWoodPuffAboveItsMonsterPuff) {
    for (int n : {1, 2, 3}) {
        LevelDriver d;
        const game::LevelProbe& s = d.enter(n);
        const auto& w = s.worldLayer->children();
        const bool woodAbove =
            std::find(w.begin(), w.end(), s.pieces.woodPuff()) > std::find(w.begin(), w.end(), s.pieces.monsterPuff());
        EXPECT_EQ(woodAbove, n == 2) << "level " << n;
    }
}

TEST(LevelFrame, LevelFourWatchesItsMemoryInEveryFrameOfTheVisit) {
    LevelDriver d;
    d.enter(4);
    const size_t first = d.consoleCount("TexMem:   ");
    d.frames(10);
    EXPECT_EQ(d.consoleCount("TexMem:   "), first + 10);
    EXPECT_EQ(d.consoleCount("\nMemUsage: "), first + 10);
    d.toBlank();
    const size_t atLeave = d.consoleCount("TexMem:   ");
    d.frames(10);
    EXPECT_EQ(d.consoleCount("TexMem:   "), atLeave);
    d.enter(5);
    d.frames(5);
    EXPECT_EQ(d.consoleCount("TexMem:   "), atLeave);
}

TEST(LevelFrame, ALevelEnteredStraightFromAnotherKeepsItsWorld) {
    LevelDriver d;
    d.enter(1);
    d.rt().advance(500);
    // No blank scene between them: the new level is built before the old one is cleaned.
    d.rt().scenes().gotoScene("level2");
    d.rt().frame();
    const game::LevelProbe& s = d.s();
    EXPECT_EQ(s.record.thisLevelName, "level2");
    EXPECT_TRUE(d.rt().physics().running());
    d.rt().advance(3000);
    for (auto& p : d.pieces()) ASSERT_TRUE(p->body) << p->name;
    EXPECT_EQ(d.rt().physics().liveBodies(), 15u + 2 + 1);  // pieces, ground strips, ghost
    EXPECT_EQ(s.pieces.monstersLeft(), 2);
}
