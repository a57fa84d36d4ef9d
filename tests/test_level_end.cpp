// The end of a level: results and grades, the panel once per visit, and the
// buttons that leave it.
#include <gtest/gtest.h>

#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"

using testing_support::HeadlessOptions;
using testing_support::LevelDriver;

namespace {

std::string lastScene(LevelDriver& d) {
    return d.rt().scenes().changeCount() ? d.rt().scenes().lastChange().name : "";
}

}  // namespace

TEST(LevelEnd, ResultsTotalsAndGrades) {
    struct Case {
        long long score;
        int shotsLeft;
        long long total;
        std::string grade;  // the sequence played
        int restsOn;        // the sheet frame it comes to rest on: 4 A, 3 B, 2 C
        std::string label;
    } cases[] = {
        {100000, 3, 160000, "gradeB", 3, "Score: 160,000"},
        {100001, 3, 160001, "gradeA", 4, "Score: 160,001"},
        {90000, 0, 90000, "gradeC", 2, "Score: 90,000"},
        {90001, 0, 90001, "gradeB", 3, "Score: 90,001"},
        {500, 2, 40500, "gradeC", 2, "Score: 40,500"},
        {250000, 1, 270000, "gradeA", 4, "Score: 270,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LevelDriver d;
        const game::LevelProbe& s = d.enter(1);
        ASSERT_TRUE(d.untilArmed());
        d.steer().setScore(c.score);
        d.steer().setShotsLeft(c.shotsLeft);
        d.steer().setMonstersLeft(0);
        d.tap(300, 100);  // no monster left: the next touch wins the level
        ASSERT_TRUE(s.levelEnded);
        EXPECT_EQ(s.score.points(), c.total);
        EXPECT_EQ(game::gradeFor(c.total), c.grade);
        EXPECT_EQ(s.panel.resultPicture()->file, "youwin.png");
        EXPECT_TRUE(s.panel.grade()->isVisible);
        EXPECT_EQ(s.panel.nameOf(*s.panel.grade()), "grade");
        EXPECT_EQ(s.panel.nameOf(*s.panel.resultPicture()), "");
        EXPECT_EQ(s.panel.grade()->sequence(), c.grade);
        EXPECT_DOUBLE_EQ(s.panel.grade()->x, 335);
        // The score label waits 1000 ms, then reads "Score: " with the total.
        EXPECT_FALSE(s.overlay.scoreLabel()->isVisible);
        d.rt().advance(900);
        EXPECT_FALSE(s.overlay.scoreLabel()->isVisible);
        d.rt().advance(150);
        EXPECT_TRUE(s.overlay.scoreLabel()->isVisible);
        EXPECT_EQ(s.overlay.scoreLabel()->text(), c.label);
        EXPECT_NEAR(s.overlay.scoreLabel()->x + s.overlay.scoreLabel()->width * 0.5 / 2, 450, 1e-9);
        EXPECT_DOUBLE_EQ(s.overlay.scoreLabel()->y, 30);
        EXPECT_EQ(s.overlayLayer->children().back(), s.panel.bestLabel());
        d.rt().advance(1100);
        EXPECT_EQ(s.panel.grade()->frame(), c.restsOn);
        // The win's buttons, 72 apart, and the Facebook button sliding down.
        EXPECT_DOUBLE_EQ(s.panel.menuButton()->x, 227);
        EXPECT_DOUBLE_EQ(s.panel.restartButton()->x, 299);
        ASSERT_TRUE(s.panel.nextButton());
        EXPECT_DOUBLE_EQ(s.panel.nextButton()->x, 371);
        EXPECT_TRUE(s.panel.facebookButton()->isVisible);
        EXPECT_TRUE(s.panel.facebookButton()->isActive);
        EXPECT_DOUBLE_EQ(s.panel.facebookButton()->y, 255);
        EXPECT_DOUBLE_EQ(s.panel.facebookButton()->alpha, 1);
        EXPECT_DOUBLE_EQ(s.panel.endShade()->alpha, 0.65);
        EXPECT_FALSE(s.playLive);
        EXPECT_FALSE(d.rt().physics().running());
    }
}

TEST(LevelEnd, ALostLevelShowsNoGradeNoNextAndNoScore) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    d.steer().setScore(12345);
    d.steer().setShotsLeft(0);
    d.tap(300, 100);
    ASSERT_TRUE(s.levelEnded);
    EXPECT_EQ(s.panel.resultPicture()->file, "youlose.png");
    EXPECT_EQ(s.score.points(), 12345);  // no bonus
    EXPECT_FALSE(s.panel.grade()->isVisible);
    EXPECT_FALSE(s.panel.nextButton());
    EXPECT_DOUBLE_EQ(s.panel.menuButton()->x, 266);
    EXPECT_DOUBLE_EQ(s.panel.restartButton()->x, 338);
    EXPECT_FALSE(s.panel.facebookButton()->isVisible);
    EXPECT_FALSE(s.panel.facebookButton()->isActive);
    // The score label is gone, and nothing shows a score any more.
    EXPECT_FALSE(s.overlay.scoreLabel());
    EXPECT_FALSE(testing_support::findText(d.rt(), "12,345"));
    d.steer().showScore(99999);
    EXPECT_EQ(s.score.points(), 12345);
    EXPECT_EQ(s.panel.bestLabel()->text(), "Best Score For This Level: 12,345");
    // A tap where the Facebook button would stand posts nothing.
    d.tap(240, 220);
    d.rt().advance(200);
    EXPECT_TRUE(d.calls("social.login").empty());
    d.rt().advance(3000);
    EXPECT_FALSE(s.playLive);
}

TEST(LevelEnd, ShowLevelEndActsOncePerVisit) {
    for (const game::Result result : {game::Result::won, game::Result::lost}) {
        SCOPED_TRACE(result == game::Result::won ? "won" : "lost");
        LevelDriver d(HeadlessOptions{.platform = "Android"});
        const game::LevelProbe& s = d.enter(3);
        d.steer().setScore(5000);
        const size_t adsBefore = d.calls("ads.show").size();
        d.steer().endLevel(result);
        const size_t objects = s.overlayLayer->numChildren();
        const long long total = s.score.points();
        d.steer().endLevel(result);
        d.steer().endLevel(result == game::Result::won ? game::Result::lost : game::Result::won);
        EXPECT_EQ(s.overlayLayer->numChildren(), objects);
        EXPECT_EQ(s.score.points(), total);
        EXPECT_EQ(d.plays("youwin.wav") + d.plays("youlose.wav"), 1u);
        const auto ads = d.calls("ads.show");
        ASSERT_EQ(ads.size(), adsBefore + 1);
        EXPECT_EQ(ads.back().args, (std::vector<std::string>{"interstitial", "0", "0"}));
        EXPECT_EQ(d.calls("ads.init").back().args, (std::vector<std::string>{"admob", "no listener"}));
        EXPECT_EQ(d.consoleCount("Win currentLevel: "), result == game::Result::won ? 1u : 0u);
        EXPECT_EQ(testing_support::findAll(d.rt(), [](const eng::DisplayObject& o) {
                      return o.kind == eng::Kind::Image &&
                             (static_cast<const eng::Image&>(o).file == "youwin.png" ||
                              static_cast<const eng::Image&>(o).file == "youlose.png");
                  }).size(),
                  1u);
    }
}

TEST(LevelEnd, NoAdvertOffAndroid) {
    LevelDriver d;
    d.enter(1);
    const size_t ads = d.calls("ads.show").size();
    d.steer().endLevel(game::Result::lost);
    EXPECT_EQ(d.calls("ads.show").size(), ads);
    EXPECT_FALSE(testing_support::consoleHas(d.rt(), "android"));
}

TEST(LevelEnd, TwoRequestsFromTwoEventsGiveOnePanel) {
    // The last shot leaves the field with a monster standing; a touch in the
    // next 300 ms ends the level first, and the due step then does nothing.
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    d.steer().setShotsLeft(1);
    d.fling(30, 315);
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 4000));
    d.tap(300, 100);
    EXPECT_TRUE(s.levelEnded);
    d.rt().advance(500);
    EXPECT_EQ(d.plays("youlose.wav"), 1u);
    EXPECT_EQ(s.panel.resultPicture()->file, "youlose.png");
}

TEST(LevelEnd, ThePanelButtonsLeadOnFromEveryLevel) {
    for (int n = 1; n <= 15; ++n) {
        const std::string self = "loadlevel" + std::to_string(n);
        const std::string next = n < 15 ? "loadlevel" + std::to_string(n + 1) : "loadstage1EndAni";
        struct Press {
            std::string button;
            bool won;
            std::string target;
        } presses[] = {{"menu", true, "loadmainmenu"}, {"restart", true, self}, {"next", true, next},
                       {"menu", false, "loadmainmenu"}, {"restart", false, self}};
        for (const Press& p : presses) {
            SCOPED_TRACE("level " + std::to_string(n) + " " + p.button + (p.won ? " after a win" : " after a loss"));
            LevelDriver d;
            const game::LevelProbe& s = d.enter(n);
            d.steer().endLevel(p.won ? game::Result::won : game::Result::lost);
            d.rt().advance(600);  // the panel's buttons have faded in
            const eng::ButtonPtr& b = p.button == "menu" ? s.panel.menuButton() : p.button == "restart" ? s.panel.restartButton()
                                                                                                 : s.panel.nextButton();
            ASSERT_TRUE(b);
            const size_t taps = d.plays("tapsound.wav");
            d.press(b);
            EXPECT_EQ(lastScene(d), p.target);
            EXPECT_EQ(d.plays("tapsound.wav"), taps + 1);
            EXPECT_EQ(testing_support::sceneHistory().back().effect, "");
        }
        // The pause panel's restart button leads to the same loading scene.
        LevelDriver d;
        const game::LevelProbe& s = d.enter(n);
        EXPECT_EQ(game::pauseRestartTarget(s.record), self);
        EXPECT_EQ(game::feedLevelTag(s.record), "Level" + std::to_string(n));
    }
}

TEST(LevelEnd, LevelFifteenSaysWinFirst) {
    {
    LevelDriver d;
    d.enter(15);
    d.steer().endLevel(game::Result::won);
    const auto& lines = d.rt().services().consoleLines();
    const auto win = std::find(lines.begin(), lines.end(), "Win");
    const auto current = std::find(lines.begin(), lines.end(), "Win currentLevel: 15");
    ASSERT_NE(win, lines.end());
    ASSERT_NE(current, lines.end());
    EXPECT_LT(win, current);
    EXPECT_TRUE(testing_support::consoleHas(d.rt(), "Win nextLevel: 16"));
    }
    LevelDriver d14;
    d14.enter(14);
    d14.steer().endLevel(game::Result::won);
    EXPECT_FALSE(testing_support::consoleHas(d14.rt(), "Win"));
}

TEST(LevelEnd, LeavingSoonAfterAWinLeavesNothingRunning) {
    LevelDriver d;
    d.rt().advance(500);
    const auto before = testing_support::counts(d.rt());
    d.enter(1);
    ASSERT_TRUE(d.untilArmed());
    d.steer().setMonstersLeft(0);
    d.tap(300, 100);
    d.rt().advance(300);  // the panel still fading in, the score label not yet back
    d.toBlank();
    d.rt().advance(3000);
    EXPECT_EQ(testing_support::counts(d.rt()), before);
}
