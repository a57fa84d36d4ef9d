// The end of a level: results and grades, the panel once per visit, and the
// buttons that leave it.
#include <gtest/gtest.h>

#include "support/LevelDriver.h"
#include "support/LevelParts.h"
#include "support/RuntimeHelpers.h"

using testing_support::HeadlessOptions;
using testing_support::LevelDriver;

namespace {

std::string lastScene(LevelDriver& d) { return d.rt().scenes().changeCount() ? d.rt().scenes().lastChange().name : ""; }

// The panel's buttons after a win and after a loss, level by level.
class PanelButtons : public ::testing::TestWithParam<int> {};

}  // namespace

// The end panel and the score label of a won level, built alone and shown as
// the level's end shows them, for totals on both sides of each grade's bound.
TEST(LevelEnd, ResultsTotalsAndGrades) {
    struct Case {
        long long score;
        int shotsLeft;
        long long total;
        std::string grade;  // the sequence played
        int restsOn;        // the sheet frame it comes to rest on: 4 A, 3 B, 2 C
        std::string label;
    } cases[] = {
        {100000, 3, 160000, "gradeB", 3, "Score: 160,000"}, {100001, 3, 160001, "gradeA", 4, "Score: 160,001"},
        {90000, 0, 90000, "gradeC", 2, "Score: 90,000"},    {90001, 0, 90001, "gradeB", 3, "Score: 90,001"},
        {500, 2, 40500, "gradeC", 2, "Score: 40,500"},      {250000, 1, 270000, "gradeA", 4, "Score: 270,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::PartsBench b;
        game::Overlay overlay(b.scope());
        overlay.build(b.overlay(), b.field(), c.score, {});
        game::EndPanel panel(b.scope());
        const long long total = c.score + game::Score::bonusFor(c.shotsLeft);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(game::gradeFor(total), c.grade);
        overlay.showScore(total);
        panel.show(b.overlay(), game::Result::won, game::gradeFor(total), {});
        overlay.scoreToPanel(true);
        panel.showBest(total);

        EXPECT_EQ(panel.resultPicture()->file, "youwin.png");
        EXPECT_TRUE(panel.grade()->isVisible);
        EXPECT_EQ(panel.nameOf(*panel.grade()), "grade");
        EXPECT_EQ(panel.nameOf(*panel.resultPicture()), "");
        EXPECT_EQ(panel.grade()->sequence(), c.grade);
        EXPECT_DOUBLE_EQ(panel.grade()->x, 335);
        // The score label waits 1000 ms, then reads "Score: " with the total.
        EXPECT_FALSE(overlay.scoreLabel()->isVisible);
        b.rt().advance(900);
        EXPECT_FALSE(overlay.scoreLabel()->isVisible);
        b.rt().advance(150);
        EXPECT_TRUE(overlay.scoreLabel()->isVisible);
        EXPECT_EQ(overlay.scoreLabel()->text(), c.label);
        EXPECT_NEAR(overlay.scoreLabel()->x + overlay.scoreLabel()->width * 0.5 / 2, 450, 1e-9);
        EXPECT_DOUBLE_EQ(overlay.scoreLabel()->y, 30);
        EXPECT_EQ(b.overlay()->children().back(), panel.bestLabel());
        b.rt().advance(1100);
        EXPECT_EQ(panel.grade()->frame(), c.restsOn);
        // The win's buttons, 72 apart, and the Facebook button sliding down.
        EXPECT_DOUBLE_EQ(panel.menuButton()->x, 227);
        EXPECT_DOUBLE_EQ(panel.restartButton()->x, 299);
        ASSERT_TRUE(panel.nextButton());
        EXPECT_DOUBLE_EQ(panel.nextButton()->x, 371);
        EXPECT_TRUE(panel.facebookButton()->isVisible);
        EXPECT_TRUE(panel.facebookButton()->isActive);
        EXPECT_DOUBLE_EQ(panel.facebookButton()->y, 255);
        EXPECT_DOUBLE_EQ(panel.facebookButton()->alpha, 1);
        EXPECT_DOUBLE_EQ(panel.endShade()->alpha, 0.65);
    }
}

// A level won in play: the total is the points knocked down and the bonus of
// the shots left, and the panel shows that total's grade.
TEST(LevelEnd, AWonLevelShowsTheGradeOfItsTotal) {
    LevelDriver d;
    const game::LevelProbe& s = d.armedWithNoMonsterLeft();
    const long long points = s.score.points();
    const int shotsLeft = s.shotsLeft;
    d.tap(300, 100);  // no monster left: the next touch wins the level
    ASSERT_TRUE(s.levelEnded);
    const long long total = points + shotsLeft * 20000;
    EXPECT_EQ(s.score.points(), total);
    EXPECT_EQ(s.panel.resultPicture()->file, "youwin.png");
    EXPECT_TRUE(s.panel.grade()->isVisible);
    EXPECT_EQ(s.panel.grade()->sequence(), game::gradeFor(total));
    EXPECT_FALSE(s.overlay.scoreLabel()->isVisible);
    d.rt().advance(1050);
    EXPECT_TRUE(s.overlay.scoreLabel()->isVisible);
    EXPECT_EQ(s.overlay.scoreLabel()->text(), "Score: " + game::groupThousands(total));
    EXPECT_NEAR(s.overlay.scoreLabel()->x + s.overlay.scoreLabel()->width * 0.5 / 2, 450, 1e-9);
    EXPECT_EQ(s.overlayLayer->children().back(), s.panel.bestLabel());
    d.rt().advance(1100);
    const int restsOn = game::gradeOf(total) == game::Grade::a ? 4 : game::gradeOf(total) == game::Grade::b ? 3 : 2;
    EXPECT_EQ(s.panel.grade()->frame(), restsOn);
    ASSERT_TRUE(s.panel.nextButton());
    EXPECT_DOUBLE_EQ(s.panel.facebookButton()->y, 255);
    EXPECT_FALSE(s.playLive);
    EXPECT_FALSE(d.rt().physics().running());
}

TEST(LevelEnd, ALostLevelShowsNoGradeNoNextAndNoScore) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    d.loseByDrops();  // four ghosts dropped onto the ground, 500 points each
    ASSERT_TRUE(s.levelEnded);
    EXPECT_EQ(s.panel.resultPicture()->file, "youlose.png");
    EXPECT_EQ(s.score.points(), 2000);  // no bonus
    EXPECT_FALSE(s.panel.grade()->isVisible);
    EXPECT_FALSE(s.panel.nextButton());
    EXPECT_DOUBLE_EQ(s.panel.menuButton()->x, 266);
    EXPECT_DOUBLE_EQ(s.panel.restartButton()->x, 338);
    EXPECT_FALSE(s.panel.facebookButton()->isVisible);
    EXPECT_FALSE(s.panel.facebookButton()->isActive);
    // The score label is gone, and nothing shows a score any more: points a
    // break reports after the loss are not counted.
    EXPECT_FALSE(s.overlay.scoreLabel());
    EXPECT_FALSE(testing_support::findText(d.rt(), "2,000"));
    const auto monster = d.pieces("monster").front();
    testing_support::reportPostCollision(monster, 20);
    EXPECT_EQ(s.score.points(), 2000);
    EXPECT_EQ(s.panel.bestLabel()->text(), "Best Score For This Level: 2,000");
    // A tap where the Facebook button would stand posts nothing.
    d.tap(240, 220);
    d.rt().advance(200);
    EXPECT_TRUE(d.calls("social.login").empty());
    d.rt().advance(3000);
    EXPECT_FALSE(s.playLive);
}

// Two requests to end the level, from a touch and from the decision due after
// a ghost that left the field, give one end.
TEST(LevelEnd, ShowLevelEndActsOncePerVisit) {
    for (const game::Result result : {game::Result::won, game::Result::lost}) {
        SCOPED_TRACE(result == game::Result::won ? "won" : "lost");
        LevelDriver d(HeadlessOptions{.platform = "Android"});
        const game::LevelProbe& s = result == game::Result::won ? d.armedWithNoMonsterLeft() : d.enter(1);
        if (result == game::Result::lost)
            for (int k = 0; k < 3; ++k) d.miss();
        ASSERT_TRUE(d.untilArmed());
        const size_t adsBefore = d.calls("ads.show").size();
        d.fling(d.kMissX, d.kMissY);
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
        d.tap(300, 100);  // ends the level before the due decision
        ASSERT_TRUE(s.levelEnded);
        const size_t objects = s.overlayLayer->numChildren();
        const long long total = s.score.points();
        d.rt().advance(500);  // the decision due 300 ms after the ghost left
        d.tap(300, 100);
        EXPECT_EQ(s.overlayLayer->numChildren(), objects);
        EXPECT_EQ(s.score.points(), total);
        EXPECT_EQ(d.plays("youwin.wav") + d.plays("youlose.wav"), 1u);
        const auto ads = d.calls("ads.show");
        ASSERT_EQ(ads.size(), adsBefore + 1);
        EXPECT_EQ(ads.back().args, (std::vector<std::string>{"interstitial", "0", "0"}));
        EXPECT_EQ(d.calls("ads.init").back().args, (std::vector<std::string>{"admob", "no listener"}));
        EXPECT_EQ(d.consoleCount("Win currentLevel: "), result == game::Result::won ? 1u : 0u);
        EXPECT_EQ(testing_support::findAll(d.rt(),
                                           [](const eng::DisplayObject& o) {
                                               return o.kind == eng::Kind::Image &&
                                                      (static_cast<const eng::Image&>(o).file == "youwin.png" ||
                                                       static_cast<const eng::Image&>(o).file == "youlose.png");
                                           })
                      .size(),
                  1u);
    }
}

TEST(LevelEnd, NoAdvertOffAndroid) {
    LevelDriver d;
    d.enter(1);
    const size_t ads = d.calls("ads.show").size();
    d.lose();
    EXPECT_EQ(d.calls("ads.show").size(), ads);
    EXPECT_FALSE(testing_support::consoleHas(d.rt(), "android"));
}

TEST(LevelEnd, TwoRequestsFromTwoEventsGiveOnePanel) {
    // The last shot leaves the field with a monster standing; a touch in the
    // next 300 ms ends the level first, and the due step then does nothing.
    LevelDriver d;
    const game::LevelProbe& s = d.enter(1);
    for (int k = 0; k < 3; ++k) d.miss();
    ASSERT_TRUE(d.untilArmed());
    ASSERT_EQ(s.shotsLeft, 1);
    d.fling(30, 315);
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 4000));
    d.tap(300, 100);
    EXPECT_TRUE(s.levelEnded);
    d.rt().advance(500);
    EXPECT_EQ(d.plays("youlose.wav"), 1u);
    EXPECT_EQ(s.panel.resultPicture()->file, "youlose.png");
}

TEST_P(PanelButtons, LeadOnFromTheLevel) {
    const int n = GetParam();
    {
        const std::string self = "loadlevel" + std::to_string(n);
        const std::string next = n < 15 ? "loadlevel" + std::to_string(n + 1) : "loadstage1EndAni";
        struct Press {
            std::string button;
            bool won;
            std::string target;
        } presses[] = {{"menu", true, "loadmainmenu"},
                       {"restart", true, self},
                       {"next", true, next},
                       {"menu", false, "loadmainmenu"},
                       {"restart", false, self}};
        for (const Press& p : presses) {
            SCOPED_TRACE("level " + std::to_string(n) + " " + p.button + (p.won ? " after a win" : " after a loss"));
            LevelDriver d;
            const game::LevelProbe& s = d.enter(n);
            if (p.won) {
                ASSERT_TRUE(d.win().won);
            } else {
                d.lose();
            }
            ASSERT_TRUE(s.levelEnded);
            d.rt().advance(600);  // the panel's buttons have faded in
            const eng::ButtonPtr& b = p.button == "menu"      ? s.panel.menuButton()
                                      : p.button == "restart" ? s.panel.restartButton()
                                                              : s.panel.nextButton();
            ASSERT_TRUE(b);
            const size_t taps = d.plays("tapsound.wav");
            d.press(b);
            EXPECT_EQ(lastScene(d), p.target);
            EXPECT_EQ(d.plays("tapsound.wav"), taps + 1);
            EXPECT_EQ(testing_support::sceneHistory().back().effect, eng::SceneEffect::none);
        }
        // The pause panel's restart button leads to the same loading scene.
        LevelDriver d;
        const game::LevelProbe& s = d.enter(n);
        EXPECT_EQ(game::pauseRestartTarget(s.record), self);
        EXPECT_EQ(game::feedLevelTag(s.record), "Level" + std::to_string(n));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PanelButtons, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

TEST(LevelEnd, LevelFifteenSaysWinFirst) {
    {
        LevelDriver d;
        d.enter(15);
        ASSERT_TRUE(d.win().won);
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
    ASSERT_TRUE(d14.win().won);
    EXPECT_FALSE(testing_support::consoleHas(d14.rt(), "Win"));
}

TEST(LevelEnd, LeavingSoonAfterAWinLeavesNothingRunning) {
    LevelDriver d;
    d.rt().advance(500);
    const auto before = testing_support::counts(d.rt());
    d.armedWithNoMonsterLeft();
    d.tap(300, 100);
    d.rt().advance(300);  // the panel still fading in, the score label not yet back
    d.toBlank();
    d.rt().advance(3000);
    EXPECT_EQ(testing_support::counts(d.rt()), before);
}
