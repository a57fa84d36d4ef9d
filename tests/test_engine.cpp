// The engine's own behaviours that the game relies on.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "app/Game.h"
#include "app/Scope.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

using testing_support::Headless;

namespace {

// A scene that counts its new and clean calls.
struct CountingScene : eng::Scene {
    int* made;
    int* cleaned;
    CountingScene(int* m, int* c) : made(m), cleaned(c) {}
    eng::GroupPtr newScene() override {
        ++*made;
        return std::make_shared<eng::Group>();
    }
    void clean() override { ++*cleaned; }
};

struct Counter {
    int made = 0, cleaned = 0;
};

void registerCounting(eng::Runtime& rt, const std::string& name, Counter& c) {
    rt.scenes().registerScene(name, [&c] { return std::make_unique<CountingScene>(&c.made, &c.cleaned); });
}

}  // namespace

TEST(Clock, TimersFireOnTheVirtualClockAndCancelSafely) {
    Headless h;
    int fired = 0;
    auto t = h->timer(1000, [&] { ++fired; });
    h->advance(999);
    EXPECT_EQ(fired, 0);
    h->advance(1);
    EXPECT_EQ(fired, 1);
    h->advance(2000);
    EXPECT_EQ(fired, 1);
    // Cancelling a fired, a cancelled or a missing handle does nothing.
    game::cancelTimer(t);
    game::cancelTimer(t);
    game::cancelTimer(nullptr);

    int reps = 0;
    auto r = h->timer(50, [&] { ++reps; }, 50);
    h->advance(500);
    EXPECT_EQ(reps, 10);
    game::cancelTimer(r);
    h->advance(5000);
    EXPECT_EQ(reps, 10);
    EXPECT_EQ(h->timers().live(), 0u);
}

TEST(Clock, TweensReachTheirEndValuesAndEaseAsNamed) {
    struct Case {
        eng::Easing e;
        double mid;
    } cases[] = {{eng::Easing::linear, 0.5},   {eng::Easing::inQuad, 0.25},   {eng::Easing::outQuad, 0.75},
                 {eng::Easing::inOutQuad, 0.5}, {eng::Easing::inExpo, 1.0 / 32}, {eng::Easing::outExpo, 1 - 1.0 / 32},
                 {eng::Easing::inOutExpo, 0.5}};
    for (auto& c : cases) EXPECT_NEAR(eng::ease(c.e, 0.5), c.mid, 1e-9);

    Headless h;
    auto r = eng::newRect(nullptr, 0, 0, 10, 10);
    bool done = false;
    // No duration named: 500 ms.
    h->tween(r, {.x = 100.0, .alpha = 0.0, .onComplete = [&] { done = true; }});
    h->advance(300);
    EXPECT_NEAR(r->x, 5 + (100 - 5) * 0.6, 1e-6);
    EXPECT_FALSE(done);
    h->advance(200);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_DOUBLE_EQ(r->alpha, 0);
    EXPECT_TRUE(done);

    // A delay holds the start value; a cancelled tween never completes.
    auto r2 = eng::newRect(nullptr, 0, 0, 10, 10);
    bool done2 = false;
    auto tw = h->tween(r2, {.time = 100, .delay = 100, .y = 50.0, .onComplete = [&] { done2 = true; }});
    h->advance(100);
    EXPECT_DOUBLE_EQ(r2->y, 5);
    game::cancelTween(tw);
    h->advance(500);
    EXPECT_FALSE(done2);
    EXPECT_EQ(h->tweens().live(), 0u);
}

TEST(Display, ReferencePointsHoldUnderRotationAndScale) {
    Headless h;
    auto r = eng::newRect(nullptr, 100, 100, 40, 20);  // centre (120, 110)
    r->setReferencePoint(eng::RefPoint::TopLeft);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_DOUBLE_EQ(r->y, 100);
    r->rotation = 90;  // turns clockwise about the top-left corner
    r->xScale = 2;
    double cx, cy;
    r->localToContent(40, 0, cx, cy);  // the top-right corner
    EXPECT_NEAR(cx, 100, 1e-9);
    EXPECT_NEAR(cy, 180, 1e-9);
    EXPECT_TRUE(r->contains(95, 150));
    EXPECT_FALSE(r->contains(105, 150));

    // Groups carry their children: a child at (10, 0) of a group at (50, 50) turned 180.
    auto g = eng::newGroup(nullptr);
    g->x = 50;
    g->y = 50;
    g->rotation = 180;
    auto c = eng::newCircle(g.get(), 10, 0, 5);
    c->localToContent(5, 5, cx, cy);
    EXPECT_NEAR(cx, 40, 1e-9);
    EXPECT_NEAR(cy, 50, 1e-9);
}

TEST(Display, RemovedObjectsAreHarmlessAndOrderIsKept) {
    Headless h;
    const long before = eng::DisplayObject::liveCount();
    {
        auto g = eng::newGroup(nullptr);
        auto a = eng::newRect(g.get(), 0, 0, 1, 1);
        auto b = eng::newRect(g.get(), 0, 0, 1, 1);
        a->toFront();
        EXPECT_EQ(g->children().back(), a);
        b->toFront();
        EXPECT_EQ(g->children().back(), b);
        a->toBack();
        EXPECT_EQ(g->children().front(), a);
        int frames = 0;
        h->onEnterFrame([&] { ++frames; }, a.get());
        h->frame();
        EXPECT_EQ(frames, 1);
        game::removeObject(g);
        game::removeObject(g);
        game::removeObject(nullptr);
        EXPECT_TRUE(a->removed());
        h->frame();
        EXPECT_EQ(frames, 1);  // the object's per-frame listener went with it
        // A late tween on a removed object does nothing harmful.
        h->tween(a, {.time = 100, .x = 5.0});
        h->advance(200);
    }
    EXPECT_EQ(eng::DisplayObject::liveCount(), before);
}

TEST(Scenes, FadeAndFlipCallNewAndCleanOnceEach) {
    for (std::string effect : {"", "fade", "flip"}) {
        SCOPED_TRACE(effect);
        Headless h;
        Counter a, b;
        registerCounting(*h, "a", a);
        registerCounting(*h, "b", b);
        h->scenes().gotoScene("a");
        h->frame();
        EXPECT_EQ(a.made, 1);
        h->scenes().gotoScene("b", effect);
        h->frame();
        EXPECT_EQ(b.made, 1);
        EXPECT_EQ(a.cleaned, effect.empty() ? 1 : 0);  // the old scene is cleaned after the transition
        h->advance(600);
        EXPECT_EQ(a.cleaned, 1);
        EXPECT_EQ(b.made, 1);
        EXPECT_EQ(b.cleaned, 0);
        EXPECT_EQ(h->scenes().currentName(), "b");
        EXPECT_EQ(h->scenes().view()->numChildren(), 1u);
    }
}

TEST(Scenes, AChangeDuringAChangeFollowsItAndRepeatsAreDropped) {
    Headless h;
    Counter a, b, c;
    registerCounting(*h, "a", a);
    registerCounting(*h, "b", b);
    registerCounting(*h, "c", c);
    h->scenes().gotoScene("a");
    h->frame();
    h->scenes().gotoScene("b", "fade");
    h->frame();
    h->scenes().gotoScene("b", "fade");  // repeat of the change under way
    h->scenes().gotoScene("c");
    h->scenes().gotoScene("c");  // repeat of a waiting change
    h->frame();
    EXPECT_EQ(c.made, 0);  // waits for the fade
    h->advance(600);
    EXPECT_EQ(b.made, 1);
    EXPECT_EQ(b.cleaned, 1);
    EXPECT_EQ(c.made, 1);
    EXPECT_EQ(h->scenes().currentName(), "c");
    EXPECT_EQ(h->scenes().history().size(), 3u);
}

TEST(Touch, ShownButtonsTakeTheirTouchesHiddenOnesNone) {
    Headless h;
    std::vector<std::string> events;
    int screen = 0;
    h->onTouch([&](const eng::TouchEvent& e) {
        if (e.phase == "began") ++screen;
    });
    auto b = eng::newButton(nullptr, {"a.png", "b.png", 40, 20, "TestButton", [&](const eng::ButtonEvent& e) { events.push_back(e.phase); }});
    b->x = 100;
    b->y = 100;
    h->touchTap(110, 105);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(screen, 0);
    // A touch that ends outside the button is no release.
    h->touchDrag(110, 105, 300, 300);
    EXPECT_EQ(events.size(), 3u);
    b->isVisible = false;
    h->touchTap(110, 105);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(screen, 1);
}

TEST(Touch, EventsCarryTheirStartPositions) {
    Headless h;
    std::vector<eng::TouchEvent> seen;
    h->onTouch([&](const eng::TouchEvent& e) { seen.push_back(e); });
    h->touchDrag(10, 20, 110, 220, 2);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.front().phase, "began");
    EXPECT_EQ(seen.back().phase, "ended");
    for (auto& e : seen) {
        EXPECT_DOUBLE_EQ(e.xStart, 10);
        EXPECT_DOUBLE_EQ(e.yStart, 20);
    }
    EXPECT_DOUBLE_EQ(seen.back().x, 110);
}

TEST(Scope, EndAllLeavesNothingRunning) {
    Headless h;
    const auto before = h->counts();
    {
        game::Scope s;
        auto r = eng::newRect(nullptr, 0, 0, 5, 5);
        s.timer(100, [] {}, 0);
        s.tween(r, {.time = 1000, .x = 5.0});
        s.onTouch([](const eng::TouchEvent&) {});
        s.onEnterFrame([] {});
        auto snd = s.loadSound("tapsound.wav");
        s.play(snd);
        h->advance(100);
        s.endAll();
        game::removeObject(r);
    }
    h->frame();
    EXPECT_EQ(h->counts(), before);
}

TEST(Physics, EventsComeAfterTheStepAndRemovedBodiesGoAfterDelivery) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    ph.setGravity(0, 11);
    auto ground = eng::newRect(nullptr, 0, 300, 480, 20);
    ph.addBody(ground, eng::BodyType::Static, {.density = 1, .friction = 0.5});
    auto box = eng::newRect(nullptr, 230, 200, 20, 20);
    ph.addBody(box, eng::BodyType::Dynamic, {.density = 1, .friction = 0.5});
    int posts = 0, began = 0;
    box->collision = [&](const eng::CollisionEvent& e) {
        if (e.phase == "began") ++began;
        EXPECT_EQ(e.other, ground);
    };
    box->postCollision = [&](const eng::PostCollisionEvent& e) {
        ++posts;
        EXPECT_GT(e.force, 0);
        // Removing during delivery is safe: the body goes after it.
        game::removeObject(box);
    };
    h->advance(3000);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ph.liveBodies(), 1u);
    ph.stop();
    EXPECT_EQ(ph.liveBodies(), 0u);
    EXPECT_FALSE(ground->body);
}

TEST(Physics, BodiesFollowObjectsMovedByTheGame) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    ph.setGravity(0, 0);
    auto c = eng::newCircle(nullptr, 100, 100, 10);
    auto b = ph.addBody(c, eng::BodyType::Static, {.radius = 10});
    c->x = 150;
    c->y = 195;
    h->frame();
    EXPECT_NEAR(b->raw()->GetPosition().x * 30, 150, 1e-3);
    // A force applied once acts over one step of 1/30 s.
    b->setType(eng::BodyType::Dynamic);
    b->applyForceToCenter(30, 0);
    h->frame();
    double vx, vy;
    b->linearVelocity(vx, vy);
    EXPECT_NEAR(vx, 30.0 / 30.0 / b->mass() * 30.0, 1e-3);
}

TEST(Render, MissingPicturesDrawAPlaceholderAndPrintOneLine) {
    Headless h;
    eng::newImage(nullptr, "no-such-picture.png", 100, 50, 240, 160);
    eng::newImage(nullptr, "no-such-picture.png", 100, 50, 240, 160);
    int lines = 0;
    for (auto& l : h->consoleLines())
        if (l == "Missing image: no-such-picture.png") ++lines;
    EXPECT_EQ(lines, 1);
    const std::string png = testing_support::freshDir("png") + "/frame.png";
    EXPECT_TRUE(h->savePNG(png));
}
