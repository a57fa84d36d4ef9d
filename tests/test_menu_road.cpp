// From start-up through the menus into level 1, as a player goes, on the
// virtual clock.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "support/RuntimeHelpers.h"

using namespace menu_tests;

namespace {

std::vector<std::string> namesSince(size_t from) {
    const auto& h = testing_support::sceneHistory();
    std::vector<std::string> out;
    for (size_t i = from; i < h.size(); ++i) out.push_back(h[i].name);
    return out;
}

// Start, Play, the first level button, cell 1: up to the opening cutscene.
void roadToTheCutscene(Screen& s) {
    auto& rt = s.rt();
    s.start();
    rt.advance(1100);
    ASSERT_EQ(rt.scenes().currentName(), "mainmenu");
    rt.advance(1700);  // the buttons have slid in
    tapOn(rt, button(rt, "PlayButton"));
    rt.advance(300);
    tapOn(rt, button(rt, "Level1Button"));
    rt.advance(600);  // the flip
    ASSERT_EQ(rt.scenes().currentName(), "stage1Select");
    rt.advance(300);
    testing_support::touchTap(rt, 80, 92);  // cell 1
    rt.advance(1100);                       // its loading scene
    ASSERT_EQ(rt.scenes().currentName(), "startAni");
}

}  // namespace

TEST(MenuRoad, ThroughTheMenusAndTheCutsceneIntoLevelOne) {
    Screen s;
    roadToTheCutscene(s);
    auto& rt = s.rt();
    rt.advance(7000);
    rt.advance(1100);
    EXPECT_EQ(namesSince(0), (std::vector<std::string>{"loadmainmenu", "mainmenu", "stage1Select", "loadStartAni",
                                                       "startAni", "loadlevel1", "level1"}));
    EXPECT_EQ(rt.scenes().currentName(), "level1");
    rt.advance(10000);
    EXPECT_EQ(testing_support::sceneHistory().size(), 7u);
}

TEST(MenuRoad, ATouchSkipsTheCutscene) {
    Screen s;
    roadToTheCutscene(s);
    auto& rt = s.rt();
    rt.advance(1000);
    testing_support::touchTap(rt, 240, 160);
    rt.advance(1100);
    EXPECT_EQ(rt.scenes().currentName(), "level1");
    rt.advance(10000);  // the cutscene's own timer is gone with it
    EXPECT_EQ(timesEntered(rt, "loadlevel1"), 1);
    EXPECT_EQ(timesEntered(rt, "level1"), 1);
}

TEST(MenuRoad, BackToTheMenuFromEveryScreen) {
    Screen s;
    s.start();
    auto& rt = s.rt();
    rt.advance(2800);
    // The character button, the ring to the right and back to the menu.
    tapOn(rt, button(rt, "SelectCharacterButton"));
    rt.advance(700);
    ASSERT_EQ(rt.scenes().currentName(), "skinSelect");
    tapOn(rt, button(rt, "RightButton"));
    rt.advance(700);
    ASSERT_EQ(rt.scenes().currentName(), "skinSelect2");
    tapOn(rt, button(rt, "MainButton"));
    rt.advance(700);
    ASSERT_EQ(rt.scenes().currentName(), "mainmenu");
    // The panel, the grid and Close.
    rt.advance(1700);
    tapOn(rt, button(rt, "PlayButton"));
    rt.advance(300);
    tapOn(rt, button(rt, "Level1Button"));
    rt.advance(900);
    ASSERT_EQ(rt.scenes().currentName(), "stage1Select");
    tapOn(rt, button(rt, "CloseButton"));
    rt.advance(700);
    EXPECT_EQ(rt.scenes().currentName(), "mainmenu");
    EXPECT_EQ(namesSince(0), (std::vector<std::string>{"loadmainmenu", "mainmenu", "skinSelect", "skinSelect2",
                                                       "mainmenu", "stage1Select", "mainmenu"}));
}
