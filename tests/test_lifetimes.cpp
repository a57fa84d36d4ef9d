// Callbacks never outlive what owns them: a completion, timer, sound or alert
// answer cancelled by an earlier callback of the same frame never runs, and
// nothing is freed inside a callback. The menu tests replay the interleaving
// that players hit: a screen's tween ending in the frame its transition away
// ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuTestKit.h"
#include "app/Scope.h"
#include "support/BlankScene.h"
#include "support/Harness.h"
#include "support/LevelDriver.h"

namespace {

using testing_support::Headless;

// A scene whose ghost bobs for ever, as the menus' ghosts do; it notes when a
// callback of its reaches it after its clean, and when its memory goes.
struct ProbeLog {
    int cleans = 0;
    int callsAfterClean = 0;
    int destroyed = 0;
};

class BobbingScene : public eng::Scene {
public:
    BobbingScene(eng::Runtime& rt, ProbeLog& log, double legMs) : log_(log), legMs_(legMs), scope_(rt, game_) {}
    ~BobbingScene() override { ++log_.destroyed; }
    eng::GroupPtr newScene() override {
        group_ = eng::newLooseGroup(scope_.runtime().displayHost());
        ghost_ = eng::newRect(*group_, 0, 0, 10, 10);
        bob(10);
        return group_;
    }
    void clean() override {
        cleaned_ = true;
        ++log_.cleans;
        scope_.endAll();
    }

private:
    void bob(double toY) {
        if (cleaned_) ++log_.callsAfterClean;
        scope_.tween(ghost_, {.time = legMs_, .y = toY, .onComplete = [this, toY] { bob(toY == 10 ? 20 : 10); }});
    }
    ProbeLog& log_;
    double legMs_;
    bool cleaned_ = false;
    eng::GroupPtr group_;
    eng::RectPtr ghost_;
    game::GameState game_;  // of no game started
    game::Scope scope_;
};

// Every moment of a bob cycle, for each transition: the bob's completion due
// in the frame the transition ends never runs once the scene is cleaned, and
// the scene's memory outlives the callback that cleaned it.
TEST(Lifetimes, AScreensTweenEndingInTheFrameItsTransitionEndsNeverRunsAfterClean) {
    for (eng::SceneEffect effect : {eng::SceneEffect::fade, eng::SceneEffect::flip, eng::SceneEffect::none}) {
        for (double leg : {400.0, 250.0, 500.0}) {
            for (int offset = 0; offset < 30; ++offset) {
                Headless h;
                ProbeLog log;
                h->scenes().registerScene("bobbing", [&] { return std::make_unique<BobbingScene>(*h, log, leg); });
                testing_support::registerBlankScene(*h, "empty");
                h->scenes().gotoScene("bobbing");
                h->frame();
                for (int i = 0; i < offset; ++i) h->frame();
                h->scenes().gotoScene("empty", effect, 500);
                h->advance(1500);
                SCOPED_TRACE(std::string(eng::effectName(effect)) + " leg " + std::to_string(leg) + " offset " +
                             std::to_string(offset));
                EXPECT_EQ(log.cleans, 1);
                EXPECT_EQ(log.callsAfterClean, 0);
                EXPECT_EQ(log.destroyed, 1);
                EXPECT_EQ(testing_support::counts(*h).tweens, 0u);
            }
        }
    }
}

// A scene cleaned at the end of a transition (inside a tween's completion)
// is still whole for the rest of that frame's callbacks and is freed at the
// next safe point.
TEST(Lifetimes, ACleanedScenesMemoryGoesAtTheNextSafePoint) {
    // Someone else's completion runs after the transition's end in the same
    // frame for some durations: the scene it cleaned is still there.
    int sameFrame = 0;
    for (double ms = 250; ms <= 450; ms += 1) {
        Headless h;
        ProbeLog log;
        h->scenes().registerScene("bobbing", [&] { return std::make_unique<BobbingScene>(*h, log, 400); });
        testing_support::registerBlankScene(*h, "empty");
        h->scenes().gotoScene("bobbing");
        h->frame();
        h->scenes().gotoScene("empty", eng::SceneEffect::fade, 250);
        auto dot = eng::newRect(*h->stage(), 0, 0, 1, 1);
        long cleanFrame = -1, callFrame = -1;
        int destroyedAtCall = -1;
        h->tween(dot, {.time = ms, .x = 5.0, .onComplete = [&] {
                           callFrame = h->frameCount();
                           if (log.cleans == 1) destroyedAtCall = log.destroyed;
                       }});
        while (h->now() < 800) {
            h->frame();
            if (log.cleans == 1 && cleanFrame < 0) cleanFrame = h->frameCount();
        }
        if (callFrame == cleanFrame && destroyedAtCall >= 0) {
            ++sameFrame;
            EXPECT_EQ(destroyedAtCall, 0) << "freed inside a callback (duration " << ms << ")";
        }
        EXPECT_EQ(log.destroyed, 1);
        dot->removeSelf();
    }
    EXPECT_GT(sameFrame, 0) << "no duration ended in the frame of the transition's end";
}

TEST(Lifetimes, CallbacksCancelledByAnEarlierCallbackOfTheSameFrameNeverRun) {
    Headless h;
    auto& rt = *h;
    auto dot = eng::newRect(*h->stage(), 0, 0, 1, 1);
    int ran = 0;

    // Two timers due in one frame: the first cancels the second.
    eng::TimerHandle second;
    rt.timer(100, [&] { rt.timers().cancel(second); });
    second = rt.timer(110, [&] { ++ran; });
    // Two tweens ending in one frame: the first cancels the second.
    eng::TweenHandle later;
    rt.tween(dot, {.time = 100, .x = 1.0, .onComplete = [&] { rt.tweens().cancel(later); }});
    later = rt.tween(dot, {.time = 110, .y = 1.0, .onComplete = [&] { ++ran; }});
    // A per-frame listener removed by the one before it.
    eng::ListenerId victim = 0;
    const eng::ListenerId killer = rt.listeners().onEnterFrame([&] { rt.listeners().remove(victim); });
    victim = rt.listeners().onEnterFrame([&] { ++ran; });
    rt.advance(200);
    EXPECT_EQ(ran, 0);
    rt.listeners().remove(killer);

    // Two sounds ending in one frame: the first one's completion stops the other.
    auto snd = rt.audio().loadSound("tapsound.wav");
    int secondPlay = -1;
    rt.audio().play(snd, {.onComplete = [&] { rt.audio().stop(secondPlay); }});
    secondPlay = rt.audio().play(snd, {.onComplete = [&] { ++ran; }});
    rt.frame();
    EXPECT_EQ(ran, 0);
    rt.audio().dispose(snd);

    // An alert whose owner ended leaves the screen with it; an answer to it reaches no one.
    game::GameState notStarted;
    {
        game::Scope scope{rt, notStarted};
        scope.showAlert("Title", "Text", {"Yes", "No"}, [&](int) { ++ran; });
        ASSERT_TRUE(rt.services().shownAlert());
    }
    EXPECT_FALSE(rt.services().shownAlert());
    rt.headlessServices().answerAlert(1);
    EXPECT_EQ(ran, 0);
    // An alert whose owner ends in the same frame as the release on its
    // button, by an earlier event of that frame.
    {
        game::Scope scope{rt, notStarted};
        scope.showAlert("Title", "Text", {"Yes", "No"}, [&](int) { ++ran; });
        const auto [x, y] = testing_support::alertButtonCentre(rt, 1);
        rt.input().injectTouch(eng::TouchPhase::Began, x, y);
        rt.frame();
        const eng::ListenerId ender = rt.listeners().onSystem([&](const eng::SystemEvent&) { scope.endAll(); });
        rt.input().injectSystem(eng::SystemEventType::ApplicationSuspend);
        rt.input().injectTouch(eng::TouchPhase::Ended, x, y);
        rt.frame();
        rt.listeners().remove(ender);
    }
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(rt.dialogLayer()->children().empty());
    dot->removeSelf();
}

// An object that removes itself, or a body removed, inside its own callback
// stays whole until the callback has returned.
TEST(Lifetimes, ObjectsAndBodiesRemovedInsideCallbacksGoAtTheNextSafePoint) {
    Headless h;
    auto& rt = *h;
    const long before = eng::DisplayObject::liveCount();
    {
        auto dot = eng::newRect(*h->stage(), 0, 0, 10, 10);
        std::weak_ptr<eng::DisplayObject> weak = dot;
        rt.timer(50, [weak, &rt] {
            auto self = weak.lock();
            ASSERT_TRUE(self);
            eng::DisplayObject* raw = self.get();
            self.reset();
            raw->removeSelf();  // the stage held the last reference
            raw->x = 3;         // still ours until the safe point
            EXPECT_EQ(testing_support::counts(rt).objects, static_cast<size_t>(eng::DisplayObject::liveCount()));
        });
        dot.reset();
        rt.advance(100);
        EXPECT_TRUE(weak.expired());
    }
    EXPECT_EQ(eng::DisplayObject::liveCount(), before);

    rt.physics().start(true);
    auto floor = eng::newRect(*h->stage(), 0, 300, 480, 20);
    rt.physics().addBody(floor, eng::BodyType::Static, {});
    auto box = eng::newRect(*h->stage(), 100, 250, 20, 20);
    rt.physics().addBody(box, eng::BodyType::Dynamic, {});
    int hits = 0;
    box->collision = [&, raw = box.get()](const eng::CollisionEvent& e) {
        if (e.phase != eng::ContactPhase::Began) return;
        ++hits;
        rt.physics().removeBody(raw);
        raw->removeSelf();
        EXPECT_TRUE(raw->removed());
    };
    box.reset();
    rt.advance(2000);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(rt.physics().liveBodies(), 1u);
    rt.physics().stop();
    floor->removeSelf();
}

// The menus as players meet them: a press lands on every frame of the
// ghost's bob, so one of them ends the transition in the frame a bob leg ends.
struct MenuRoad {
    const char* scene;
    const char* button;   // pressed on `scene`
    const char* reaches;  // the scene the press leads to
};

TEST(Lifetimes, PressingAtEveryMomentOfTheBobLeavesTheMenusWhole) {
    const MenuRoad roads[] = {
        {"mainmenu", "SelectCharacterButton", "skinSelect"},
        {"skinSelect", "RightButton", "skinSelect2"},
        {"skinSelect3", "LeftButton", "skinSelect2"},
        {"skinSelect", "MainButton", "mainmenu"},
    };
    for (const auto& road : roads) {
        for (int offset = 0; offset < 26; ++offset) {
            SCOPED_TRACE(std::string(road.scene) + " " + road.button + " offset " + std::to_string(offset));
            menu_tests::Screen s;
            s.enter(road.scene);
            s.at(2500);  // every button shown and settled
            for (int i = 0; i < offset; ++i) s.rt().frame();
            auto b = menu_tests::button(s.rt(), road.button);
            ASSERT_TRUE(b);
            menu_tests::tapOn(s.rt(), b);
            s.rt().advance(1500);
            EXPECT_EQ(s.rt().scenes().currentName(), road.reaches);
            EXPECT_FALSE(s.rt().scenes().changing());
        }
    }
}

TEST(Lifetimes, PlayThenTheFirstStageAtEveryMomentOfTheBob) {
    for (int offset = 0; offset < 26; ++offset) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        menu_tests::Screen s;
        s.enter("mainmenu");
        s.at(2500);
        menu_tests::tapOn(s.rt(), menu_tests::button(s.rt(), "PlayButton"));
        s.rt().advance(400);  // the panel's buttons are shown
        for (int i = 0; i < offset; ++i) s.rt().frame();
        auto first = menu_tests::button(s.rt(), "Level1Button");
        ASSERT_TRUE(first);
        menu_tests::tapOn(s.rt(), first);
        s.rt().advance(1500);
        EXPECT_EQ(s.rt().scenes().currentName(), "stage1Select");
    }
}

// A level entered straight from itself, with the old visit's ghost in the air
// or striking the stacks. The ghost's and the pieces' handlers of the old visit
// are wrapped to note any call after the change; the new visit's world holds
// its own bodies only, and leaving it gives back what was there before.
struct OldVisitCalls {
    bool changed = false;
    int late = 0;
};

void noteLateCalls(testing_support::LevelDriver& d, OldVisitCalls& calls) {
    // The ghost as the stage holds it: the probe only reads.
    eng::ObjPtr ghost = testing_support::findNamed(d.rt(), "ghostFlyer");
    ghost->collision = [&calls, orig = ghost->collision](const eng::CollisionEvent& e) {
        if (calls.changed) ++calls.late;
        orig(e);
    };
    for (auto& p : d.pieces()) {
        if (!p->postCollision) continue;
        p->postCollision = [&calls, orig = p->postCollision](const eng::PostCollisionEvent& e) {
            if (calls.changed) ++calls.late;
            orig(e);
        };
    }
}

enum class Moment { inFlight, firstContact, striking };

void runTo(testing_support::LevelDriver& d, Moment m) {
    const game::LevelProbe& s = d.s();
    d.fling(80, 260);
    if (m == Moment::inFlight) {
        d.frames(3);
        ASSERT_FALSE(s.shot.hit());
        return;
    }
    ASSERT_TRUE(d.until([&] { return s.shot.hit(); }, 3000));
    if (m == Moment::striking) d.frames(8);
}

TEST(Lifetimes, ALevelEnteredStraightFromItselfLeavesNothingOfTheOldVisit) {
    for (Moment m : {Moment::inFlight, Moment::firstContact, Moment::striking}) {
        SCOPED_TRACE("moment " + std::to_string(static_cast<int>(m)));
        testing_support::LevelDriver d;
        const auto before = testing_support::counts(d.rt());
        d.enter(1);
        const size_t bodies = d.rt().physics().liveBodies();
        const size_t listeners = testing_support::counts(d.rt()).listeners;
        ASSERT_EQ(bodies, 10u + 2 + 1);  // pieces, ground strips, ghost
        ASSERT_TRUE(d.untilArmed());
        OldVisitCalls calls;
        noteLateCalls(d, calls);
        std::weak_ptr<const eng::DisplayObject> oldGhost = d.s().shot.ghost();
        runTo(d, m);

        d.rt().scenes().setChangeObserver([&](const eng::SceneChange&) { calls.changed = true; });
        d.rt().scenes().gotoScene("level1");
        d.rt().frame();
        ASSERT_TRUE(calls.changed);
        EXPECT_EQ(d.rt().physics().liveBodies(), bodies);
        EXPECT_EQ(testing_support::counts(d.rt()).listeners, listeners);
        if (auto g = oldGhost.lock()) {
            EXPECT_FALSE(g->body);
            EXPECT_FALSE(g->collision);
        }
        d.rt().advance(3000);
        EXPECT_EQ(calls.late, 0);
        EXPECT_EQ(d.s().pieces.monstersLeft(), 2);
        EXPECT_EQ(d.s().score.points(), 0);
        d.rt().scenes().setChangeObserver(nullptr);
        d.toBlank();
        EXPECT_EQ(testing_support::counts(d.rt()), before);
    }
}

// The same change step by step, as the scene manager makes it: the next visit
// is built first and takes the world over, then the old visit is cleaned. The
// clean alone takes the old visit's bodies and handlers out of that world; it
// does not wait for its group to be removed after it.
TEST(Lifetimes, ALevelsCleanTakesItsBodiesOutOfAWorldTheNextLevelHolds) {
    for (Moment m : {Moment::inFlight, Moment::firstContact, Moment::striking}) {
        SCOPED_TRACE("moment " + std::to_string(static_cast<int>(m)));
        testing_support::LevelDriver d;
        const auto before = testing_support::counts(d.rt());
        d.enter(1);
        const size_t bodies = d.rt().physics().liveBodies();
        ASSERT_TRUE(d.untilArmed());
        OldVisitCalls calls;
        noteLateCalls(d, calls);
        std::weak_ptr<const eng::DisplayObject> oldGhost = d.s().shot.ghost();
        std::vector<std::weak_ptr<eng::DisplayObject>> oldPieces;
        for (auto& p : d.pieces()) oldPieces.push_back(p);
        runTo(d, m);

        eng::Scene* old = d.rt().scenes().current();
        auto next = game::makeLevel(d.rt(), d.h.game(), 1);
        eng::GroupPtr nextGroup = next->newScene();
        old->clean();
        calls.changed = true;
        EXPECT_EQ(d.rt().physics().liveBodies(), bodies);
        EXPECT_TRUE(d.rt().physics().running());
        if (auto g = oldGhost.lock()) {
            EXPECT_FALSE(g->body);
            EXPECT_FALSE(g->collision);
        }
        for (auto& w : oldPieces)
            if (auto p = w.lock()) { EXPECT_FALSE(p->body) << p->name; }
        d.rt().advance(3000);
        EXPECT_EQ(calls.late, 0);
        EXPECT_EQ(d.rt().physics().liveBodies(), bodies);

        next->clean();
        game::removeObject(nextGroup);
        nextGroup.reset();
        d.toBlank();
        next.reset();
        d.rt().frame();
        EXPECT_EQ(testing_support::counts(d.rt()), before);
    }
}

}  // namespace
