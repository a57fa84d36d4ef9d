// Touch control: the one screen-wide touch handler. Aiming and flinging the
// waiting ghost, tapping to go on, ending a decided level at the next touch,
// and moving the camera by drags and swipes.
#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRingStart = 0.1, kRingAlpha = 0.75;
constexpr double kRingPerUnit = -0.02, kRingLimit = -2.45;
constexpr double kArrowPerUnit = 0.01, kArrowLimit = 1.2;
constexpr double kDistanceShownLimit = 150;
constexpr double kShrinkMs = 175;
constexpr double kTrailDelayMs = 50, kTrailEveryMs = 50;
constexpr int kTrailDots = 50;
constexpr double kSlideMs = 700, kSnapBackMs = 100, kSwipeResumeMs = 200;
}  // namespace

bool LevelScene::inAimBox(double x, double y) {
    return x > level::aimBoxLeft && x < level::aimBoxRight && y > level::aimBoxTop && y < level::aimBoxBottom;
}

void LevelScene::handleTouch(const eng::TouchEvent& e) {
    if (!playLive) return;
    GhostFlyer& g = *ghostFlyer;
    bool releasedNow = false;

    // The first branch whose condition holds, and no other. While a release is
    // on its way to its launch, no touch aims or releases again: a shot is
    // flung once.
    if (e.phase == "began" && !g.inAir && inAimBox(e.xStart, e.yStart) && viewSide == "left" && !ringShrinking) {
        aimStart();
    } else if (e.phase == "began" && awaitingTap) {
        awaitingTap = false;
        cancelTimer(promptBlinkTimer);
        continuePrompt->isVisible = false;
        carryOut(decide(DecisionPlace::tapToContinue));
    } else if (e.phase == "began") {
        cancelTimer(promptBlinkTimer);
        continuePrompt->isVisible = false;
        const Decision d = decide(DecisionPlace::touchDuringPlay);
        if (d != Decision::goOn) carryOut(d);
    } else if (e.phase == "ended" && !g.isReady && !g.inAir && swipeReady) {
        swipe(e);
    } else if (e.phase == "ended" && g.isReady && !ringShrinking) {
        release(e);
        releasedNow = true;
    }

    if (aimRing->isVisible && (!ringShrinking || releasedNow)) aimUpdate(e);
    if (swipeReady) drag(e);
}

void LevelScene::aimStart() {
    GhostFlyer& g = *ghostFlyer;
    cancelTween(hoverTween);
    g.y = level::launchY;
    g.isReady = true;
    aimRing->x = g.x;
    aimRing->y = g.y;
    aimRing->alpha = kRingAlpha;
    aimRing->xScale = aimRing->yScale = kRingStart;
    aimRing->isVisible = true;
    aimArrow->isVisible = true;
}

void LevelScene::aimUpdate(const eng::TouchEvent& e) {
    GhostFlyer& g = *ghostFlyer;
    const double dx = e.x - g.x, dy = e.y - g.y;
    const double d = std::ceil(std::sqrt(dy * dy + dx * dx));
    double ring = kRingPerUnit * d;
    if (ring <= kRingLimit) ring = kRingLimit;
    aimRing->xScale = aimRing->yScale = ring;
    double arrow = kArrowPerUnit * d;
    if (arrow >= kArrowLimit) arrow = kArrowLimit;
    aimArrow->yScale = arrow;
    eng::Runtime::current().print("distanceBetween: " + numberText(std::min(d, kDistanceShownLimit)));
    const double angle = std::ceil(std::atan2(dy, dx) * 180.0 / kPi) + 90;
    g.rotation = angle + 180;
    aimArrow->rotation = g.rotation;
}

void LevelScene::release(const eng::TouchEvent& e) {
    ringShrinking = true;
    const double rx = e.x, ry = e.y;
    ringShrinkTween = scope.tween(aimRing, {.time = kShrinkMs,
                                            .xScale = kRingStart,
                                            .yScale = kRingStart,
                                            .onComplete = [this, rx, ry] { launchGhost(rx, ry); }});
    scope.play(launchSfx);
    pauseButton->isVisible = false;
    pauseButton->isActive = false;
}

void LevelScene::launchGhost(double releaseX, double releaseY) {
    auto& rt = eng::Runtime::current();
    GhostFlyer& g = *ghostFlyer;
    ringShrinking = false;
    // A touch during the shrink may have ended the level: nothing is flung then.
    if (levelEnded) return;
    cancelTween(hoverTween);
    aimRing->isVisible = false;
    aimArrow->isVisible = false;
    swipeReady = false;

    auto clampForce = [](double f) {
        if (f >= level::launchForceLimit) return level::launchForceLimit;
        if (f <= -level::launchForceLimit) return -level::launchForceLimit;
        return f;
    };
    const double fx = clampForce(level::launchForcePerUnit * (releaseX - g.x));
    const double fy = clampForce(level::launchForcePerUnit * (releaseY - g.y));
    rt.print("xForce: " + numberText(fx));
    rt.print("yForce: " + numberText(fy));

    scope.play(flightSfx);
    g.stopAtFrame(2);
    if (g.body) {
        g.body->setType(eng::BodyType::Dynamic);
        // A force for the one step that follows.
        g.body->applyForceToCenter(fx, fy);
    }
    g.isReady = false;
    g.inAir = true;

    while (trailLayer->numChildren() > 0) removeObject(trailLayer->children().back());
    trailStartTimer = scope.timer(kTrailDelayMs, [this] { startTrail(); });

    launchFlare->x = g.x;
    launchFlare->y = g.y;
    launchFlare->isVisible = true;
}

void LevelScene::startTrail() { trailTimer = scope.timer(kTrailEveryMs, [this] { dropTrailDot(); }, kTrailDots); }

void LevelScene::dropTrailDot() {
    GhostFlyer& g = *ghostFlyer;
    auto dot = eng::newCircle(trailLayer.get(), g.x, g.y, g.trailNum == 0 ? 2.5 : 1.5);
    dot->fill = {255, 255, 255, 255};
    g.trailNum = g.trailNum == 0 ? 1 : 0;
}

void LevelScene::swipe(const eng::TouchEvent& e) {
    auto& rt = eng::Runtime::current();
    const bool left = e.xStart > e.x, right = e.xStart < e.x;
    if (left && viewSide == "left" && e.xStart > level::swipeStartX) {
        rt.print("Swiped left!");
        swipeReady = false;
        cancelTween(panTween);
        if (e.xStart - e.x >= level::swipeDistance)
            panTween = scope.tween(worldLayer, {.time = kSlideMs, .x = level::targetViewX, .onComplete = [this] {
                                                    swipedToTargets();
                                                }});
        else
            panTween = scope.tween(worldLayer, {.time = kSnapBackMs, .x = level::launchViewX, .onComplete = [this] {
                                                    swipeReady = true;
                                                }});
    } else if (right && viewSide == "right") {
        rt.print("Swiped right!");
        swipeReady = false;
        cancelTween(panTween);
        if (e.x - e.xStart >= level::swipeDistance)
            panTween = scope.tween(worldLayer, {.time = kSlideMs, .x = level::launchViewX, .onComplete = [this] {
                                                    swipedToLauncher();
                                                }});
        else
            panTween = scope.tween(worldLayer, {.time = kSnapBackMs, .x = level::targetViewX, .onComplete = [this] {
                                                    swipeReady = true;
                                                }});
    }
}

void LevelScene::swipedToTargets() {
    viewSide = "right";
    swipeResumeTimer = scope.timer(kSwipeResumeMs, [this] { swipeReady = true; });
}

void LevelScene::swipedToLauncher() {
    viewSide = "left";
    swipeResumeTimer = scope.timer(kSwipeResumeMs, [this] { swipeReady = true; });
}

void LevelScene::drag(const eng::TouchEvent& e) {
    if (viewSide == "left" && e.xStart > level::swipeStartX) {
        worldLayer->x = std::min(0.0, e.x - e.xStart);
    } else if (viewSide == "right") {
        worldLayer->x = std::max(level::targetViewX, e.x - e.xStart + level::targetViewX);
    }
}

}  // namespace game
