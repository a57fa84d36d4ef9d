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
        game::LevelScene& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.fling(95, 250);
        d.rt().advance(700);
        EXPECT_FALSE(s.ghostFlyer->isHit);
        EXPECT_GT(s.trailLayer->numChildren(), 5u);
        EXPECT_TRUE(s.launchFlare->isVisible);
        expectSeen(d.rt(), dir, "level1-shot-in-flight", s.ghostFlyer, 0.1);
        expectSeen(d.rt(), dir, "level1-shot-trail", s.trailLayer, 0.01);
        expectSeen(d.rt(), dir, "level1-shot-flare", s.launchFlare, 0.1);
        ASSERT_TRUE(d.untilAwaitingTap(5000));
        d.rt().advance(400);  // the prompt's first blink
        ASSERT_TRUE(s.continuePrompt->isVisible);
        expectSeen(d.rt(), dir, "level1-tap-to-continue", s.continuePrompt, 0.1);
        expectSeen(d.rt(), dir, "level1-pieces-after-the-shot", s.blockLayer, 0.1);
        s.monstersLeft = 0;
        d.tap(300, 100);
        d.rt().advance(2100);
        for (auto& [name, o] : std::initializer_list<std::pair<const char*, eng::ObjPtr>>{
                 {"level1-won-panel", s.resultPicture},
                 {"level1-won-menu", s.menuButton},
                 {"level1-won-restart", s.restartButton},
                 {"level1-won-next", s.nextButton},
                 {"level1-won-grade", s.grade}})
            expectSeen(d.rt(), dir, name, o, 0.3);
    }
    {
        LevelDriver d;
        game::LevelScene& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        s.levelScore = 23500;
        s.shotsLeft = 0;
        d.tap(300, 100);
        d.rt().advance(1200);
        expectSeen(d.rt(), dir, "level1-lost-panel", s.resultPicture, 0.3);
        expectSeen(d.rt(), dir, "level1-lost-menu", s.menuButton, 0.3);
        expectSeen(d.rt(), dir, "level1-lost-restart", s.restartButton, 0.3);
        EXPECT_FALSE(s.nextButton);
        EXPECT_FALSE(s.facebookButton->isVisible);
    }
    {
        LevelDriver d;
        game::LevelScene& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.press(s.pauseButton);
        // The shade darkens the whole screen; the two pause buttons stand on it.
        expectSeen(d.rt(), dir, "level1-paused", s.shadeRect, 0.9);
        expectSeen(d.rt(), dir, "level1-paused-menu", s.pauseMenuButton, 0.3);
        expectSeen(d.rt(), dir, "level1-paused-restart", s.pauseRestartButton, 0.3);
    }
    {
        LevelDriver d;
        game::LevelScene& s = d.enter(15);
        d.rt().frame();
        expectSeen(d.rt(), dir, "level15-target-view", s.blockLayer, 0.1);
        expectSeen(d.rt(), dir, "level15-girl", s.girl, 0.3);
    }
}
