// The world: backdrop, clouds, trees, the ground strips with their bodies,
// and the per-frame step (camera follow, tilt limit, flare, cloud drift and
// the ghost leaving the field).
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {
constexpr double kFollowLeft = 240, kFollowRight = 720;
constexpr double kTiltMin = -45, kTiltMax = 30;
constexpr double kCloudDrift = 0.5;
constexpr double kCloudWrapAt = -240, kCloudWrapTo = 1680;
}  // namespace

void LevelScene::buildBackdrop() {
    eng::Group* w = worldLayer.get();
    // The two halves are placed by the midpoints of their left edges.
    leftBackdrop = eng::newImage(w, record.leftBackdropFile, 480, 320);
    leftBackdrop->setReferencePoint(eng::RefPoint::CenterLeft);
    leftBackdrop->x = 0;
    leftBackdrop->y = 160;
    rightBackdrop = eng::newImage(w, record.rightBackdropFile, 480, 320);
    rightBackdrop->setReferencePoint(eng::RefPoint::CenterLeft);
    rightBackdrop->x = 480;
    rightBackdrop->y = 160;
    cloudStrip1 = eng::newImage(w, "clouds-left.png", 480, 320, 240, 160);
    cloudStrip2 = eng::newImage(w, "clouds-right.png", 480, 320, 720, 160);
    cloudStrip3 = eng::newImage(w, "clouds-left.png", 480, 320, 1200, 160);
    cloudStrip4 = eng::newImage(w, "clouds-right.png", 480, 320, 1680, 160);
    eng::newImage(w, "trees-left.png", 480, 320, 240, 160);
    eng::newImage(w, "trees-right.png", 480, 320, 720, 160);
}

void LevelScene::buildTerrain() {
    auto& physics = eng::Runtime::current().physics();
    eng::Group* w = worldLayer.get();
    padLight = eng::newImage(w, "groundlight.png", 228, 156, 150, 190);
    // Each strip's bottom-left corner is at (0, 320) or (480, 320); the strip
    // is held by its centre so that its body shares the centre.
    const eng::FixtureDef ground{.density = 1,
                                 .friction = 0.5,
                                 .bounce = 0,
                                 .shape = {{-240, -18}, {240, -18}, {240, 18}, {-240, 18}}};
    groundLeft = eng::newImage(w, "ground1.png", 480, 76, 240, 282);
    groundLeft->myName = "ground";
    groundLeft->name = "groundLeft";
    physics.addBody(groundLeft, eng::BodyType::Static, ground);
    groundRight = eng::newImage(w, "ground2.png", 480, 76, 720, 282);
    groundRight->myName = "ground";
    groundRight->name = "groundRight";
    physics.addBody(groundRight, eng::BodyType::Static, ground);
}

void LevelScene::frameTick() {
    if (!playLive) return;
    GhostFlyer& g = *ghostFlyer;

    // Camera follow, held off while the round flow slides the world, so that
    // the slide is seen whole.
    const bool sliding = worldSlide && !worldSlide->finished;
    if (g.x > kFollowLeft && g.x < kFollowRight && !awaitingTap && !sliding) worldLayer->x = kFollowLeft - g.x;

    // Tilt limit while in the air.
    if (g.inAir) {
        if (g.rotation < kTiltMin) g.rotation = kTiltMin;
        if (g.rotation > kTiltMax) g.rotation = kTiltMax;
    }

    // The flare trails the ghost.
    if (launchFlare->isVisible) {
        launchFlare->rotation = g.rotation;
        launchFlare->x = g.x - 10;
        launchFlare->y = g.y + 3;
    }

    // Cloud drift, with each strip that has gone far enough put behind the last.
    for (auto* c : {&cloudStrip1, &cloudStrip2, &cloudStrip3, &cloudStrip4}) (*c)->x -= kCloudDrift;
    for (auto* c : {&cloudStrip1, &cloudStrip2, &cloudStrip3, &cloudStrip4})
        if ((*c)->x <= kCloudWrapAt) (*c)->x = kCloudWrapTo;

    // A ghost that touched nothing and crosses a field edge ends its shot; a
    // trail that has not started yet does not start either, so that it cannot
    // run on into the next ghost's rise.
    if (!g.isHit && g.x >= level::fieldRight) {
        g.isHit = true;
        cancelTimer(trailStartTimer);
        cancelTimer(trailTimer);
        finishShot(false, "no");
    }
    if (!g.isHit && g.x < level::fieldLeft) {
        cancelTimer(trailStartTimer);
        cancelTimer(trailTimer);
        g.isHit = true;
        finishShot(false, "no");
    }
}

}  // namespace game
