// Pictures of a level at its telling moments, rendered by the software
// renderer; set MV_LEVEL_PICTURES to a folder to keep them for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/LevelDriver.h"

using testing_support::LevelDriver;

namespace {
std::string pictureDir() {
    const char* env = std::getenv("MV_LEVEL_PICTURES");
    std::string dir = env && *env ? env : testing_support::freshDir("pictures");
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TEST(LevelPictures, AShotInFlightAndBothPanels) {
    const std::string dir = pictureDir();
    {
        LevelDriver d;
        game::LevelScene& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.fling(95, 250);
        d.rt().advance(700);
        EXPECT_FALSE(s.ghostFlyer->isHit);
        EXPECT_GT(s.trailLayer->numChildren(), 5u);
        EXPECT_TRUE(s.launchFlare->isVisible);
        EXPECT_TRUE(d.rt().savePNG(dir + "/level1-shot-in-flight.png"));
        ASSERT_TRUE(d.untilAwaitingTap(5000));
        EXPECT_TRUE(d.rt().savePNG(dir + "/level1-tap-to-continue.png"));
        s.monstersLeft = 0;
        d.tap(300, 100);
        d.rt().advance(2100);
        EXPECT_TRUE(d.rt().savePNG(dir + "/level1-won-panel.png"));
    }
    {
        LevelDriver d;
        game::LevelScene& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        s.levelScore = 23500;
        s.shotsLeft = 0;
        d.tap(300, 100);
        d.rt().advance(1200);
        EXPECT_TRUE(d.rt().savePNG(dir + "/level1-lost-panel.png"));
    }
    {
        LevelDriver d;
        game::LevelScene& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.press(s.pauseButton);
        EXPECT_TRUE(d.rt().savePNG(dir + "/level1-paused.png"));
    }
    {
        LevelDriver d;
        d.enter(15);
        d.rt().frame();
        EXPECT_TRUE(d.rt().savePNG(dir + "/level15-target-view.png"));
    }
}
