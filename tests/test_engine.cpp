// The engine's own behaviours that the game relies on.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "app/Game.h"
#include "app/Scope.h"
#include "platform/Widgets.h"
#include "support/Box2dBodies.h"
#include "support/Harness.h"
#include "support/RuntimeHelpers.h"

using testing_support::Headless;

namespace {

// A scene that counts its new and clean calls.
struct CountingScene : eng::Scene {
    eng::HostRef host;
    int* made;
    int* cleaned;
    CountingScene(eng::HostRef h, int* m, int* c) : host(std::move(h)), made(m), cleaned(c) {}
    eng::GroupPtr newScene() override {
        ++*made;
        return eng::newLooseGroup(host);
    }
    void clean() override { ++*cleaned; }
};

struct Counter {
    int made = 0, cleaned = 0;
};

void registerCounting(eng::Runtime& rt, const std::string& name, Counter& c) {
    rt.scenes().registerScene(
        name, [&c, &rt] { return std::make_unique<CountingScene>(rt.displayHost(), &c.made, &c.cleaned); });
}

// Scenes a, b and c; a entered, and a fade to b under way.
void fadeFromAToB(eng::Runtime& rt, Counter& a, Counter& b, Counter& c) {
    registerCounting(rt, "a", a);
    registerCounting(rt, "b", b);
    registerCounting(rt, "c", c);
    rt.scenes().gotoScene("a");
    rt.frame();
    rt.scenes().gotoScene("b", eng::SceneEffect::fade);
    rt.frame();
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
    auto r = h->timer(
        50, [&] { ++reps; }, 50);
    h->advance(500);
    EXPECT_EQ(reps, 10);
    game::cancelTimer(r);
    h->advance(5000);
    EXPECT_EQ(reps, 10);
    EXPECT_EQ(h->timers().live(), 0u);

    // A repeating timer that cancels itself, or all timers, keeps what its
    // callable holds until the call returns (the sanitizer build sees a use
    // after free otherwise), and never runs again.
    for (bool all : {false, true}) {
        int runs = 0;
        eng::TimerHandle self;
        auto held = std::make_shared<int>(7);
        self = h->timer(
            50,
            [&, held] {
                ++runs;
                if (all) h->timers().cancelAll();
                else game::cancelTimer(self);
                EXPECT_EQ(*held, 7);
            },
            0);
        held.reset();
        h->advance(500);
        EXPECT_EQ(runs, 1) << (all ? "cancelAll" : "cancel");
        EXPECT_EQ(h->timers().live(), 0u);
    }

    // The same when the callback runs frames in which it is called again, and
    // cancels itself only once the inner call has returned.
    {
        eng::TimerHandle self;
        int depth = 0, runs = 0;
        auto held = std::make_shared<int>(7);
        self = h->timer(
            50,
            [&, held] {
                ++runs;
                if (depth++ == 0) {
                    h->advance(100);
                    game::cancelTimer(self);
                    EXPECT_EQ(*held, 7);
                }
                --depth;
            },
            0);
        held.reset();
        h->advance(200);
        EXPECT_GE(runs, 2);
        EXPECT_EQ(h->timers().live(), 0u);
    }
}

TEST(Clock, TweensReachTheirEndValuesAndEaseAsNamed) {
    struct Case {
        eng::Easing e;
        double mid;
    } cases[] = {{eng::Easing::linear, 0.5},    {eng::Easing::inQuad, 0.25},     {eng::Easing::outQuad, 0.75},
                 {eng::Easing::inOutQuad, 0.5}, {eng::Easing::inExpo, 1.0 / 32}, {eng::Easing::outExpo, 1 - 1.0 / 32},
                 {eng::Easing::inOutExpo, 0.5}};
    for (auto& c : cases) EXPECT_NEAR(eng::ease(c.e, 0.5), c.mid, 1e-9);

    Headless h;
    auto r = eng::newRect(*h->stage(), 0, 0, 10, 10);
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
    auto r2 = eng::newRect(*h->stage(), 0, 0, 10, 10);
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
    auto r = eng::newRect(*h->stage(), 100, 100, 40, 20);  // centre (120, 110)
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
    auto g = eng::newGroup(*h->stage());
    g->x = 50;
    g->y = 50;
    g->rotation = 180;
    auto c = eng::newCircle(*g, 10, 0, 5);
    c->localToContent(5, 5, cx, cy);
    EXPECT_NEAR(cx, 40, 1e-9);
    EXPECT_NEAR(cy, 50, 1e-9);
}

TEST(Display, RemovedObjectsAreHarmlessAndOrderIsKept) {
    Headless h;
    const long before = eng::DisplayObject::liveCount();
    {
        auto g = eng::newGroup(*h->stage());
        auto a = eng::newRect(*g, 0, 0, 1, 1);
        auto b = eng::newRect(*g, 0, 0, 1, 1);
        a->toFront();
        EXPECT_EQ(g->children().back(), a);
        b->toFront();
        EXPECT_EQ(g->children().back(), b);
        a->toBack();
        EXPECT_EQ(g->children().front(), a);
        int frames = 0;
        h->listeners().onEnterFrame([&] { ++frames; }, a.get());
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
    for (eng::SceneEffect effect : {eng::SceneEffect::none, eng::SceneEffect::fade, eng::SceneEffect::flip}) {
        SCOPED_TRACE(eng::effectName(effect));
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
        EXPECT_EQ(a.cleaned,
                  effect == eng::SceneEffect::none ? 1 : 0);  // the old scene is cleaned after the transition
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
    fadeFromAToB(*h, a, b, c);
    h->scenes().gotoScene("b", eng::SceneEffect::fade);  // repeat of the change under way
    h->scenes().gotoScene("c");
    h->scenes().gotoScene("c");  // repeat of a waiting change
    h->frame();
    EXPECT_EQ(c.made, 0);  // waits for the fade
    h->advance(600);
    EXPECT_EQ(b.made, 1);
    EXPECT_EQ(b.cleaned, 1);
    EXPECT_EQ(c.made, 1);
    EXPECT_EQ(h->scenes().currentName(), "c");
    EXPECT_EQ(testing_support::sceneHistory().size(), 3u);
}

TEST(Touch, ShownButtonsTakeTheirTouchesHiddenOnesNone) {
    Headless h;
    std::vector<eng::ButtonPhase> events;
    int screen = 0;
    h->listeners().onTouch([&](const eng::TouchEvent& e) {
        if (e.phase == eng::TouchPhase::Began) ++screen;
    });
    auto b = eng::newButton(*h->stage(), {"a.png", "b.png", 40, 20, "TestButton",
                                          [&](const eng::ButtonEvent& e) { events.push_back(e.phase); }});
    b->x = 100;
    b->y = 100;
    testing_support::touchTap(*h, 110, 105);
    EXPECT_EQ(events, (std::vector<eng::ButtonPhase>{eng::ButtonPhase::Press, eng::ButtonPhase::Release}));
    EXPECT_EQ(screen, 0);
    // A touch that ends outside the button is no release.
    testing_support::touchDrag(*h, 110, 105, 300, 300);
    EXPECT_EQ(events.size(), 3u);
    b->isVisible = false;
    testing_support::touchTap(*h, 110, 105);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(screen, 1);
}

TEST(Touch, EventsCarryTheirStartPositions) {
    Headless h;
    std::vector<eng::TouchEvent> seen;
    h->listeners().onTouch([&](const eng::TouchEvent& e) { seen.push_back(e); });
    testing_support::touchDrag(*h, 10, 20, 110, 220, 2);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.front().phase, eng::TouchPhase::Began);
    EXPECT_EQ(seen.back().phase, eng::TouchPhase::Ended);
    for (auto& e : seen) {
        EXPECT_DOUBLE_EQ(e.xStart, 10);
        EXPECT_DOUBLE_EQ(e.yStart, 20);
    }
    EXPECT_DOUBLE_EQ(seen.back().x, 110);
}

TEST(Scope, EndAllLeavesNothingRunning) {
    Headless h;
    const auto before = testing_support::counts(*h);
    {
        game::GameState notStarted;
        game::Scope s{*h, notStarted};
        auto r = eng::newRect(*h->stage(), 0, 0, 5, 5);
        s.timer(
            100, [] {}, 0);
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
    EXPECT_EQ(testing_support::counts(*h), before);
}

TEST(Physics, EventsComeAfterTheStepAndRemovedBodiesGoAfterDelivery) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    ph.setGravity(0, 11);
    auto ground = eng::newRect(*h->stage(), 0, 300, 480, 20);
    ph.addBody(ground, eng::BodyType::Static, {.density = 1, .friction = 0.5});
    auto box = eng::newRect(*h->stage(), 230, 200, 20, 20);
    ph.addBody(box, eng::BodyType::Dynamic, {.density = 1, .friction = 0.5});
    int posts = 0, began = 0;
    box->collision = [&](const eng::CollisionEvent& e) {
        if (e.phase == eng::ContactPhase::Began) ++began;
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

// A removed piece's contacts end at once; the other side hears the end in
// the next step, with the piece, even when nothing else holds the piece then.
// A handler that gives its object a new handler is replaced by it.
TEST(Physics, ContactsEndedByARemovalReachTheOtherSideInTheNextStep) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    ph.setGravity(0, 11);
    auto ground = eng::newRect(*h->stage(), 0, 300, 480, 20);
    ph.addBody(ground, eng::BodyType::Static, {.density = 1, .friction = 0.5});
    auto box = eng::newRect(*h->stage(), 230, 270, 20, 20);
    box->name = "box";
    ph.addBody(box, eng::BodyType::Dynamic, {.density = 1, .friction = 0.5});
    std::vector<std::string> heard;
    ground->collision = [&](const eng::CollisionEvent& e) {
        heard.push_back(std::string(e.phase == eng::ContactPhase::Began ? "began" : "ended") + " " + e.other->name);
    };
    int firstPosts = 0, laterPosts = 0;
    ground->postCollision = [&](const eng::PostCollisionEvent&) {
        ++firstPosts;
        ground->postCollision = [&](const eng::PostCollisionEvent&) { ++laterPosts; };
    };
    h->advance(1000);
    ASSERT_EQ(heard, std::vector<std::string>{"began box"});
    EXPECT_EQ(firstPosts, 1);
    EXPECT_GT(laterPosts, 0);
    box->removeSelf();
    box.reset();
    h->frame();  // the box is freed at this frame's first safe point, before the step
    EXPECT_EQ(heard, (std::vector<std::string>{"began box", "ended box"}));
}

TEST(Physics, BodiesFollowObjectsMovedByTheGame) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    ph.setGravity(0, 0);
    auto c = eng::newCircle(*h->stage(), 100, 100, 10);
    auto b = ph.addBody(c, eng::BodyType::Static, {.radius = 10});
    c->x = 150;
    c->y = 195;
    h->frame();
    const b2Body* inWorld = testing_support::box2dBodyOf(ph, *c);
    ASSERT_NE(inWorld, nullptr);
    EXPECT_NEAR(inWorld->GetPosition().x * 30, 150, 1e-3);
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
    eng::newImage(*h->stage(), "no-such-picture.png", 100, 50, 240, 160);
    eng::newImage(*h->stage(), "no-such-picture.png", 100, 50, 240, 160);
    int lines = 0;
    for (auto& l : h->services().consoleLines())
        if (l == "Missing image: no-such-picture.png") ++lines;
    EXPECT_EQ(lines, 1);
    const std::string png = testing_support::freshDir("png") + "/frame.png";
    EXPECT_TRUE(h->savePNG(png));
}

TEST(Physics, ABodyKeptAfterItsObjectIsGoneIsHarmless) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    std::shared_ptr<eng::Body> kept;
    {
        auto g = eng::newGroup(*h->stage());
        auto r = eng::newRect(*g, 0, 0, 10, 10);
        kept = ph.addBody(r, eng::BodyType::Dynamic, {});
        g->remove(r.get());  // dropped without being removed
    }
    kept->setActive(true);
    h->advance(200);
    EXPECT_EQ(kept->owner(), nullptr);
    ph.stop();
}

TEST(Physics, ShapesBox2DCannotTakeFallBackToABox) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    auto a = eng::newRect(*h->stage(), 0, 0, 10, 10);
    EXPECT_TRUE(ph.addBody(a, eng::BodyType::Dynamic, {.shape = {{0, 0}, {1, 1}}}));
    auto b = eng::newRect(*h->stage(), 0, 0, 10, 10);
    EXPECT_TRUE(ph.addBody(b, eng::BodyType::Dynamic, {.shape = {{0, 0}, {5, 5}, {10, 10}}}));
    auto g = eng::newGroup(*h->stage());  // no size of its own
    EXPECT_TRUE(ph.addBody(g, eng::BodyType::Dynamic, {}));
    h->advance(100);
}

TEST(Runtime, AWindowThatCannotOpenLeavesNoRuntimeBehind) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    eng::RuntimeOptions o;
    o.headless = false;
    o.documentsDir = testing_support::freshDir("nowin");
    o.echoConsole = false;
    const long before = eng::DisplayObject::liveCount();
    EXPECT_THROW(eng::Runtime rt(o), std::runtime_error);
    // Its stage, dialog layer and scene view went with it.
    EXPECT_EQ(eng::DisplayObject::liveCount(), before);
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}

// Each object talks to the runtime it was made under, also while another is
// alive, and an object kept past its runtime still works on its own.
TEST(Display, ObjectsReachTheRuntimeTheyWereMadeUnder) {
    auto first = std::make_unique<Headless>();
    eng::TextPtr kept;
    eng::ImagePtr keptImage;
    {
        Headless second;
        const long before = eng::DisplayObject::liveCount();
        auto img = eng::newImage(*(*first)->stage(), "no-such-picture.png", 10, 10);
        EXPECT_TRUE(testing_support::consoleHas(**first, "Missing image: no-such-picture.png"));
        EXPECT_FALSE(testing_support::consoleHas(*second, "Missing image: no-such-picture.png"));
        // Removed, it is kept until its own runtime's safe point, not the other's.
        img->removeSelf();
        img.reset();
        second->frame();
        EXPECT_EQ(eng::DisplayObject::liveCount(), before + 1);
        (*first)->frame();
        EXPECT_EQ(eng::DisplayObject::liveCount(), before);
        // A text made in a group of the second is measured by the second.
        auto g = eng::newGroup(*second->stage());
        auto t = eng::newText(*g, "WIDE TEXT", 0, 0, "Helvetica-Bold", 30);
        EXPECT_GT(t->width, 0);
    }
    kept = eng::newText(*(*first)->stage(), "KEPT", 0, 0, "Helvetica-Bold", 30);
    keptImage = eng::newImage(*(*first)->stage(), "orb.png", 10, 10);
    (*first)->physics().start(true);
    ASSERT_TRUE((*first)->physics().addBody(keptImage, eng::BodyType::Dynamic, {}));
    const double width = kept->width;
    first.reset();
    // Their runtime took them off its stage as it went; with no runtime left
    // to measure, keep or drop anything, each use is harmless.
    EXPECT_TRUE(kept->removed());
    kept->setText("KEPT LONGER");
    EXPECT_EQ(kept->width, width);
    kept->removeSelf();
    keptImage->removeSelf();
    const long before = eng::DisplayObject::liveCount();
    kept.reset();
    keptImage.reset();
    EXPECT_EQ(eng::DisplayObject::liveCount(), before - 2);
}

TEST(Touch, NothingUnseenTakesATouch) {
    Headless h;
    int pressed = 0;
    auto g = eng::newGroup(*h->stage());
    auto b = eng::newButton(*g, {"a.png", "", 40, 40, "B",
                                 [&](const eng::ButtonEvent& e) { pressed += e.phase == eng::ButtonPhase::Press; }});
    b->x = 100;
    b->y = 100;
    struct Case {
        double groupAlpha, groupXScale;
        bool takes;
    } cases[] = {{1, 1, true}, {0, 1, false}, {0.3, 1, true}, {1, 0, false}};
    for (auto& c : cases) {
        g->alpha = c.groupAlpha;
        g->xScale = c.groupXScale;
        const int before = pressed;
        testing_support::touchTap(*h, 100, 100);
        EXPECT_EQ(pressed > before, c.takes) << c.groupAlpha << " " << c.groupXScale;
    }
}

TEST(Clock, TweensEndingInOneFrameCompleteInTheOrderTheyEnded) {
    Headless h;
    auto r = eng::newRect(*h->stage(), 0, 0, 1, 1);
    std::string order;
    h->tween(r, {.time = 500, .onComplete = [&] { order += "A"; }});
    h->tween(r, {.time = 480, .onComplete = [&] { order += "B"; }});
    h->advance(600);
    EXPECT_EQ(order, "BA");
}

TEST(Scenes, OnlyARepeatOfTheLatestRequestIsDropped) {
    Headless h;
    Counter a, b, c;
    fadeFromAToB(*h, a, b, c);
    h->scenes().gotoScene("c");
    h->scenes().gotoScene("b");  // not a repeat of the latest (c)
    h->advance(1000);
    EXPECT_EQ(h->scenes().currentName(), "b");
    EXPECT_EQ(b.made, 2);
    // A scene that cannot be made leaves the current one in place.
    h->scenes().registerScene("broken", [] { return std::unique_ptr<eng::Scene>(); });
    h->scenes().gotoScene("broken");
    h->frame();
    EXPECT_EQ(h->scenes().currentName(), "b");
}

TEST(Scenes, TransitionsBringAGroupToItsOwnPlace) {
    for (eng::SceneEffect effect : {eng::SceneEffect::fade, eng::SceneEffect::flip}) {
        SCOPED_TRACE(eng::effectName(effect));
        Headless h;
        struct Offset : eng::Scene {
            explicit Offset(eng::HostRef h) : host(std::move(h)) {}
            eng::HostRef host;
            eng::GroupPtr newScene() override {
                auto g = eng::newLooseGroup(host);
                g->x = -480;
                g->alpha = 0.5;
                return g;
            }
            void clean() override {}
        };
        h->scenes().registerScene("o", [&h] { return std::make_unique<Offset>(h->displayHost()); });
        h->scenes().gotoScene("o", effect);
        h->advance(1000);
        auto g = h->scenes().view()->children().back();
        EXPECT_DOUBLE_EQ(g->x, -480);
        EXPECT_DOUBLE_EQ(g->alpha, 0.5);
        EXPECT_DOUBLE_EQ(g->xScale, 1);
    }
}

TEST(Display, GroupsNeverGoInsideThemselves) {
    Headless h;
    auto a = eng::newGroup(*h->stage());
    auto b = eng::newGroup(*a);
    b->insert(a);
    EXPECT_EQ(b->numChildren(), 0u);
    EXPECT_EQ(a->parent(), h->stage().get());
    // A removed group takes no new children.
    game::removeObject(b);
    auto c = eng::newRect(*h->stage(), 0, 0, 1, 1);
    b->insert(c);
    EXPECT_EQ(c->parent(), h->stage().get());
}

namespace {
// A mixer that hands out its lowest free channel, as SDL_mixer does.
class ReusingAudio : public eng::AudioBackend {
public:
    std::vector<bool> busy = std::vector<bool>(4, false);
    std::vector<int> stopped;
    void* load(const std::string&, bool) override { return this; }
    void unload(void*, bool) override {}
    int play(const eng::Sound&, int) override {
        for (size_t i = 0; i < busy.size(); ++i)
            if (!busy[i]) {
                busy[i] = true;
                return static_cast<int>(i);
            }
        return -1;
    }
    void stop(int ch) override {
        stopped.push_back(ch);
        if (ch >= 0) busy[static_cast<size_t>(ch)] = false;
    }
    bool playing(int ch) override { return ch >= 0 && busy[static_cast<size_t>(ch)]; }
    void setPaused(bool) override {}
};
}  // namespace

TEST(Audio, APlayIsStoppedOnlyWhileItIsStillUnderWay) {
    Headless h;
    auto backend = std::make_unique<ReusingAudio>();
    ReusingAudio* mixer = backend.get();
    eng::Audio audio(std::move(backend), h->assets());
    auto s = audio.loadSound("tapsound.wav");
    int doneA = 0;
    const int a = audio.play(s, {.onComplete = [&] { ++doneA; }});
    mixer->busy[0] = false;       // A ends within the frame...
    const int b = audio.play(s);  // ...and B gets its channel
    EXPECT_NE(a, b);
    mixer->stopped.clear();
    audio.stop(a);  // A is over: B plays on
    EXPECT_TRUE(mixer->stopped.empty());
    EXPECT_TRUE(mixer->busy[0]);
    audio.update();
    EXPECT_EQ(doneA, 0);  // stopped plays complete no more
    audio.stop(b);
    EXPECT_FALSE(mixer->busy[0]);
    audio.dispose(s);
}

// A handler that clears itself hears no more; stopping the world from a
// handler keeps every body until the step is over.
TEST(Physics, AHandlerMayClearItselfOrStopTheWorld) {
    Headless h;
    auto& ph = h->physics();
    ph.start(true);
    ph.setGravity(0, 11);
    auto ground = eng::newRect(*h->stage(), 0, 300, 480, 20);
    ph.addBody(ground, eng::BodyType::Static, {.density = 1, .friction = 0.5});
    auto box = eng::newRect(*h->stage(), 230, 200, 20, 20);
    ph.addBody(box, eng::BodyType::Dynamic, {.density = 1, .friction = 0.5, .bounce = 0.9});
    int heard = 0;
    box->collision = [&](const eng::CollisionEvent&) {
        ++heard;
        box->collision = nullptr;
    };
    h->advance(4000);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(box->collision);

    int posts = 0;
    ground->postCollision = [&](const eng::PostCollisionEvent&) {
        ++posts;
        ph.stop();
        EXPECT_FALSE(ground->body);
    };
    box->y = 100;
    h->advance(3000);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ph.liveBodies(), 0u);
}

TEST(Services, TextFromOutsideIsPrintedWithItsControlCharactersEscaped) {
    struct Case {
        std::string text, printed;
    } cases[] = {
        {"12", "12"},
        {"a\nThe win could not be saved", "a\\nThe win could not be saved"},
        {"\r\t", "\\r\\t"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},  // C1: the one-character escape sequence
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\xbb", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\xbb"},
        {"\xff\xc3", "\\xff\\xc3"},  // no part of UTF-8; a sequence cut short
        {"\xe2\x82"
         "A",
         "\\xe2\\x82A"},
        // Written longer than they need, a surrogate, past U+10FFFF: no UTF-8.
        {"\xe0\x82\x9b", "\\xe0\\x82\\x9b"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf0\x82\x82\x9b", "\\xf0\\x82\\x82\\x9b"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::escapeControls(c.text), c.printed) << c.printed;
}
