// The opening and closing cutscenes: their steps on the virtual clock and
// their ways out, each taken once.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "support/RuntimeHelpers.h"
#include "support/TouchNames.h"

using namespace menu_tests;

namespace {

// The time in milliseconds at which frame n falls. The 1000.0 keeps the division in floating
// point, so a frame time that is no whole number of milliseconds isn't cut short.
constexpr double F(int n) { return n * 1000.0 / eng::kFramesPerSecond; }

// The object's place among the stage's direct children, where a higher index is drawn later and so
// lies on top. An object that isn't among them gives the number of children, one past the last
// valid index.
size_t stageIndex(eng::Runtime& rt, const eng::ObjPtr& o) {
    const auto& kids = rt.stage()->children();
    return static_cast<size_t>(std::find(kids.begin(), kids.end(), o) - kids.begin());
}

// What one picture should look like just after the scene is built. x and y are its centre:
// ani1.png, 596 wide at x 250, spans -48 to 548 and so overhangs the 480 wide screen on both
// sides.
struct Pic {
    const char* file;
    double w, h, x, y, alpha;
};

// Checks the pictures against a list given from bottom to top. Each index has only to be greater
// than the last, so other objects may lie between them. ASSERT_TRUE returns from this function
// alone, before a missing picture is dereferenced, and leaves the rest of the list unchecked.
void expectStacked(Screen& s, const std::vector<Pic>& pics) {
    eng::Runtime& rt = s.rt();
    const size_t view = stageIndex(rt, s.h.game().root);
    size_t last = view;
    for (const Pic& p : pics) {
        SCOPED_TRACE(p.file);
        auto img = stagePicture(rt, p.file);
        ASSERT_TRUE(img);
        EXPECT_GT(stageIndex(rt, img), last);  // above the view and above the one before
        last = stageIndex(rt, img);
        EXPECT_EQ(img->width, p.w);
        EXPECT_EQ(img->height, p.h);
        EXPECT_NEAR(img->x, p.x, 1e-9);
        EXPECT_NEAR(img->y, p.y, 1e-9);
        EXPECT_EQ(img->alpha, p.alpha);
    }
    // The pictures are children of the stage itself, not of this group, so taking the group away
    // would not take them along. That is why the tests below look at the pictures themselves once
    // a cutscene is left.
    EXPECT_EQ(sceneGroup(rt)->numChildren(), 0u);  // the scene's own group stays empty
}

// The skip hint's pulse, shared by both cutscenes.
struct Pulse {
    double t, alpha;
};
// Straight ramps between turning points: 0 to 0.01 in the first second, up to 1 in the next, then
// down to 0.01 and up again, a second each way. At 1500 the hint is halfway from 0.01 to 1, which
// is 0.505.
const Pulse kPulse[] = {{0, 0}, {500, 0.005}, {1000, 0.01}, {1500, 0.505}, {2000, 1}, {3000, 0.01}, {4000, 1}};

}  // namespace

// ani2.png waits unseen at x 210, the place where ani1.png's pan ends, so the two line up when the
// second fades in over the first. It lies above the shade as well.
TEST(OpeningCutscene, BuildsItsPicturesAboveTheView) {
    Screen s;
    s.enter("startAni");
    expectStacked(s, {{"ani1.png", 596, 335, 250, 160, 1},
                      {"graShade.png", 480, 320, 470.4, 160, 1},
                      {"ani2.png", 596, 335, 210, 160, 0},
                      {"skipBtn.png", 182, 34, 364.8, 272, 0}});
    auto shade = stagePicture(s.rt(), "graShade.png");
    EXPECT_EQ(shade->tint.r + shade->tint.g + shade->tint.b, 0);  // tinted black
    EXPECT_EQ(playsOf(s.rt(), "startSound.mp3"), 1);
}

TEST(OpeningCutscene, Timeline) {
    struct Row {
        double t;
        double firstX, shadeX, secondAlpha;
    } rows[] = {
        {0, 250, 470.4, 0},    {1500, 250, 470.4, 0},   {2400, 226, 620.4, 0}, {3000, 210, 720.4, 0},
        {4000, 210, 720.4, 0}, {4600, 210, 720.4, 0.5}, {5200, 210, 720.4, 1}, {F(209), 210, 720.4, 1},
    };
    Screen s;
    s.enter("startAni");
    auto& rt = s.rt();
    auto first = stagePicture(rt, "ani1.png");
    auto shade = stagePicture(rt, "graShade.png");
    auto second = stagePicture(rt, "ani2.png");
    // One screen plays through all the rows, so they have to stay in order of time.
    for (const Row& r : rows) {
        s.at(r.t);
        SCOPED_TRACE("t = " + std::to_string(r.t));
        EXPECT_NEAR(first->x, r.firstX, 1e-9);
        EXPECT_NEAR(shade->x, r.shadeX, 1e-9);
        EXPECT_NEAR(second->alpha, r.secondAlpha, 1e-9);
        EXPECT_EQ(rt.scenes().currentName(), "startAni");
    }
    // The timer's way out: by now the scene has asked for loadlevel1, though at F(209) it was
    // still in place. The further 5000 ms let loadlevel1 hand over to level1 and would show a
    // second request.
    s.at(7000);
    EXPECT_EQ(lastChange(rt).name, "loadlevel1");
    EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::none);
    EXPECT_FALSE(stagePicture(rt, "ani1.png"));
    rt.advance(5000);
    EXPECT_EQ(timesEntered(rt, "loadlevel1"), 1);
    EXPECT_EQ(rt.scenes().currentName(), "level1");
}

TEST(Cutscenes, BothSkipHintsPulse) {
    for (const char* scene : {"startAni", "stage1EndAni"}) {
        SCOPED_TRACE(scene);
        Screen s;
        s.enter(scene);
        auto hint = stagePicture(s.rt(), "skipBtn.png");
        for (auto p : kPulse) {
            s.at(p.t);
            EXPECT_NEAR(hint->alpha, p.alpha, 1e-9) << "t = " << p.t;
        }
    }
}

// Each case sends a single phase with no touch before it, so a lone Moved, Ended or Cancelled has
// to count as a first touch too.
TEST(OpeningCutscene, FirstTouchOfAnyPhaseLeavesOnce) {
    struct Case {
        double t;
        eng::TouchPhase phase;
    } cases[] = {{100, eng::TouchPhase::Began},
                 {2000, eng::TouchPhase::Moved},
                 {F(209), eng::TouchPhase::Ended},
                 {4000, eng::TouchPhase::Cancelled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testing_support::phaseName(c.phase)) + " at " + std::to_string(c.t));
        Screen s;
        s.enter("startAni");
        auto& rt = s.rt();
        // Fetched before the touch, because a removed picture can't be looked up on the stage any
        // more. The pointers held here keep both readable after they are removed.
        auto second = stagePicture(rt, "ani2.png");
        auto first = stagePicture(rt, "ani1.png");
        // The -1 is a filler: firstX is compared only for touches before 1500, when the pan has
        // not begun and x must still be 250.
        const double secondAlpha0 = 0, firstX = c.t < 1500 ? 250 : -1;
        s.at(c.t);
        rt.input().injectTouch(c.phase, 240, 160);
        rt.frame();
        EXPECT_EQ(lastChange(rt).name, "loadlevel1");
        EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::none);
        EXPECT_TRUE(second->removed());
        // The rest of that touch, and later ones, ask for nothing.
        rt.input().injectTouch(eng::TouchPhase::Moved, 250, 170);
        rt.frame();
        rt.input().injectTouch(eng::TouchPhase::Ended, 250, 170);
        rt.frame();
        testing_support::touchTap(rt, 100, 100);
        // Runs well past 7000, when the cutscene's own timer would have fired. Were it still live,
        // loadlevel1 would be entered a second time.
        rt.advance(10000);
        EXPECT_EQ(timesEntered(rt, "loadlevel1"), 1);
        EXPECT_EQ(timesEntered(rt, "level1"), 1);
        // Left before the steps: they never act on the removed pictures.
        if (c.t < 1500) { EXPECT_EQ(first->x, firstX); }
        if (c.t < 4000) { EXPECT_EQ(second->alpha, secondAlpha0); }
    }
}

TEST(OpeningCutscene, TouchAfterTheTimerChangesNothing) {
    Screen s;
    s.enter("startAni");
    auto& rt = s.rt();
    s.at(7000);
    ASSERT_EQ(lastChange(rt).name, "loadlevel1");
    testing_support::touchTap(rt, 240, 160);
    rt.advance(3000);
    EXPECT_EQ(timesEntered(rt, "loadlevel1"), 1);
}

// The later full-screen pictures all start see-through, stacked in the order of the story, so each
// needs only to fade in over the one below. The dragon lies above them all and is there from the
// start.
TEST(ClosingCutscene, BuildsItsPicturesAboveTheView) {
    Screen s;
    s.enter("stage1EndAni");
    expectStacked(s, {{"ani3.png", 480, 320, 240, 160, 1},
                      {"ani4.png", 480, 320, 240, 160, 0},
                      {"ani5.png", 480, 320, 240, 160, 0},
                      {"ani6.png", 480, 320, 240, 160, 0},
                      {"morvane.png", 480, 320, 240, 160, 0},
                      {"ani_dragon.png", 170, 97, 370, 60, 1},
                      {"skipBtn.png", 182, 34, 364.8, 272, 0}});
    EXPECT_EQ(playsOf(s.rt(), "endSound.mp3"), 1);
}

// The fades differ in length: ani4 and ani5 take 1000 ms, the dragon 1500, ani6 1400. At 4700 the
// dragon is 700 ms into its fade from 4000, hence 1 - 0.7 / 1.5; at 8300 morvane is 300 of 500 ms
// in, hence 0.6. A picture that has faded in stays at 1 beneath the next.
TEST(ClosingCutscene, Timeline) {
    // Each step is started by a timer of the one before: 1000, 1000, 1000,
    // 1000, 2000, 2000 ms apart; the last fade takes the default 500 ms.
    struct Row {
        double t;
        double ani4, ani5, dragon, ani6, morvane;
    } rows[] = {
        {0, 0, 0, 1, 0, 0},
        {2000, 0, 0, 1, 0, 0},
        {2500, 0.5, 0, 1, 0, 0},
        {3000, 1, 0, 1, 0, 0},
        {3500, 1, 0.5, 1, 0, 0},
        {4000, 1, 1, 1, 0, 0},
        {4700, 1, 1, 1 - 0.7 / 1.5, 0, 0},
        {5500, 1, 1, 0, 0, 0},
        {6000, 1, 1, 0, 0, 0},
        {6700, 1, 1, 0, 0.5, 0},
        {7400, 1, 1, 0, 1, 0},
        {8000, 1, 1, 0, 1, 0},
        {8300, 1, 1, 0, 1, 0.6},
        {8500, 1, 1, 0, 1, 1},
        {F(314), 1, 1, 0, 1, 1},
    };
    Screen s;
    s.enter("stage1EndAni");
    auto& rt = s.rt();
    auto first = stagePicture(rt, "ani3.png");
    auto ani4 = stagePicture(rt, "ani4.png"), ani5 = stagePicture(rt, "ani5.png");
    auto ani6 = stagePicture(rt, "ani6.png"), morvane = stagePicture(rt, "morvane.png");
    auto dragon = stagePicture(rt, "ani_dragon.png");
    for (const Row& r : rows) {
        s.at(r.t);
        SCOPED_TRACE("t = " + std::to_string(r.t));
        EXPECT_NEAR(ani4->alpha, r.ani4, 1e-9);
        EXPECT_NEAR(ani5->alpha, r.ani5, 1e-9);
        EXPECT_NEAR(dragon->alpha, r.dragon, 1e-9);
        EXPECT_NEAR(ani6->alpha, r.ani6, 1e-9);
        EXPECT_NEAR(morvane->alpha, r.morvane, 1e-9);
        // Unlike the opening's first picture, this one never pans.
        EXPECT_EQ(first->x, 240);
        EXPECT_EQ(rt.scenes().currentName(), "stage1EndAni");
    }
    s.at(10500);
    EXPECT_EQ(lastChange(rt).name, "loadmainmenu");
    EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::fade);
    // The entry is counted as soon as the change begins, while its fade still runs; the 3000 ms
    // after it must not add another.
    EXPECT_EQ(timesEntered(rt, "loadmainmenu"), 2);  // start-up's and this one
    rt.advance(3000);
    EXPECT_EQ(timesEntered(rt, "loadmainmenu"), 2);
    EXPECT_EQ(rt.scenes().currentName(), "mainmenu");
}

// The dragon moves evenly between y 60 and 70, 700 ms each way, so even multiples of 700 find it
// at 60 and odd ones at 70. The row at 4900 falls within its fade, and the one at 6300 after it:
// the bobbing goes on when the dragon can no longer be seen.
TEST(ClosingCutscene, DragonBobsWhileItFades) {
    Screen s;
    s.enter("stage1EndAni");
    auto dragon = stagePicture(s.rt(), "ani_dragon.png");
    struct {
        double t, y;
    } rows[] = {{0, 60},   {300, 60 + 10 * 3.0 / 7}, {700, 70}, {1400, 60}, {2100, 70}, {4200, 60}, {4900, 70},
                {6300, 70}};
    for (auto r : rows) {
        s.at(r.t);
        EXPECT_NEAR(dragon->y, r.y, 1e-9) << "t = " << r.t;
        EXPECT_EQ(dragon->x, 370);
    }
}

// A touch cuts straight to the menu, where the timer's way out fades. The 12000 ms at the end
// carry even the earliest case past 10500, so a timer left running would show as a third entry.
TEST(ClosingCutscene, FirstTouchLeavesAtOnceWithoutATransition) {
    struct Case {
        double t;
        eng::TouchPhase phase;
    } cases[] = {{500, eng::TouchPhase::Began},
                 {1900, eng::TouchPhase::Ended},
                 {9000, eng::TouchPhase::Began},
                 {F(314), eng::TouchPhase::Moved}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testing_support::phaseName(c.phase)) + " at " + std::to_string(c.t));
        Screen s;
        s.enter("stage1EndAni");
        auto& rt = s.rt();
        auto ani4 = stagePicture(rt, "ani4.png");
        auto morvane = stagePicture(rt, "morvane.png");
        s.at(c.t);
        rt.input().injectTouch(c.phase, 240, 160);
        rt.frame();
        EXPECT_EQ(lastChange(rt).name, "loadmainmenu");
        EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::none);
        EXPECT_TRUE(morvane->removed());
        rt.input().injectTouch(eng::TouchPhase::Moved, 200, 100);
        rt.frame();
        rt.input().injectTouch(eng::TouchPhase::Ended, 200, 100);
        rt.frame();
        rt.advance(12000);
        EXPECT_EQ(timesEntered(rt, "loadmainmenu"), 2);
        EXPECT_EQ(rt.scenes().currentName(), "mainmenu");
        // Left before 2000 ms: no fade of the chain ever started.
        if (c.t < 2000) { EXPECT_EQ(ani4->alpha, 0); }
        // morvane starts to fade in at 8000, so the touches at 500 and 1900 must leave it at 0.
        EXPECT_EQ(morvane->alpha, c.t < 8000 ? 0 : morvane->alpha);
    }
}

TEST(ClosingCutscene, TouchDuringTheFadeAfterTheTimerChangesNothing) {
    Screen s;
    s.enter("stage1EndAni");
    auto& rt = s.rt();
    s.at(10500);
    ASSERT_TRUE(rt.scenes().changing());
    testing_support::touchTap(rt, 240, 160);
    rt.advance(3000);
    EXPECT_EQ(timesEntered(rt, "loadmainmenu"), 2);
    // The first entry is start-up's own change and is passed over by its address. That needs c to
    // be a reference into the history: a copy would never match, and start-up's change would be
    // held to the fade as well.
    for (auto& c : testing_support::sceneHistory())
        if (c.name == "loadmainmenu" && &c != &testing_support::sceneHistory().front()) {
            EXPECT_EQ(c.effect, eng::SceneEffect::fade);
        }
}

// The blank scene gives the number of sounds without a cutscene, to compare with. The tap at 300
// comes before any step of either timeline, so it alone ends the scene, and the count must be back
// where it was after the next frame.
TEST(Cutscenes, SoundEndsWithTheCutscene) {
    for (const char* scene : {"startAni", "stage1EndAni"}) {
        SCOPED_TRACE(scene);
        Screen s;
        s.start();
        s.go("blank");
        const size_t sounds = testing_support::counts(s.rt()).sounds;
        s.go(scene);
        EXPECT_EQ(testing_support::counts(s.rt()).sounds, sounds + 1);
        s.at(300);
        testing_support::touchTap(s.rt(), 240, 160);
        s.rt().frame();
        EXPECT_EQ(testing_support::counts(s.rt()).sounds, sounds);
    }
}
