// The menu screens' tap sound: who plays it and when, and that a screen that
// is left stops only its own sounds, not those of the screen replacing it.
#include <gtest/gtest.h>

#include <optional>

#include "MenuTestKit.h"

using namespace menu_tests;

namespace {

// A change from one screen to the next, asked for with a real release. The
// scene manager builds the arriving screen at once and cleans the leaving one
// at the end of the transition; (px, py) is a control of the arriving screen
// that plays its tap sound, under a finger during the transition.
struct Handover {
    const char* name;
    std::function<void(Screen&)> leave;  // ends in the frame in which the change begins
    const char* to;
    double px, py;
};

struct HandoverSeen {
    int frames = 0;                            // from the change's start to the clean of the leaving screen
    std::optional<size_t> playingAtClean;      // sounds still playing right after that clean
    int taps = 0;                              // tap sounds played during the transition
    size_t soundsBefore = 0, soundsAfter = 0;  // sounds loaded, just before and after that clean
    bool leavingRemoved = false;
};

// Runs the handover; when pressFrame > 0, a touch on (px, py) begins one frame
// before that frame and ends in it.
HandoverSeen runHandover(const Handover& c, int pressFrame) {
    HandoverSeen seen;
    Screen s;
    c.leave(s);
    auto& rt = s.rt();
    EXPECT_TRUE(rt.scenes().changing());
    EXPECT_EQ(rt.scenes().currentName(), c.to);
    auto leaving = sceneGroup(rt, 1);
    // Frame listeners run after the tweens, so after the clean that ends the
    // transition and before the sounds of the frame are seen out.
    bool wasChanging = true;
    const auto listener = rt.listeners().onEnterFrame([&] {
        if (wasChanging && !rt.scenes().changing()) seen.playingAtClean = rt.audio().playingChannels();
        wasChanging = rt.scenes().changing();
    });
    const int taps = playsOf(rt, "tapsound.wav");
    while (rt.scenes().changing() && seen.frames < 100) {
        ++seen.frames;
        if (seen.frames == pressFrame - 1) rt.input().injectTouch(eng::TouchPhase::Began, c.px, c.py);
        if (seen.frames == pressFrame) rt.input().injectTouch(eng::TouchPhase::Ended, c.px, c.py);
        seen.soundsBefore = testing_support::counts(rt).sounds;
        rt.frame();
    }
    seen.soundsAfter = testing_support::counts(rt).sounds;
    seen.taps = playsOf(rt, "tapsound.wav") - taps;
    seen.leavingRemoved = leaving && leaving->removed();
    rt.listeners().remove(listener);
    return seen;
}

}  // namespace

TEST(MenuSounds, ALeavingScreenStopsOnlyItsOwnSounds) {
    const Handover cases[] = {
        {"skin screen 3 to 4, Export on 4",
         [](Screen& s) {
             s.enter("skinSelect3");
             s.at(250);
             tapOn(s.rt(), button(s.rt(), "RightButton"));
         },
         "skinSelect4", 417.6, 30},
        {"menu to skin screen 1, Export on 1",
         [](Screen& s) {
             s.enter("mainmenu");
             s.at(1700);
             tapOn(s.rt(), button(s.rt(), "SelectCharacterButton"));
         },
         "skinSelect", 417.6, 30},
        {"grid to menu, Play on the menu still rising",
         [](Screen& s) {
             s.start();
             s.go("stage1Select");
             s.at(250);
             tapOn(s.rt(), button(s.rt(), "CloseButton"));
         },
         "mainmenu", 360, 252},
    };
    for (const Handover& c : cases) {
        SCOPED_TRACE(c.name);
        // How long the transition runs, then the same again with the arriving
        // screen's control released in the frame of the clean.
        const HandoverSeen dry = runHandover(c, 0);
        ASSERT_GT(dry.frames, 2);
        EXPECT_EQ(dry.taps, 0);
        const HandoverSeen seen = runHandover(c, dry.frames);
        ASSERT_EQ(seen.frames, dry.frames);
        ASSERT_EQ(seen.taps, 1);  // the arriving screen acted, in the last frame of the transition
        EXPECT_TRUE(seen.leavingRemoved);
        // Its tap sound outlives the clean of the screen it replaces ...
        EXPECT_EQ(seen.playingAtClean, std::optional<size_t>(1));
        // ... which stopped and released its own.
        EXPECT_EQ(seen.soundsAfter, seen.soundsBefore - 1);
    }
}

TEST(MenuSounds, EveryControlTapsOnceAtTheReleaseThatActs) {
    // The control's screen, shown and ready; the control's centre on screen.
    auto menu = [](Screen& s) {
        s.enter("mainmenu");
        s.at(1700);  // the buttons have slid in
    };
    auto panel = [&](Screen& s) {
        menu(s);
        tapOn(s.rt(), button(s.rt(), "PlayButton"));
        s.rt().advance(300);  // its buttons are shown
    };
    auto grid = [](Screen& s) {
        s.start();  // the store's first row: cell 1 unlocked
        s.go("stage1Select");
        s.at(250);
    };
    auto skin = [](Screen& s) {
        s.enter("skinSelect2");
        s.at(250);
    };
    struct Control {
        const char* id;  // a button of the screen, or "cell 1" of the grid
        std::function<void(Screen&)> reach;
        // Tap sounds at a second release handed straight to the control:
        // 0 where it is one-shot or held back; none where it is gone by then.
        std::optional<int> second;
    } controls[] = {
        {"SelectCharacterButton", menu, 0},
        {"OpenfeintButton", menu, 1},  // at every release
        {"PlayButton", menu, 0},       // the panel is open
        {"Level1Button", panel, 0},
        {"Level2Button", panel, 1},            // at every release
        {"CloseButton", panel, std::nullopt},  // the panel has gone
        {"CloseButton", grid, 0},
        {"cell 1", grid, std::nullopt},  // the grid leaves at once
        {"LeftButton", skin, 0},
        {"RightButton", skin, 0},
        {"MainButton", skin, 0},
        {"ExportButton", skin, 0},
        {"SelectButton", skin, 0},
    };
    for (const Control& c : controls) {
        Screen s;
        c.reach(s);
        auto& rt = s.rt();
        SCOPED_TRACE(std::string(c.id) + " on " + rt.scenes().currentName());
        const bool isCell = std::string(c.id) == "cell 1";
        auto b = isCell ? nullptr : button(rt, c.id);
        ASSERT_TRUE(isCell || (b && b->isVisible));
        const auto [x, y] = isCell ? std::pair(80.0, 92.0) : contentPos(b);
        const int taps = playsOf(rt, "tapsound.wav");
        rt.input().injectTouch(eng::TouchPhase::Began, x, y);
        rt.frame();
        EXPECT_EQ(playsOf(rt, "tapsound.wav"), taps);  // not at the press
        rt.input().injectTouch(eng::TouchPhase::Ended, x, y);
        rt.frame();
        EXPECT_EQ(playsOf(rt, "tapsound.wav"), taps + 1);
        if (c.second) {
            release(b);
            rt.frame();
            EXPECT_EQ(playsOf(rt, "tapsound.wav"), taps + 1 + *c.second);
        }
    }
}
