// The main menu: the ghost's bob, the buttons' slide-in, the level-selection
// panel, and which control acts when.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "Settings.h"
#include "app/Game.h"
#include "support/RuntimeHelpers.h"

using namespace menu_tests;

namespace {

// The time of the n-th frame after the screen was built.
constexpr double F(int n) { return n * 1000.0 / eng::kFramesPerSecond; }

// Holds one expected or measured point, in doubles, because most of the moments checked fall
// between whole pixels and are compared to within 1e-6.
struct Bottom {
    double x, y;
};

// A menu button is placed by the centre of its bottom edge.
Bottom bottomOf(const eng::ButtonPtr& b) { return {b->x, b->y + b->buttonHeight / 2}; }

}  // namespace

// Walks the clock through the whole chain once and compares all three buttons at each moment, so a
// row also proves that the buttons not named by the current step stay still. Play moves from 0 to
// 600 ms, OpenFeint from 500 to 1100 and the character button from 1000 to 1600, each overlapping
// the next by the 100 ms settle.
TEST(MainMenu, ButtonsSlideInOneAfterAnother) {
    // Bottom-centre of Play, OpenFeint and the character button at moments of
    // the chain: a 500 ms in-out exponential rise to 310 (x unchanged), then a
    // 100 ms linear settle to the end point; each rise starts when the one
    // before reaches 310.
    const double firstFrame = eng::ease(eng::Easing::inOutExpo, 1.0 / 15);  // one frame into a rise
    // The rows must stay in time order, since one screen is played through all of them. Worked
    // example: at 200 ms Play is 0.4 into its rise from 440 to 310, so it stands at 440 - 130 *
    // 0.125 = 423.75. At 600 ms OpenFeint is 0.2 into its own rise, where the curve gives 0.5 /
    // 64. The row at 4000 ms shows that nothing moves once the chain has ended.
    struct Row {
        double t;
        Bottom play, openfeint, character;
    } rows[] = {
        {0, {365, 440}, {281, 410}, {133, 440}},
        {200, {365, 423.75}, {281, 410}, {133, 440}},  // in-out exponential: 0.125 of the way at 0.4
        {300, {365, 326.25}, {281, 410}, {133, 440}},  // and 0.875 at 0.6
        {500, {365, 310}, {281, 410}, {133, 440}},
        {F(16), {365 + 13.0 / 3, 310 + 5.0 / 3}, {281, 410 - 100 * firstFrame}, {133, 440}},  // a third of the settle
        {600, {378, 315}, {281, 410 - 100 * 0.5 / 64}, {133, 440}},
        {700, {378, 315}, {281, 397.5}, {133, 440}},
        {1000, {378, 315}, {281, 310}, {133, 440}},
        {F(31), {378, 315}, {281 - 13.0 / 3, 310 + 5.0 / 3}, {133, 440 - 130 * firstFrame}},
        {1100, {378, 315}, {268, 315}, {133, 440 - 130 * 0.5 / 64}},
        {1200, {378, 315}, {268, 315}, {133, 423.75}},
        {1500, {378, 315}, {268, 315}, {133, 310}},
        {F(46), {378, 315}, {268, 315}, {133, 310 + 5.0 / 3}},
        {1600, {378, 315}, {268, 315}, {133, 315}},
        {4000, {378, 315}, {268, 315}, {133, 315}},
    };
    Screen s;
    s.enter("mainmenu");
    auto play = button(s.rt(), "PlayButton");
    auto openfeint = button(s.rt(), "OpenfeintButton");
    auto character = button(s.rt(), "SelectCharacterButton");
    ASSERT_TRUE(play && openfeint && character);
    EXPECT_EQ(play->buttonWidth, 146);
    EXPECT_EQ(openfeint->buttonWidth, 118);
    EXPECT_EQ(character->buttonWidth, 135);
    EXPECT_EQ(character->defaultImage->file, "Select Screen/SelectCharacter_bt.png");
    EXPECT_EQ(character->overImage->file, "Select Screen/SelectCharacter_Push_bt.png");
    for (const Row& r : rows) {
        s.at(r.t);
        SCOPED_TRACE("t = " + std::to_string(r.t));
        for (auto [b, want] : {std::pair{play, r.play}, {openfeint, r.openfeint}, {character, r.character}}) {
            SCOPED_TRACE(b->id);
            EXPECT_NEAR(bottomOf(b).x, want.x, 1e-6);
            EXPECT_NEAR(bottomOf(b).y, want.y, 1e-6);
        }
    }
}

// The ghost starts at 188, takes 400 ms to rise 5 to 183, then swings the full 10 between 183 and
// 193 in legs of 400 ms. At 600 ms it is halfway down a leg, back at 188. The row at 8000 ms is
// nine full 800 ms swings after the one at 800 ms, so it must show 193 again; a bob that drifted
// or stopped would miss it.
TEST(MainMenu, GhostBobsAroundItsRestingPlace) {
    Screen s;
    s.enter("mainmenu");
    EXPECT_EQ(s.globals().menuSkin, "menughost.png");
    auto ghost = imageIn(sceneGroup(s.rt()), "menughost.png");
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->width, 50);
    EXPECT_EQ(ghost->height, 62);
    struct {
        double t, y;
    } rows[] = {{0, 188}, {200, 185.5}, {400, 183}, {600, 188}, {800, 193}, {1200, 183}, {1600, 193}, {8000, 193}};
    for (auto r : rows) {
        s.at(r.t);
        EXPECT_NEAR(ghost->y, r.y, 1e-6) << "t = " << r.t;
        EXPECT_EQ(ghost->x, 240);
    }
}

// The counterpart of the default-skin check: the chosen name decides the picture, while the size
// stays 50 by 62.
TEST(MainMenu, GhostShowsTheChosenSkin) {
    Screen s;
    s.start();
    // The name is set between start and go, so that it is already in place when the menu is built
    // and picks its picture.
    s.globals().menuSkin = "Character/menughost_2.png";
    s.go("mainmenu");
    EXPECT_FALSE(imageIn(sceneGroup(s.rt()), "menughost.png"));
    auto ghost = imageIn(sceneGroup(s.rt()), "Character/menughost_2.png");
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->width, 50);
    EXPECT_EQ(ghost->height, 62);
    // Building the menu must keep a choice already made and not put the default name back.
    EXPECT_EQ(s.globals().menuSkin, "Character/menughost_2.png");
}

TEST(MainMenu, PanelOpensOverTheMenuAndCloses) {
    Screen s;
    s.enter("mainmenu");
    // The last button settles at 1600 ms, so by now the controls stand at their end points.
    s.at(1700);
    tapOn(s.rt(), button(s.rt(), "PlayButton"));
    // Remembers how far the screen's clock had run when the panel opened; it is added to t0 below,
    // so that the row times count from the opening and not from the menu's start.
    const double opened = s.since();
    auto g = sceneGroup(s.rt());
    auto picture = imageIn(g, "levelselection.png");
    auto level1 = button(s.rt(), "Level1Button");
    auto level2 = button(s.rt(), "Level2Button");
    auto close = button(s.rt(), "CloseButton");
    ASSERT_TRUE(picture && level1 && level2 && close);
    // The shade is found by its kind, so this relies on it being the only rectangle in the scene's
    // group.
    auto shade = findAllIn(g, [](const eng::DisplayObject& o) { return o.kind == eng::Kind::Rect; });
    ASSERT_EQ(shade.size(), 1u);
    EXPECT_EQ(shade[0]->width, 480);
    EXPECT_EQ(shade[0]->height, 320);

    EXPECT_EQ(level1->defaultImage->file, "level1btn.png");
    EXPECT_EQ(level2->defaultImage->file, "comingSoonbtn.png");
    EXPECT_EQ(level2->overImage->file, "comingSoonbtn-over.png");
    EXPECT_EQ(contentPos(picture), std::pair(240.0, 160.0));
    EXPECT_EQ(contentPos(level1), std::pair(174.0, 175.0));
    EXPECT_EQ(contentPos(level2), std::pair(308.0, 175.0));
    EXPECT_EQ(contentPos(close), std::pair(85.0, 110.0));

    // The shade fades to 0.85 over 100 ms, so two frames (66.7 ms) give two thirds of that. The
    // picture and the level buttons are still hidden at five frames (166.7 ms) and shown at 200
    // ms; Close is still hidden then and shown by seven frames (233.3 ms).
    struct {
        double after;
        double shadeAlpha;
        bool panelShown, closeShown;
    } rows[] = {{0, 0, false, false},       {F(2), 0.85 * 2 / 3, false, false}, {100, 0.85, false, false},
                {F(5), 0.85, false, false}, {200, 0.85, true, false},           {F(7), 0.85, true, true}};
    s.t0 += opened;
    // the release came in the second frame of the tap; the timeline starts there
    for (auto r : rows) {
        // The first row reads the state just as the tap left it, without moving the clock.
        if (r.after > 0) s.at(r.after);
        SCOPED_TRACE("after " + std::to_string(r.after));
        EXPECT_NEAR(shade[0]->alpha, r.shadeAlpha, 1e-6);
        EXPECT_EQ(picture->isVisible, r.panelShown);
        EXPECT_EQ(level1->isVisible, r.panelShown);
        EXPECT_EQ(level2->isVisible, r.panelShown);
        EXPECT_EQ(close->isVisible, r.closeShown);
    }

    tapOn(s.rt(), close);
    for (const eng::ObjPtr& o :
         {eng::ObjPtr(picture), eng::ObjPtr(level1), eng::ObjPtr(level2), eng::ObjPtr(close), shade[0]})
        EXPECT_TRUE(o->removed());
    // A fresh panel at the next opening, its buttons active again.
    tapOn(s.rt(), button(s.rt(), "PlayButton"));
    auto again = button(s.rt(), "Level1Button");
    ASSERT_TRUE(again);
    EXPECT_NE(again, level1);
    EXPECT_TRUE(again->isActive);
    // The new panel runs its timeline from the start again, so its button exists and is active but
    // is not shown yet.
    EXPECT_FALSE(again->isVisible);
}

// Touches go to the fixed screen points of the buttons, because what matters is whether a hidden
// button is hit there. The same point that does nothing at first must work once the panel is
// shown.
TEST(MainMenu, PanelButtonsTakeNoTouchUntilShown) {
    Screen s;
    s.enter("mainmenu");
    s.at(1700);
    tapOn(s.rt(), button(s.rt(), "PlayButton"));
    const size_t changes = testing_support::sceneHistory().size();
    testing_support::touchTap(s.rt(), 174, 175);  // Level1Button, still hidden
    testing_support::touchTap(s.rt(), 85, 110);   // Close, still hidden
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);
    // The picture is still there, so the touch on the hidden Close did not take the panel down.
    EXPECT_TRUE(imageIn(sceneGroup(s.rt()), "levelselection.png"));
    // 300 ms is past the 233.3 ms by which the panel's last control is shown.
    s.rt().advance(300);
    testing_support::touchTap(s.rt(), 174, 175);
    s.rt().frame();
    EXPECT_EQ(lastChange(s.rt()).name, "stage1Select");
    EXPECT_EQ(lastChange(s.rt()).effect, eng::SceneEffect::flip);
}

TEST(MainMenu, MenuButtonsRestWhileThePanelIsOpen) {
    Screen s;
    s.enter("mainmenu");
    s.at(1700);
    auto& rt = s.rt();
    tapOn(rt, button(rt, "PlayButton"));
    rt.advance(300);
    rt.services().clearConsole();
    const size_t changes = testing_support::sceneHistory().size();
    // The tap that opened the panel has already sounded, so the checks below compare with this
    // count and not with zero.
    const int taps = playsOf(rt, "tapsound.wav");
    // Points of the three menu buttons that the panel's buttons do not cover.
    testing_support::touchTap(rt, 133, 300);  // character
    testing_support::touchTap(rt, 268, 300);  // OpenFeint
    // With their bottom centres at 378 and 268, Play spans 305 to 451 and OpenFeint 209 to 327.
    // They overlap, so x = 400 is chosen to lie on Play alone.
    testing_support::touchTap(rt, 400, 300);  // Play
    rt.frame();
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);
    EXPECT_FALSE(testing_support::consoleHas(rt, "OpenFeint Button Pressed."));
    EXPECT_EQ(playsOf(rt, "tapsound.wav"), taps);
    // A second Level1Button would mean that Play had built another panel on top of the open one.
    EXPECT_EQ(findAllIn(sceneGroup(rt), [](const eng::DisplayObject& o) { return o.name == "Level1Button"; }).size(),
              1u);

    // The second level button only plays the tap sound, at every release.
    tapOn(rt, button(rt, "Level2Button"));
    tapOn(rt, button(rt, "Level2Button"));
    EXPECT_EQ(playsOf(rt, "tapsound.wav"), taps + 2);
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);

    // Closing the panel gives the menu buttons back. OpenFeint is not one-shot, so its two touches
    // must leave two console lines, counted from the clearing above.
    tapOn(rt, button(rt, "CloseButton"));
    testing_support::touchTap(rt, 268, 300);
    EXPECT_TRUE(testing_support::consoleHas(rt, "OpenFeint Button Pressed."));
    testing_support::touchTap(rt, 268, 300);
    EXPECT_EQ(std::count(rt.services().consoleLines().begin(), rt.services().consoleLines().end(),
                         "OpenFeint Button Pressed."),
              2);
}

// At 300 ms Play's bottom edge is at 326.25 and still rising, yet its release must count.
TEST(MainMenu, PlayDuringTheSlideInOpensThePanelAtOnce) {
    Screen s;
    s.enter("mainmenu");
    s.at(300);
    auto play = button(s.rt(), "PlayButton");
    tapOn(s.rt(), play);
    EXPECT_TRUE(imageIn(sceneGroup(s.rt()), "levelselection.png"));
    // The buttons go on sliding under the shade.
    s.at(1600);
    // 1600 ms is still counted from the menu's start, and 315 is where the undisturbed chain has
    // the last button then, so opening the panel neither stopped nor delayed it.
    EXPECT_NEAR(bottomOf(button(s.rt(), "SelectCharacterButton")).y, 315, 1e-6);
}

TEST(MainMenu, EachButtonThatLeavesActsOnce) {
    // Releases straight to the handlers, during the transition that the first
    // release asked for.
    struct Case {
        const char* leaveBy;
        const char* scene;
        eng::SceneEffect effect;
        double time;
    } cases[] = {{"SelectCharacterButton", "skinSelect", eng::SceneEffect::fade, 500},
                 {"Level1Button", "stage1Select", eng::SceneEffect::flip, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveBy);
        Screen s;
        s.enter("mainmenu");
        s.at(1700);
        auto& rt = s.rt();
        // Taken before the change begins, because afterwards the current scene's group is that of
        // the arriving screen and the old buttons could not be found through it.
        auto menu = sceneGroup(rt);
        // Level1Button exists only once the panel is open, so this case opens it and waits until
        // it is shown.
        if (std::string(c.leaveBy) == "Level1Button") {
            tapOn(rt, button(rt, "PlayButton"));
            rt.advance(300);
        }
        const size_t changes = testing_support::sceneHistory().size();
        auto leaver = buttonIn(menu, c.leaveBy);
        // Calling the handler directly passes by the touch handling, so the later releases test
        // the handlers' own guards and not whether a touch can reach them.
        release(leaver);
        rt.frame();
        ASSERT_EQ(testing_support::sceneHistory().size(), changes + 1);
        EXPECT_EQ(lastChange(rt).name, c.scene);
        EXPECT_EQ(lastChange(rt).effect, c.effect);
        EXPECT_EQ(lastChange(rt).time, c.time);
        EXPECT_FALSE(leaver->isActive);
        rt.services().clearConsole();
        // The menu is still alive under the transition; nothing of it acts.
        release(leaver);
        // Not each button exists in both cases: without the panel there is no Close or
        // Level1Button. Play comes before them, so a panel it wrongly opened would have its
        // buttons released here too.
        for (auto* id : {"PlayButton", "OpenfeintButton", "SelectCharacterButton", "CloseButton", "Level1Button"})
            if (auto b = buttonIn(menu, id)) release(b);
        rt.frame();
        EXPECT_EQ(testing_support::sceneHistory().size(), changes + 1);
        EXPECT_TRUE(rt.services().consoleLines().empty());
        // The count stays as it was before the releases: one when the panel was already open, none
        // when it was not. A Play that still acted would raise it.
        EXPECT_EQ(findAllIn(menu, [](const eng::DisplayObject& o) { return o.name == "Level1Button"; }).size(),
                  std::string(c.leaveBy) == "Level1Button" ? 1u : 0u);
        // Twice the 500 ms transition, so the arriving scene must have stayed current after the
        // old menu was cleaned.
        rt.advance(1000);
        EXPECT_EQ(rt.scenes().currentName(), c.scene);
    }
}

TEST(MainMenu, InterstitialOnAndroidOnly) {
    for (std::string platform : {"Android", "iPhone OS", "Linux"}) {
        SCOPED_TRACE(platform);
        Screen s({.platform = platform});
        s.enter("mainmenu");
        s.at(1700);
        // Forgets what start-up and the menu recorded, so that the calls and lines below belong to
        // the release alone.
        s.rt().headlessServices().clearCalls();
        s.rt().services().clearConsole();
        tapOn(s.rt(), button(s.rt(), "SelectCharacterButton"));
        const bool android = platform == "Android";
        EXPECT_EQ(testing_support::consoleHas(s.rt(), "android"), android);
        auto inits = callsOf(s.rt(), "ads.init");
        auto shows = callsOf(s.rt(), "ads.show");
        // Must stop the test on a wrong count, since the first entries are indexed below.
        ASSERT_EQ(inits.size(), android ? 1u : 0u);
        ASSERT_EQ(shows.size(), android ? 1u : 0u);
        if (android) {
            EXPECT_EQ(inits[0].args[0], "admob");
            // The identifier is recorded apart from the ordinary arguments, so it is compared
            // through its own field.
            EXPECT_EQ(inits[0].secret, settings::kInterstitialId);
            EXPECT_EQ(shows[0].args, (std::vector<std::string>{"interstitial", "0", "0"}));
        }
        s.rt().frame();
        // The scene change must follow on each platform, with or without the advertisement.
        EXPECT_EQ(lastChange(s.rt()).name, "skinSelect");
    }
}

TEST(MainMenu, LeavingMidSlideEndsEveryTween) {
    Screen s;
    s.enter("mainmenu");
    // OpenFeint is 200 ms into its rise, at 397.5, and the ghost is between 183 (at 400 ms) and
    // 193 (at 800 ms), so both have a tween under way to be ended.
    s.at(700);  // OpenFeint rising, the ghost mid-leg
    auto g = sceneGroup(s.rt());
    auto openfeint = button(s.rt(), "OpenfeintButton");
    auto ghost = imageIn(g, "menughost.png");
    s.go("blank");
    // Read after the change, so the later comparison shows only movement that happened once the
    // menu was gone.
    const double y = openfeint->y, gy = ghost->y;
    EXPECT_TRUE(openfeint->removed());
    s.rt().advance(3000);
    EXPECT_EQ(openfeint->y, y);
    EXPECT_EQ(ghost->y, gy);
    // Counts the tweens of the whole runtime, which also covers those of objects whose positions
    // are not compared here.
    EXPECT_EQ(testing_support::counts(s.rt()).tweens, 0u);
}
