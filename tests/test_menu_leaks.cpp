// Leaving a screen leaves the runtime as it was before the visit: no timer,
// tween, listener, sound or display object of the screen stays alive.
#include <gtest/gtest.h>

#include "MenuTestKit.h"

using namespace menu_tests;

namespace {

std::string describe(const testing_support::Counts& c) {
    return "timers " + std::to_string(c.timers) + ", tweens " + std::to_string(c.tweens) + ", listeners " +
           std::to_string(c.listeners) + ", sounds " + std::to_string(c.sounds) + ", objects " +
           std::to_string(c.objects) + ", bodies " + std::to_string(c.bodies) + ", worlds " + std::to_string(c.worlds);
}

}  // namespace

TEST(MenuLeaks, EveryScreenLeavesNothingBehind) {
    struct Visit {
        const char* scene;
        double stay;                             // ms before leaving
        std::function<void(eng::Runtime&)> act;  // what the player does first
    };
    auto none = [](eng::Runtime&) {};
    const Visit visits[] = {
        {"mainmenu", 100, none},
        {"mainmenu", 700, none},                                                            // mid slide-in
        {"mainmenu", 1800, [](eng::Runtime& rt) { tapOn(rt, button(rt, "PlayButton")); }},  // panel mid-show
        {"mainmenu", 1800,
         [](eng::Runtime& rt) {
             tapOn(rt, button(rt, "PlayButton"));
             rt.advance(300);
             tapOn(rt, button(rt, "CloseButton"));
         }},
        {"stage1Select", 100, none},  // Close not shown yet
        {"stage1Select", 500, none},
        {"skinSelect", 100, none},
        {"skinSelect3", 300, [](eng::Runtime& rt) { tapOn(rt, button(rt, "SelectButton")); }},  // popup under way
        {"skinSelect7", 300,
         [](eng::Runtime& rt) {
             tapOn(rt, button(rt, "SelectButton"));
             rt.advance(2500);  // the popup has run out and stays
         }},
        {"startAni", 100, none},
        {"startAni", 2000, none},  // mid pan
        {"stage1EndAni", 500, none},
        {"stage1EndAni", 4500, none},  // dragon fading
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(std::string(v.scene) + " for " + std::to_string(v.stay) + " ms");
        Screen s;
        s.start();
        s.go("blank");
        s.rt().advance(1200);  // start-up's own timer has run
        const auto before = testing_support::counts(s.rt());
        s.go(v.scene);
        ASSERT_EQ(s.rt().scenes().currentName(), v.scene);
        s.at(v.stay);
        v.act(s.rt());
        s.go("blank");
        s.rt().advance(2000);
        const auto after = testing_support::counts(s.rt());
        EXPECT_TRUE(after == before) << "before: " << describe(before) << "\nafter:  " << describe(after);
    }
}
