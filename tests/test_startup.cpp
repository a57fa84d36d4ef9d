// Start-up and the loading scenes.
#include <gtest/gtest.h>

#include "app/ScoreStore.h"
#include "support/Harness.h"

using testing_support::Headless;

TEST(Startup, ReachesTheMainMenuOneSecondAfterLoading) {
    Headless h;
    h.start();
    h->frame();
    EXPECT_EQ(h->scenes().currentName(), "loadmainmenu");
    EXPECT_TRUE(h->findImage("loading.png"));
    h->advance(1000);
    EXPECT_EQ(h->scenes().currentName(), "mainmenu");
    EXPECT_FALSE(h->findImage("loading.png"));
}
