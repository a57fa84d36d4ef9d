// Every level left alone: its stacks settle in the two seconds before the
// first round and then stand, with nothing broken, knocked out or lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/LevelCount.h"
#include "play/LevelPlay.h"
#include "support/Pixels.h"

namespace {

using level_play::LevelPlay;

struct Start {
    double x, y;
};

size_t linesStartingWith(eng::Runtime& rt, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(rt.services().consoleLines().begin(), rt.services().consoleLines().end(),
                                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Frames up to the given time after the build, with every piece kept inside
// the target screen at every frame.
void runTo(LevelPlay& p, double builtAt, double ms, int& outside) {
    const game::LevelProbe& s = p.s();
    while (p.rt().now() < builtAt + ms - 1e-6) {
        p.rt().frame();
        for (const auto& o : s.pieces.layer()->children())
            if (o->x < 480 || o->x > 960 || o->y < 0 || o->y > 264) ++outside;
    }
}

// What must hold at each look at a level that no one touched.
void expectStanding(LevelPlay& p, const std::vector<Start>& start, const char* when) {
    SCOPED_TRACE(when);
    const game::LevelProbe& s = p.s();
    const auto pieces = s.pieces.layer()->children();
    EXPECT_EQ(pieces.size(), start.size()) << "a piece was taken out";
    EXPECT_EQ(linesStartingWith(p.rt(), "Wood destroyed!"), 0u);
    EXPECT_EQ(linesStartingWith(p.rt(), "Monster destroyed!"), 0u);
    EXPECT_EQ(linesStartingWith(p.rt(), "girl destroyed!"), 0u);
    EXPECT_EQ(s.pieces.monstersLeft(), s.record.monstersLeft);
    EXPECT_EQ(s.score.points(), 0);
    EXPECT_FALSE(s.levelEnded);
    for (size_t i = 0; i < pieces.size() && i < start.size(); ++i) {
        const auto& o = pieces[i];
        SCOPED_TRACE("#" + std::to_string(i + 1) + " " + s.pieces.nameOf(*o));
        EXPECT_FALSE(s.pieces.isHit(*o));
        EXPECT_TRUE(o->isVisible);
        ASSERT_TRUE(o->body);
        EXPECT_TRUE(o->body->isActive());
        // Stood where it was placed: no piece slid off or toppled.
        EXPECT_LT(std::fabs(o->x - start[i].x), 10);
        EXPECT_LT(std::fabs(o->y - start[i].y), 40);
        if (s.pieces.radiusOf(*o) == 0) { EXPECT_LT(std::fabs(o->rotation), 5); }
    }
}

}  // namespace

TEST(LevelSettle, EveryLevelLeftAloneStandsThroughTwoAndThenTenSeconds) {
    for (int n = 1; n <= game::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        LevelPlay p;
        const game::LevelProbe& s = p.enter(n);
        // enter() ran the frame that built the level and its first step.
        const double builtAt = p.rt().now() - eng::kFrameMs;
        std::vector<Start> start;
        for (const auto& piece : s.record.pieceList) start.push_back({double(piece.x), double(piece.y)});
        int outside = 0;

        runTo(p, builtAt, 2000, outside);
        EXPECT_EQ(outside, 0) << "piece-frames outside the target screen in the first 2 s";
        expectStanding(p, start, "at 2 s");
        std::vector<Start> settled;
        for (const auto& o : s.pieces.layer()->children()) settled.push_back({o->x, o->y});

        runTo(p, builtAt, 12000, outside);
        EXPECT_EQ(outside, 0) << "piece-frames outside the target screen in 12 s";
        expectStanding(p, start, "at 12 s");
        // Settled by 2 s: the ten seconds after move nothing by more than a few units.
        const auto pieces = s.pieces.layer()->children();
        for (size_t i = 0; i < pieces.size() && i < settled.size(); ++i) {
            const double moved = std::hypot(pieces[i]->x - settled[i].x, pieces[i]->y - settled[i].y);
            // The round stone of level 11 creeps on its column (see below).
            const double allowed = s.pieces.radiusOf(*pieces[i]) > 0 ? 12 : 6;
            EXPECT_LT(moved, allowed) << "#" << i + 1 << " " << s.pieces.nameOf(*pieces[i]) << " from 2 s to 12 s";
        }
        if (n == 15) {
            ASSERT_TRUE(s.pieces.girl());
            EXPECT_EQ(s.pieces.girlsLeft(), 1);
            EXPECT_FALSE(s.pieces.isHit(*s.pieces.girl()));
            EXPECT_FALSE(s.pieces.girl()->removed());
            EXPECT_EQ(s.pieces.girl()->parent(), s.pieces.layer().get());
        }
    }
}

// Level 11's round stone rests on the 28-unit top of a column of three heavy
// pieces. The lowest piece of that column tips by a hundredth of a degree in
// the first step, and a circle rolls without loss with no sleeping: the stone
// creeps to the left, is still on its column after 12 s and rolls off it by
// itself after about 15 s. This pins that down, so that a change in how the
// level settles shows here first.
TEST(LevelSettle, LevelElevensRoundStoneCreepsOffItsColumnWhenLeftLongEnough) {
    LevelPlay p;
    const game::LevelProbe& s = p.enter(11);
    const double builtAt = p.rt().now() - eng::kFrameMs;
    const eng::ObjPtr stone = s.pieces.layer()->children().front();
    ASSERT_EQ(s.pieces.nameOf(*stone), "stone");
    ASSERT_GT(s.pieces.radiusOf(*stone), 0);
    const eng::ObjPtr column = s.pieces.layer()->children()[3];  // the heavy piece under it
    auto onColumn = [&] { return std::fabs(stone->x - column->x) < 14 && stone->y < column->y - 24; };

    p.rt().advance(builtAt + 12000 - p.rt().now());
    EXPECT_TRUE(onColumn()) << stone->x << ", " << stone->y;
    EXPECT_LT(stone->x, column->x - 5);  // on its way to the left edge
    p.rt().advance(builtAt + 20000 - p.rt().now());
    EXPECT_FALSE(onColumn()) << stone->x << ", " << stone->y;
    EXPECT_LT(stone->x, column->x);
    // Nothing else of the level moved for it.
    EXPECT_EQ(s.pieces.layer()->numChildren(), 28u);
    EXPECT_EQ(s.pieces.monstersLeft(), 4);
}

// Each level's target view once its stacks have settled, just before the
// first round turns the camera, as the software renderer draws it: the pieces
// are drawn over the backdrop where they stand, all on the screen.
TEST(LevelSettle, EachLevelsPiecesAreSeenOnTheTargetViewAtRest) {
    const testing_support::PictureDir dir("at-rest");
    for (int n = 1; n <= game::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        LevelPlay p;
        const game::LevelProbe& s = p.enter(n);
        p.rt().advance(1900);
        EXPECT_DOUBLE_EQ(s.worldLayer->x, game::level::targetViewX);
        EXPECT_FALSE(s.playLive);
        const testing_support::PixelBox pieces = testing_support::screenBox(*s.pieces.layer());
        EXPECT_GE(pieces.left, 0);
        EXPECT_LE(pieces.right, 480);
        EXPECT_GE(pieces.top, 0);
        EXPECT_LE(pieces.bottom, 320);
        testing_support::expectSeen(p.rt(), dir, "level" + std::to_string(n) + "-at-rest", s.pieces.layer(), 0.2);
    }
}
