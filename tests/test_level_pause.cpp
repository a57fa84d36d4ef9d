// Pause and application events: the player's pause, a suspend, the resume,
// the leave alert's answers, the restart button and the exit.
#include <gtest/gtest.h>

#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"

using testing_support::HeadlessOptions;
using testing_support::LevelDriver;

namespace {

// Puts levels through pauses, suspends, alert answers, restarts and exits, and checks what is
// shown, what runs and which scene follows. The pause states are compared as PauseView snapshots:
// view reads one from the level's probe and expectView checks it against one of three constants.
// Touches, keys and system events are injected into the runtime, and a frame runs after each
// before the result is read. Tests that need a working pause first wait for untilArmed, because a
// suspend at other moments has no effect.
struct PauseView {
    bool live;
    bool shade;
    bool pause, menu, restart;  // each button shown and active
};

// The shade counts only if it exists and its alpha is exactly 0.5; the null check comes first so a
// level without a shade is not dereferenced. A button must be both visible and active, so one that
// is drawn but does not answer reads as false.
PauseView view(const game::LevelProbe& s) {
    auto on = [](const eng::ButtonPtr& b) { return b->isVisible && b->isActive; };
    return {s.playLive, s.overlay.shadeRect() && s.overlay.shadeRect()->alpha == 0.5, on(s.overlay.pauseButton()),
            on(s.overlay.pauseMenuButton()), on(s.overlay.pauseRestartButton())};
}

// Uses EXPECT for each field, so one wrong state reports all its differences at once. The caller's
// SCOPED_TRACE tells which step it was.
void expectView(const game::LevelProbe& s, const PauseView& e) {
    const PauseView v = view(s);
    EXPECT_EQ(v.live, e.live);
    EXPECT_EQ(v.shade, e.shade);
    EXPECT_EQ(v.pause, e.pause);
    EXPECT_EQ(v.menu, e.menu);
    EXPECT_EQ(v.restart, e.restart);
}

// The pause button is on in all three states, since the same button also resumes. The two paused
// states differ only in the restart button, which a suspend leaves off.
constexpr PauseView kLive{true, false, true, false, false};
constexpr PauseView kPausedByPlayer{false, true, true, true, true};
constexpr PauseView kPausedBySuspend{false, true, true, true, false};

}  // namespace

TEST(LevelPause, TheStatesOfAPause) {
    struct Step {
        // "pause", "menu", "suspend", "resume event", "wait", "alert cancel",
        // "alert tap Cancel", "alert escape"
        std::string what;
        PauseView after;
    };
    // The steps of a case build on each other within one level, so each expected view depends on
    // the steps before it.
    struct Case {
        std::string name;
        std::vector<Step> steps;
    } cases[] = {
        {"the player's pause and resume", {{"pause", kPausedByPlayer}, {"pause", kLive}}},
        {"a suspend shows only the menu button", {{"suspend", kPausedBySuspend}, {"pause", kLive}}},
        {"a suspend while paused changes nothing", {{"pause", kPausedByPlayer}, {"suspend", kPausedByPlayer}}},
        {"the application's resume leaves it paused",
         {{"suspend", kPausedBySuspend}, {"resume event", kPausedBySuspend}}},
        {"Cancel in the alert stays paused",
         {{"pause", kPausedByPlayer}, {"menu", kPausedByPlayer}, {"alert cancel", kPausedByPlayer}, {"pause", kLive}}},
        {"pause twice over",
         {{"pause", kPausedByPlayer},
          {"pause", kLive},
          {"suspend", kPausedBySuspend},
          {"pause", kLive},
          {"pause", kPausedByPlayer}}},
        {"the alert takes the touches and answers by its own buttons and keys",
         {{"pause", kPausedByPlayer},
          {"menu", kPausedByPlayer},
          {"pause", kPausedByPlayer},
          {"wait", kPausedByPlayer},
          {"alert tap Cancel", kPausedByPlayer},
          {"menu", kPausedByPlayer},
          {"alert escape", kPausedByPlayer},
          {"pause", kLive}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        expectView(s, kLive);
        for (const Step& st : c.steps) {
            SCOPED_TRACE(st.what);
            // Read before the step acts, because the expected alert state afterwards depends on
            // it.
            const bool alertBefore = d.rt().services().shownAlert();
            if (st.what == "pause") d.press(s.overlay.pauseButton());
            if (st.what == "menu") d.press(s.overlay.pauseMenuButton());
            if (st.what == "suspend" || st.what == "resume event") {
                // A resume event must not restart play: after it the view is still
                // kPausedBySuspend, and only the pause button brings back kLive.
                d.rt().input().injectSystem(st.what == "suspend" ? eng::SystemEventType::ApplicationSuspend
                                                                 : eng::SystemEventType::ApplicationResume);
                d.rt().frame();
            }
            if (st.what == "wait") d.rt().advance(2000);
            // rfind with position 0 tests for a prefix. An alert step with no alert on screen
            // would prove nothing, so the case stops.
            if (st.what.rfind("alert", 0) == 0) { ASSERT_TRUE(alertBefore); }
            // Answers are numbered from 1 in the order of the alert's buttons, Yes then Cancel, so
            // 2 is Cancel.
            if (st.what == "alert cancel") d.rt().headlessServices().answerAlert(2);
            if (st.what == "alert tap Cancel") {
                const auto [x, y] = testing_support::alertButtonCentre(d.rt(), 2);
                d.tap(x, y);
            }
            if (st.what == "alert escape") {
                // Escape has the same effect as Cancel: the alert goes and the pause stays.
                d.rt().input().injectKey(eng::Key::Escape);
                d.rt().frame();
            }
            // The alert shows from the menu button on until it is answered,
            // whatever is pressed under it meanwhile.
            const bool alertAfter = st.what == "menu" || (alertBefore && st.what.rfind("alert", 0) != 0);
            // For example, "pause" pressed under an open alert has alertBefore true and no "alert"
            // prefix, so the alert must still be there and the pause must not have ended.
            EXPECT_EQ(static_cast<bool>(d.rt().services().shownAlert()), alertAfter);
            expectView(s, st.after);
            // Physics has to stop and start together with play, or pieces would go on falling
            // under the shade.
            EXPECT_EQ(d.rt().physics().running(), st.after.live);
            if (st.after.shade) {
                // From the top down: the pause button, the shown buttons, the shade.
                const auto& kids = s.overlayLayer->children();
                // The last child lies on top, so the pause button stays above the shade and can be
                // pressed to resume.
                EXPECT_EQ(kids.back(), s.overlay.pauseButton());
                EXPECT_LT(std::find(kids.begin(), kids.end(), s.overlay.shadeRect()),
                          std::find(kids.begin(), kids.end(), s.overlay.pauseMenuButton()));
                // The score label lies under the shade and is darkened with the rest.
                EXPECT_LT(std::find(kids.begin(), kids.end(), s.overlay.scoreLabel()),
                          std::find(kids.begin(), kids.end(), s.overlay.shadeRect()));
            }
        }
        // None of these cases answers Yes, so the level must still be the current scene.
        EXPECT_EQ(d.rt().scenes().currentName(), "level1");
    }
}

TEST(LevelPause, NothingMovesOrAnswersWhilePaused) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    // Counted first because reaching this point may already have played the sound; the pause
    // button must add exactly one.
    const size_t taps = d.plays("tapsound.wav");
    d.press(s.overlay.pauseButton());
    EXPECT_EQ(d.plays("tapsound.wav"), taps + 1);
    // The positions are taken after the pause began, so they must hold exactly through all the
    // input and the 2000 ms below.
    const double ghostY = s.shot.ghost()->y, cloudX = s.world.cloudStrip(1)->x;
    std::vector<double> ys;
    for (auto& p : d.pieces()) ys.push_back(p->y);
    // An aim, a swipe and a tap all find play stopped.
    d.rt().input().injectTouch(eng::TouchPhase::Began, 150, 200);
    d.rt().frame();
    d.rt().input().injectTouch(eng::TouchPhase::Moved, 60, 280);
    d.rt().frame();
    d.rt().input().injectTouch(eng::TouchPhase::Ended, 60, 280);
    d.rt().frame();
    // A sideways drag of 200, which would otherwise count as a swipe; the world layer has to stay
    // at x 0.
    testing_support::touchDrag(d.rt(), 400, 100, 200, 100);
    d.rt().advance(2000);
    EXPECT_FALSE(s.shot.aiming());
    EXPECT_FALSE(s.shot.aimRing()->isVisible);
    EXPECT_EQ(d.plays("blastoff.wav"), 0u);
    EXPECT_DOUBLE_EQ(s.worldLayer->x, 0);
    EXPECT_DOUBLE_EQ(s.shot.ghost()->y, ghostY);  // the hover stopped where it was
    EXPECT_DOUBLE_EQ(s.world.cloudStrip(1)->x, cloudX);
    EXPECT_EQ(d.consoleCount("Swiped"), 0u);
    std::vector<double> ysAfter;
    for (auto& p : d.pieces()) ysAfter.push_back(p->y);
    // Compared without tolerance, since a piece that is not simulated must not shift at all.
    EXPECT_EQ(ysAfter, ys);
    // Hops and frame sequences go on meanwhile.
    EXPECT_FALSE(s.overlay.hopTimer(1)->finished);

    // The resume: play and physics go on, the hover starts again towards 190.
    d.press(s.overlay.pauseButton());
    EXPECT_TRUE(s.playLive);
    EXPECT_TRUE(d.rt().physics().running());
    // The tween is dereferenced next, so its absence stops the test.
    ASSERT_TRUE(s.shot.hoverTween());
    EXPECT_DOUBLE_EQ(*s.shot.hoverTween()->p.y, 190);
    EXPECT_DOUBLE_EQ(s.shot.hoverTween()->p.time, 375);
    // 400 ms outlast the 375 ms of the first leg, so the ghost is near 190 and the tween back to
    // 200 has already taken over.
    d.rt().advance(400);
    EXPECT_NEAR(s.shot.ghost()->y, 190, 1);
    EXPECT_DOUBLE_EQ(*s.shot.hoverTween()->p.y, 200);
    d.tap(150, 200);  // aiming works again
    // One tap both aims and releases. The count was 0 during the pause, so exactly 1 also shows
    // that none of the earlier touches was saved up and fired later.
    EXPECT_TRUE(d.plays("blastoff.wav") == 1u);
}

TEST(LevelPause, ASuspendOutsideTheWaitDoesNothing) {
    struct Case {
        std::string name;
        // Brings a newly entered level to the moment at which the suspend arrives.
        std::function<void(LevelDriver&)> reach;
    } cases[] = {
        {"before the first ghost", [](LevelDriver& d) { d.rt().advance(1000); }},
        {"while the ghost flies",
         [](LevelDriver& d) {
             d.untilArmed();
             d.fling(30, 315);
         }},
        {"while a new ghost rises",
         [](LevelDriver& d) {
             d.untilArmed();
             d.fling(30, 315);
             // y grows downwards, so below 300 means the new ghost has come into view on its way
             // up and is not yet armed.
             d.until([&] { return d.s().shot.ghost()->isVisible && d.s().shot.ghost()->y < 300; }, 5000);
         }},
        {"after the level ended", [](LevelDriver& d) { d.lose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        c.reach(d);
        // Whether play is live depends on the moment reached, so the suspend is checked against
        // the value before it and not against a fixed one.
        const bool live = s.playLive;
        d.rt().input().injectSystem(eng::SystemEventType::ApplicationSuspend);
        d.rt().frame();
        EXPECT_FALSE(s.overlay.shadeRect());
        EXPECT_FALSE(s.overlay.pauseMenuButton()->isVisible);
        EXPECT_EQ(s.playLive, live);
    }
}

TEST(LevelPause, TheAlertsYesAndTheRestartButtonLeave) {
    // Three routes to the same answer, which must all end in the same scene change.
    const struct Way {
        const char* name;
        std::function<void(LevelDriver&)> yes;
    } ways[] = {
        {"a tap on Yes",
         [](LevelDriver& d) {
             const auto [x, y] = testing_support::alertButtonCentre(d.rt(), 1);
             d.tap(x, y);
         }},
        {"Enter",
         [](LevelDriver& d) {
             d.rt().input().injectKey(eng::Key::Enter);
             d.rt().frame();
         }},
        {"the tests' answer", [](LevelDriver& d) { d.rt().headlessServices().answerAlert(1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.press(s.overlay.pauseButton());
        d.press(s.overlay.pauseMenuButton());
        // Checked for null before its title, text and buttons are read.
        const eng::AlertRequest* alert = d.rt().services().shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Are You Sure?");
        EXPECT_EQ(alert->text, "Your current game will end.");
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Yes", "Cancel"}));
        way.yes(d);
        // The leave is looked for only after another frame, which also serves the direct answer
        // that runs none itself.
        d.rt().frame();
        EXPECT_EQ(testing_support::sceneHistory().back().name, "loadmainmenu");
        EXPECT_EQ(testing_support::sceneHistory().back().effect, eng::SceneEffect::none);
        // The level is gone by now, so nothing after the answer reads the probe s.
        EXPECT_EQ(d.scene(), nullptr);
    }
    // The target scene carries the level's own number, as in "loadlevel9" for 9; two-digit 15 is
    // covered too.
    for (int n : {1, 9, 15}) {
        SCOPED_TRACE("level " + std::to_string(n));
        LevelDriver d;
        const game::LevelProbe& s = d.enter(n);
        ASSERT_TRUE(d.untilArmed());
        d.press(s.overlay.pauseButton());
        d.press(s.overlay.pauseRestartButton());
        EXPECT_EQ(testing_support::sceneHistory().back().name, "loadlevel" + std::to_string(n));
    }
}

TEST(LevelPause, AnAnswerAfterTheLevelWasLeftDoesNothing) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    d.press(s.overlay.pauseButton());
    d.press(s.overlay.pauseMenuButton());
    ASSERT_TRUE(d.rt().services().shownAlert());
    // Leaves the level with its alert still open, which must close the alert as well.
    d.toBlank();
    EXPECT_FALSE(d.rt().services().shownAlert()) << "the alert outlived the level";
    // Counted after the move to the blank scene, which is a change of its own. The late Yes would
    // otherwise add a change to the main menu.
    const size_t changes = testing_support::sceneHistory().size();
    d.rt().headlessServices().answerAlert(1);
    d.rt().frame();
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);
}

TEST(LevelPause, LeavingWhilePausedStartsTheNextVisitUnpaused) {
    LevelDriver d;
    {
        // The inner scope ends this probe reference before the level is left, so the second visit
        // cannot read the first one's state by mistake.
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.press(s.overlay.pauseButton());
        ASSERT_TRUE(s.overlay.shadeRect());
    }
    d.toBlank();
    // Searched by name on the stage, because the first visit's probe is out of use here.
    EXPECT_FALSE(testing_support::findNamed(d.rt(), "shadeRect"));
    const game::LevelProbe& s = d.enter(1);
    EXPECT_FALSE(s.overlay.shadeRect());
    // The pause had stopped physics, so entering again must find it running and not inherit the
    // stop.
    EXPECT_TRUE(d.rt().physics().running());
    ASSERT_TRUE(d.untilArmed());
    // Pausing again shows that the second visit builds a shade of its own, at the full 0.5.
    d.press(s.overlay.pauseButton());
    ASSERT_TRUE(s.overlay.shadeRect());
    EXPECT_DOUBLE_EQ(s.overlay.shadeRect()->alpha, 0.5);
}

TEST(LevelPause, ExitQuitsOnADeviceOnly) {
    // The same event is sent with onDevice off and on, and the quit request must follow that flag
    // exactly.
    for (bool device : {false, true}) {
        SCOPED_TRACE(device ? "device" : "desktop");
        LevelDriver d(HeadlessOptions{.onDevice = device});
        d.enter(1);
        d.rt().input().injectSystem(eng::SystemEventType::ApplicationExit);
        d.rt().frame();
        EXPECT_EQ(d.rt().quitRequested(), device);
    }
}
