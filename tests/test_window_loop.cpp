// The window's loop turned by hand, on the clock: wall time runs the frames
// that came due; a minimised window stands the game still (no frame, timer,
// tween, body or sound goes on) until its restore, and play goes on from where
// it stopped; closing the window ends the game, whatever shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/LevelDriver.h"
#include "support/WindowEvents.h"

namespace {

using namespace testing_support::window_events;
using eng::kFrameMs;
using testing_support::Headless;
using testing_support::LevelDriver;

TEST(WindowLoop, WallTimeRunsTheFramesThatCameDue) {
    Headless h;
    const struct Turn {
        const char* what;
        double ms;
        int frames;
    } turns[] = {
        {"less than a frame", 10, 0},
        {"still less, all told", 20, 0},
        {"a frame, all told", 4, 1},
        {"three frames and what was left", 100, 3},
        {"a stall runs no more than a quarter second", 5000, 7},
        {"a frame more", kFrameMs, 1},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        const long before = h->frameCount();
        EXPECT_EQ(h->passWallTime(t.ms), t.frames);
        EXPECT_EQ(h->frameCount() - before, t.frames);
    }
}

struct Flight {
    std::vector<std::pair<double, double>> path;  // the ghost, frame by frame
    long timerFrame = -1;                         // the frame a timer started with the flight fired in
    bool inAirAtEnd = false;
};

// A shot on level 1, followed for 40 frames of the window's loop; when
// minimised, the window goes down after 10 of them for 6 s of wall time.
Flight fly(bool minimised) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    EXPECT_TRUE(d.untilArmed());
    d.fling(63, 249);
    eng::Runtime& rt = d.rt();
    Flight f;
    rt.timer(700, [&] { f.timerFrame = static_cast<long>(f.path.size()); });
    std::vector<std::string> heard;
    const char* names[] = {"suspend", "resume", "exit"};
    rt.listeners().onSystem([&](const eng::SystemEvent& e) { heard.push_back(names[static_cast<int>(e.type)]); });
    auto turn = [&] {
        EXPECT_EQ(rt.passWallTime(kFrameMs), 1);
        f.path.emplace_back(s.shot.ghost()->x, s.shot.ghost()->y);
    };
    for (int i = 0; i < 10; ++i) turn();
    if (minimised) {
        const long frames = rt.frameCount();
        const double now = rt.now();
        const auto at = f.path.back();
        const size_t timers = rt.timers().live(), tweens = rt.tweens().live();
        rt.windowEvent(windowChange(SDL_WINDOWEVENT_MINIMIZED));
        EXPECT_EQ(heard, std::vector<std::string>{"suspend"}) << "the suspend waited for a frame";
        EXPECT_TRUE(rt.audio().paused());
        for (int i = 0; i < 180; ++i) EXPECT_EQ(rt.passWallTime(kFrameMs), 0);
        EXPECT_EQ(rt.frameCount(), frames);
        EXPECT_EQ(rt.now(), now);
        EXPECT_EQ(std::make_pair(s.shot.ghost()->x, s.shot.ghost()->y), at);
        EXPECT_TRUE(s.shot.inAir());
        EXPECT_EQ(f.timerFrame, -1);
        EXPECT_EQ(rt.timers().live(), timers);
        EXPECT_EQ(rt.tweens().live(), tweens);
        rt.windowEvent(windowChange(SDL_WINDOWEVENT_RESTORED));
        EXPECT_FALSE(rt.audio().paused());
        // The turn that brought the window back catches nothing up.
        EXPECT_EQ(rt.passWallTime(6000), 0);
        EXPECT_EQ(rt.frameCount(), frames);
    }
    for (int i = 0; i < 30; ++i) turn();
    const std::vector<std::string> expected =
        minimised ? std::vector<std::string>{"suspend", "resume"} : std::vector<std::string>{};
    EXPECT_EQ(heard, expected);
    f.inAirAtEnd = s.shot.inAir();
    return f;
}

TEST(WindowLoop, AShotMinimisedMidFlightFliesOnFromWhereItStopped) {
    const Flight plain = fly(false);
    const Flight minimised = fly(true);
    ASSERT_TRUE(plain.inAirAtEnd) << "the shot landed too soon to show anything";
    EXPECT_TRUE(minimised.inAirAtEnd);
    EXPECT_EQ(minimised.path, plain.path);
    EXPECT_GT(plain.timerFrame, 0);
    EXPECT_EQ(minimised.timerFrame, plain.timerFrame);
}

// The close is heard by the listeners and ends the loop at once: no frame
// runs for it, and none after.
TEST(WindowLoop, ClosingTheWindowEndsTheGameWhateverShows) {
    const struct Case {
        const char* name;
        std::function<void(LevelDriver&)> reach;
    } cases[] = {
        {"while a ghost waits", [](LevelDriver&) {}},
        {"while the leave alert shows",
         [](LevelDriver& d) {
             d.press(d.s().overlay.pauseButton());
             d.press(d.s().overlay.pauseMenuButton());
             ASSERT_TRUE(d.rt().services().shownAlert());
         }},
        {"while the window is minimised",
         [](LevelDriver& d) { d.rt().windowEvent(windowChange(SDL_WINDOWEVENT_MINIMIZED)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        c.reach(d);
        bool exitHeard = false;
        d.rt().listeners().onSystem(
            [&](const eng::SystemEvent& e) { exitHeard |= e.type == eng::SystemEventType::ApplicationExit; });
        const long frames = d.rt().frameCount();
        d.rt().windowEvent(quitEvent());
        EXPECT_TRUE(exitHeard);
        EXPECT_TRUE(d.rt().quitRequested());
        EXPECT_EQ(d.rt().passWallTime(1000), 0);
        EXPECT_EQ(d.rt().frameCount(), frames);
    }
}

}  // namespace
