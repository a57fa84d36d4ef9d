// The player module that nothing loads: its empty table and its one picture.
#include <gtest/gtest.h>

#include <type_traits>

#include "app/Player.h"
#include "support/Harness.h"

TEST(PlayerModule, GivesItsEmptyTableAndMakesTheThirdSkinsWaitingGhostWhereAsked) {
    static_assert(std::is_empty_v<game::player::Table>);
    EXPECT_EQ(&game::player::load(), &game::player::Singleton);

    testing_support::Headless h;
    h.start();
    h->advance(1500);
    const size_t onStage = h->stage()->numChildren();
    const eng::ImagePtr p = game::player::Player(*h->stage(), 123, 45);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->file, "Character/ghost1-waiting3.png");
    EXPECT_FALSE(p->missing);
    EXPECT_EQ(p->x, 123);
    EXPECT_EQ(p->y, 45);
    EXPECT_EQ(p->width, 26);
    EXPECT_EQ(p->height, 26);
    // On the stage, above whatever the scenes show.
    EXPECT_EQ(h->stage()->numChildren(), onStage + 1);
    EXPECT_EQ(h->stage()->children().back(), p);
    // A second call makes a second picture.
    EXPECT_NE(game::player::Player(*h->stage(), 0, 0), p);
}
