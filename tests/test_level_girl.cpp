// Level 15's protected character: her rule by force bands, and her place in
// every decision after a shot.
#include <gtest/gtest.h>

#include <optional>

#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"

using testing_support::LevelDriver;

namespace {

// Tests the protected piece of level 15 from three sides: how she is built, what a collision force
// does to her, and how her state enters the round decision. The force cases build an event with
// the helper below and pass it straight to the piece's own postCollision handler, so the exact
// force at a band's edge can be chosen. The decision is checked first as a plain function of
// counts and place, then through the running scene with flings, taps and touches. The scene tests
// start from a new LevelDriver and read the level through the LevelProbe that enter returns.
eng::PostCollisionEvent impact(const eng::ObjPtr& piece, double force) {
    return eng::PostCollisionEvent{force, 0, piece, nullptr};
}

// A marked girl still counts as standing in the game's own terms: isHit stays false and girlsLeft
// stays 1. Her mark shows only in the picture sequence and the console.
enum class Girl { standing, marked, destroyed };

}  // namespace

TEST(LevelGirl, HerBodyPictureAndPlace) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(15);
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_TRUE(s.pieces.girl());
    EXPECT_EQ(s.pieces.nameOf(*s.pieces.girl()), "girl");
    EXPECT_EQ(d.pieces().size(), 29u);
    // Made after the headstone and before the first monster.
    const auto& kids = s.pieces.layer()->children();
    const auto at = std::find(kids.begin(), kids.end(), s.pieces.girl());
    // Dereferencing the neighbours of an end iterator would be undefined, so the test stops here
    // if she is not in the layer.
    ASSERT_NE(at, kids.end());
    EXPECT_EQ(s.pieces.nameOf(**std::prev(at)), "tomb");
    EXPECT_EQ(s.pieces.nameOf(**std::next(at)), "monster");
    EXPECT_EQ(s.pieces.girl()->sheet.file, "newGirl.png");
    // The picture is 65 wide but the body only 30, so the mass checked next, 0.7 * 1200 / 900 =
    // 0.9333, cannot come from the picture's size.
    EXPECT_DOUBLE_EQ(s.pieces.girl()->width, 65);
    // Her body: 30 x 40 at density 0.7, over the left half of her picture.
    EXPECT_NEAR(s.pieces.girl()->body->mass(), 0.7 * 30 * 40 / 900, 1e-6);
    // Her puff lies above the other puffs.
    const auto& w = s.worldLayer->children();
    EXPECT_GT(std::find(w.begin(), w.end(), s.pieces.girlPuff()),
              std::find(w.begin(), w.end(), s.pieces.monsterPuff()));
    // The puff exists from the start but stays hidden until she is destroyed.
    EXPECT_FALSE(s.pieces.girlPuff()->isVisible);
    EXPECT_EQ(s.pieces.girlsLeft(), 1);
    // The settle leaves her standing.
    d.rt().advance(10000);
    EXPECT_FALSE(s.pieces.girl()->removed());
    EXPECT_EQ(s.pieces.girlsLeft(), 1);
}

TEST(LevelGirl, HerRuleByForce) {
    constexpr double eps = 1e-6;
    // The bands: up to 3 nothing happens, strictly between 3 and 6 marks her, exactly 6 does
    // nothing, and above 6 destroys her. So 5.99 marks a standing girl while 6 leaves her as she
    // was. The rows sit on and just beside each edge to fix which side is open.
    struct Case {
        Girl before;
        double force;
        Girl after;
    } cases[] = {
        {Girl::standing, 3, Girl::standing},
        {Girl::standing, 3 + eps, Girl::marked},
        {Girl::standing, 5.99, Girl::marked},
        {Girl::standing, 6, Girl::standing},
        {Girl::standing, 6 + eps, Girl::destroyed},
        {Girl::standing, 100, Girl::destroyed},
        {Girl::marked, 3, Girl::marked},
        {Girl::marked, 4, Girl::marked},
        {Girl::marked, 6, Girl::marked},
        {Girl::marked, 6 + eps, Girl::destroyed},
        {Girl::destroyed, 4, Girl::destroyed},
        {Girl::destroyed, 100, Girl::destroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("force " + std::to_string(c.force) + " on a girl " +
                     (c.before == Girl::standing ? "standing"
                      : c.before == Girl::marked ? "marked"
                                                 : "destroyed"));
        // A new level for each row, since a destroyed girl cannot be stood up again.
        LevelDriver d;
        const game::LevelProbe& s = d.enter(15);
        auto girl = s.pieces.girl();
        // Copied out before any hit, so the rows that strike a destroyed girl can still call it
        // whatever her removal does to the piece's own field.
        const auto handler = girl->postCollision;
        // Gives a known starting picture, so that "after" can come only from the hits sent below.
        girl->setSequence("default");
        // The starting states are made by the same handler: 4 lies in the marking band and 7 above
        // the destroying edge. A force of 7 skips the mark, so that girl keeps the "default"
        // sequence.
        if (c.before == Girl::marked) handler(impact(girl, 4));
        if (c.before == Girl::destroyed) handler(impact(girl, 7));
        // These baselines are read after the preparing hits, so only the hit under test can change
        // them.
        const long long score = s.score.points();
        const size_t sounds = d.rt().headlessAudio().plays().size();
        const size_t marks = d.consoleCount("Hit!!!!"), kills = d.consoleCount("girl destroyed! Force: ");

        handler(impact(girl, c.force));

        EXPECT_EQ(s.score.points(), score);                        // never any points
        EXPECT_EQ(d.rt().headlessAudio().plays().size(), sounds);  // and never a sound
        const bool destroyed = c.after == Girl::destroyed;
        EXPECT_EQ(s.pieces.isHit(*girl), destroyed);
        EXPECT_EQ(s.pieces.girlsLeft(), destroyed ? 0 : 1);
        EXPECT_EQ(girl->removed(), destroyed);
        // True for a repeated mark as well: force 4 on a marked girl prints "Hit!!!!" once more,
        // while force 6 on her prints nothing and merely leaves the old mark.
        const bool newlyMarked = c.after == Girl::marked && c.force > 3 && c.force < 6;
        // Frame 3 shows once she has been marked, and stays.
        EXPECT_EQ(girl->sequence(), c.before == Girl::marked || newlyMarked ? "after" : "default");
        EXPECT_EQ(d.consoleCount("Hit!!!!"), marks + (newlyMarked ? 1 : 0));
        if (newlyMarked) {
            EXPECT_TRUE(testing_support::consoleHas(d.rt(), "girl force: " + game::numberText(c.force)));
        }
        // A second blow to a destroyed girl must not be reported again, so the count of console
        // lines stays put for those rows.
        const bool newlyDestroyed = destroyed && c.before != Girl::destroyed;
        EXPECT_EQ(d.consoleCount("girl destroyed! Force: "), kills + (newlyDestroyed ? 1 : 0));
        if (newlyDestroyed) {
            EXPECT_TRUE(s.pieces.girlPuff()->isVisible);
            // The puff is made elsewhere and has to be moved to her before it shows.
            EXPECT_DOUBLE_EQ(s.pieces.girlPuff()->x, girl->x);
            EXPECT_DOUBLE_EQ(s.pieces.girlPuff()->y, girl->y);
        }
    }
}

// The round decision with her in it, for every count and every place it is taken.
TEST(LevelGirl, SheDecidesWithTheShotsAndMonstersAtEveryDecision) {
    // With no monster left, the girl alone settles it, won or lost, whatever the shots. With
    // monsters left and no shots, the round is lost either way. The two outcome columns differ in
    // one row, {2, 2, false}: lost after a shot, but play goes on at a touch during play.
    struct Row {
        int shots, monsters;
        bool standing;
        game::Decision outcome;     // after a shot that left the field, and at the tap to continue
        game::Decision duringPlay;  // at a touch during play
    } rows[] = {
        {0, 0, true, game::Decision::won, game::Decision::won},
        {0, 0, false, game::Decision::lost, game::Decision::lost},
        {0, 2, true, game::Decision::lost, game::Decision::lost},
        {0, 2, false, game::Decision::lost, game::Decision::lost},
        {2, 0, true, game::Decision::won, game::Decision::won},
        {2, 0, false, game::Decision::lost, game::Decision::lost},
        {2, 2, true, game::Decision::goOn, game::Decision::goOn},
        {2, 2, false, game::Decision::lost, game::Decision::goOn},
    };
    for (const Row& r : rows) {
        for (auto place : {game::DecisionPlace::leftField, game::DecisionPlace::tapToContinue,
                           game::DecisionPlace::touchDuringPlay}) {
            SCOPED_TRACE(std::to_string(r.shots) + " shots, " + std::to_string(r.monsters) + " monsters, girl " +
                         (r.standing ? "standing" : "destroyed") + ", place " +
                         std::to_string(static_cast<int>(place)));
            const game::Decision expected = place == game::DecisionPlace::touchDuringPlay ? r.duringPlay : r.outcome;
            // The counts go in as shots, monsters, girls, the last being 1 or 0.
            EXPECT_EQ(game::decide({r.shots, r.monsters, r.standing ? 1 : 0}, place), expected);
        }
    }
}

// The scene carries each decision out where it is taken, reading her as she
// stands: the level ends with its panel, or the next round comes (after a
// touch during play, none does).
TEST(LevelGirl, EachPlaceCarriesOutItsDecisionWithHer) {
    enum class Out { won, lost, goOn };
    // There is no column for shots because a case flings at most once and shots remain after that.
    // The outcomes therefore match the four rows above that have 2 shots.
    struct Case {
        game::DecisionPlace place;
        bool monstersDown, standing;
        Out outcome;
    } cases[] = {
        {game::DecisionPlace::leftField, false, true, Out::goOn},
        {game::DecisionPlace::leftField, false, false, Out::lost},
        {game::DecisionPlace::leftField, true, true, Out::won},
        {game::DecisionPlace::leftField, true, false, Out::lost},
        {game::DecisionPlace::tapToContinue, false, true, Out::goOn},
        {game::DecisionPlace::tapToContinue, false, false, Out::lost},
        {game::DecisionPlace::tapToContinue, true, true, Out::won},
        {game::DecisionPlace::tapToContinue, true, false, Out::lost},
        {game::DecisionPlace::touchDuringPlay, false, true, Out::goOn},
        {game::DecisionPlace::touchDuringPlay, false, false, Out::goOn},
        {game::DecisionPlace::touchDuringPlay, true, true, Out::won},
        {game::DecisionPlace::touchDuringPlay, true, false, Out::lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place == game::DecisionPlace::leftField       ? "after leaving the field"
                                 : c.place == game::DecisionPlace::tapToContinue ? "at the tap"
                                                                                 : "at a touch during play") +
                     (c.monstersDown ? ", no monster left" : ", monsters standing") +
                     (c.standing ? ", girl standing" : ", girl destroyed"));
        LevelDriver d;
        const game::LevelProbe& s = d.enter(15);
        ASSERT_TRUE(d.untilArmed());
        if (c.monstersDown) d.knockOutMonsters();
        // A force of 50 is far above 6, so one report destroys her.
        if (!c.standing) testing_support::reportPostCollision(s.pieces.girl(), 50);
        // Confirms the prepared state before the shot, so a wrong outcome below points at the
        // decision and not at the preparation.
        ASSERT_EQ(s.pieces.girlsLeft(), c.standing ? 1 : 0);
        ASSERT_EQ(s.pieces.monstersLeft() == 0, c.monstersDown);
        // Counted now because rounds may already have begun with this sound; a new round shows as
        // a rise above this number.
        const size_t rises = d.plays("newround.wav");
        if (c.place == game::DecisionPlace::leftField) {
            d.fling(LevelDriver::kMissX, LevelDriver::kMissY);
            ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
            EXPECT_FALSE(s.levelEnded);  // carried out 300 ms later
            // The 300 ms delay plus 40 ms of slack for frame steps.
            d.rt().advance(340);
        } else {
            if (c.place == game::DecisionPlace::tapToContinue) {
                d.fling(game::level::launchX, game::level::launchY);  // onto the ground
                ASSERT_TRUE(d.untilAwaitingTap(4000));
            }
            // The Began phase alone takes the decision, so no release is sent.
            d.rt().input().injectTouch(eng::TouchPhase::Began, 300, 100);
            d.rt().frame();
        }
        if (c.outcome == Out::goOn) {
            EXPECT_FALSE(s.levelEnded);
            if (c.place != game::DecisionPlace::touchDuringPlay) {
                ASSERT_TRUE(d.until([&] { return d.plays("newround.wav") > rises; }, 3000));
            } else {
                // Absence can only be shown by waiting: 1500 ms pass and the sound count must not
                // have moved.
                d.rt().advance(1500);
                EXPECT_EQ(d.plays("newround.wav"), rises);
            }
        } else {
            // The panel's picture is dereferenced next, so a level that has not ended stops the
            // test here.
            ASSERT_TRUE(s.levelEnded);
            EXPECT_EQ(s.panel.resultPicture()->file, c.outcome == Out::won ? "youwin.png" : "youlose.png");
        }
    }
}

TEST(LevelGirl, EachDecisionReadsHerAsSheStandsThen) {
    {
        // Chosen when the ghost left the field: a win stands though she falls
        // within the 300 ms before it is carried out.
        LevelDriver d;
        const game::LevelProbe& s = d.enter(15);
        ASSERT_TRUE(d.untilArmed());
        d.knockOutMonsters();
        d.fling(LevelDriver::kMissX, LevelDriver::kMissY);
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
        // She falls at 100 ms, after the choice but before it is carried out; the next 300 ms
        // bring the total to 400, past the delay.
        d.rt().advance(100);
        testing_support::reportPostCollision(s.pieces.girl(), 50);
        d.rt().advance(300);
        ASSERT_TRUE(s.levelEnded);
        EXPECT_EQ(s.panel.resultPicture()->file, "youwin.png");
    }
    {
        // Destroyed between a contact and the tap: the tap loses.
        LevelDriver d;
        const game::LevelProbe& s = d.enter(15);
        ASSERT_TRUE(d.untilArmed());
        d.fling(150, 195);  // onto the ground
        ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 2000));
        // The monsters are still up and shots remain, so the tap would lead to another round if
        // she stood. The loss comes from her alone.
        testing_support::reportPostCollision(s.pieces.girl(), 50);
        ASSERT_TRUE(d.untilAwaitingTap(3000));
        d.tap(300, 100);
        ASSERT_TRUE(s.levelEnded);
        EXPECT_EQ(s.panel.resultPicture()->file, "youlose.png");
        EXPECT_FALSE(s.panel.nextButton());
    }
}

TEST(LevelGirl, AGhostWhoseFirstContactIsHerVanishesLate) {
    LevelDriver d;
    const game::LevelProbe& s = d.enter(15);
    ASSERT_TRUE(d.untilArmed());
    d.fling(game::level::launchX - 60, game::level::launchY);  // a flight to the right
    // Taken just before the contact, since the ghost's delay is measured from there.
    const double t0 = d.rt().now();
    d.ghostTouches(s.pieces.girl());
    // Her own handler gives no points, so these come from the ghost's contact.
    EXPECT_EQ(s.score.points(), 500);
    EXPECT_EQ(s.shotsLeft, 3);
    ASSERT_TRUE(d.until([&] { return !s.shot.ghost()->isVisible; }, 2500));
    // The tiny allowance below 1700 ms absorbs rounding in the clock; the 34 ms above it leave
    // room for the frame in which the ghost is hidden.
    EXPECT_GE(d.rt().now() - t0, 1700 - 1e-6);
    EXPECT_LT(d.rt().now() - t0, 1700 + 34);
}
