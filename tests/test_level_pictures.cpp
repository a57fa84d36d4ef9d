// A level at its telling moments as the software renderer draws it: what the
// player must see there is in the picture, where it belongs. Set
// MV_TEST_PICTURES to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include "support/LevelDriver.h"
#include "support/Pixels.h"

using testing_support::expectSeen;
using testing_support::LevelDriver;
using testing_support::PictureDir;

TEST(LevelPictures, AShotInFlightAndBothPanels) {
    const PictureDir dir("pictures");
    {
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.fling(95, 250);
        d.rt().advance(700);
        EXPECT_FALSE(s.shot.hit());
        EXPECT_GT(s.shot.trailLayer()->numChildren(), 5u);
        EXPECT_TRUE(s.shot.launchFlare()->isVisible);
        // The shot's pictures as the stage holds them (the probe's are read-only).
        expectSeen(d.rt(), dir, "level1-shot-in-flight", testing_support::findNamed(d.rt(), "ghostFlyer"), 0.1);
        expectSeen(d.rt(), dir, "level1-shot-trail", testing_support::findNamed(d.rt(), "trailLayer"), 0.01);
        expectSeen(d.rt(), dir, "level1-shot-flare", testing_support::findNamed(d.rt(), "launchFlare"), 0.1);
        ASSERT_TRUE(d.untilAwaitingTap(5000));
        d.rt().advance(400);  // the prompt's first blink
        ASSERT_TRUE(s.overlay.continuePrompt()->isVisible);
        expectSeen(d.rt(), dir, "level1-tap-to-continue", s.overlay.continuePrompt(), 0.1);
        expectSeen(d.rt(), dir, "level1-pieces-after-the-shot", s.pieces.layer(), 0.1);
    }
    {
        LevelDriver d;
        const game::LevelProbe& s = d.armedWithNoMonsterLeft();
        d.tap(300, 100);
        d.rt().advance(2100);
        for (auto& [name, o] :
             std::initializer_list<std::pair<const char*, eng::ObjPtr>>{{"level1-won-panel", s.panel.resultPicture()},
                                                                        {"level1-won-menu", s.panel.menuButton()},
                                                                        {"level1-won-restart", s.panel.restartButton()},
                                                                        {"level1-won-next", s.panel.nextButton()},
                                                                        {"level1-won-grade", s.panel.grade()}})
            expectSeen(d.rt(), dir, name, o, 0.3);
    }
    {
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        d.lose();
        d.rt().advance(1200);
        expectSeen(d.rt(), dir, "level1-lost-panel", s.panel.resultPicture(), 0.3);
        expectSeen(d.rt(), dir, "level1-lost-menu", s.panel.menuButton(), 0.3);
        expectSeen(d.rt(), dir, "level1-lost-restart", s.panel.restartButton(), 0.3);
        EXPECT_FALSE(s.panel.nextButton());
        EXPECT_FALSE(s.panel.facebookButton()->isVisible);
    }
    {
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.press(s.overlay.pauseButton());
        // The shade darkens the whole screen; the two pause buttons stand on it.
        expectSeen(d.rt(), dir, "level1-paused", s.overlay.shadeRect(), 0.9);
        expectSeen(d.rt(), dir, "level1-paused-menu", s.overlay.pauseMenuButton(), 0.3);
        expectSeen(d.rt(), dir, "level1-paused-restart", s.overlay.pauseRestartButton(), 0.3);
    }
    {
        LevelDriver d;
        const game::LevelProbe& s = d.enter(15);
        d.rt().frame();
        expectSeen(d.rt(), dir, "level15-target-view", s.pieces.layer(), 0.1);
        expectSeen(d.rt(), dir, "level15-girl", s.pieces.girl(), 0.3);
    }
}
