/*
 * Carries one ghost at a time through rising, hovering, aiming, flight and disappearing. build
 * comes first, since the later steps use the pictures it makes. A round then runs through rise,
 * arm, aimStart, aimUpdate, release and launch, and ends in takeFirstContact or leftField,
 * whichever succeeds first. stop switches the body off and rise switches it on again for the next
 * round. The flags aiming_, inAir_, hit_ and ringShrinking_ tell the stages apart, and arm resets
 * inAir_ and hit_.
 */
#include "levels/Shot.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"

namespace game {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kGhostRadius = 12;
constexpr double kRingStart = 0.1, kRingAlpha = 0.75;
constexpr double kRingPerUnit = -0.02, kRingLimit = -2.45;
constexpr double kArrowPerUnit = 0.01, kArrowLimit = 1.2;
constexpr double kDistanceShownLimit = 150;
constexpr double kShrinkMs = 175;
constexpr double kTrailDelayMs = 50, kTrailEveryMs = 50;
constexpr int kTrailDots = 50;
constexpr double kRiseMs = 1000, kRiseFromY = 300;
constexpr double kHoverMs = 375, kHoverHigh = 190, kHoverLow = 200;
constexpr double kTiltMin = -45, kTiltMax = 30;
}  // namespace

bool Shot::inAimBox(double x, double y) {
    return x > level::aimBoxLeft && x < level::aimBoxRight && y > level::aimBoxTop && y < level::aimBoxBottom;
}

// The edges differ: x = 0 is still inside, while x equal to fieldRight is already outside.
bool Shot::outsideField(double x) { return x >= level::fieldRight || x < level::fieldLeft; }

double Shot::heldTilt(double rotation, bool inAir) {
    return inAir ? std::clamp(rotation, kTiltMin, kTiltMax) : rotation;
}

void Shot::build(const eng::GroupPtr& world, std::function<void(const eng::CollisionEvent&)> onContact) {
    auto& rt = scope_.runtime();
    const Globals& gl = scope_.game().globals;
    trail_ = eng::newLooseGroup(world->host());
    trail_->name = "trailLayer";

    aimRing_ = eng::newImage(*world, "orb.png", 96, 96);
    aimRing_->name = "aimRing";
    aimRing_->xScale = aimRing_->yScale = 1;
    aimRing_->isVisible = false;

    aimArrow_ = eng::newImage(*world, "arrow.png", 240, 240, level::launchX, level::launchY);
    aimArrow_->name = "aimArrow";
    aimArrow_->isVisible = false;

    // The order matters: frame 1 is the waiting picture and frame 2 the flying one, as rise and
    // launch select them. A chosen skin replaces both, with ghost1.png standing in when it has no
    // flying picture.
    std::vector<std::string> frames{"ghost1-waiting.png", "ghost1.png"};
    if (gl.skinSelected) frames = {*gl.skinSelected, gl.skinFly.value_or("ghost1.png")};
    ghost_ = eng::newLooseMultiImage(world->host(), frames, 26, 26);
    eng::MultiImage& g = *ghost_;
    g.name = "ghostFlyer";
    g.x = level::launchX;
    g.y = level::launchY;
    g.isVisible = false;
    // The body starts static so that the ghost stays at the launch point until launch makes it
    // dynamic. Its radius of 12 is just inside the 26-unit picture.
    auto body = rt.physics().addBody(ghost_, eng::BodyType::Static,
                                     {.density = 1, .friction = 0.15, .bounce = 0.4, .radius = kGhostRadius});
    // Bullet mode makes the physics check the whole path of a step, so a fast ghost does not pass
    // through thin bodies.
    if (body) body->setBullet(true);
    g.rotation = 0;
    g.stopAtFrame(1);
    g.collision = std::move(onContact);

    launchFlare_ = eng::newLooseImage(world->host(), "blastglow.png", 54, 54, g.x, g.y);
    launchFlare_->name = "launchFlare";
    launchFlare_->isVisible = false;
    vanishPuff_ = eng::newLooseImage(world->host(), "poof.png", 80, 70);
    vanishPuff_->name = "vanishPuff";
    vanishPuff_->isVisible = false;

    // The insertion order sets the layers: trail lowest, then flare, ghost and puff, all above the
    // ring and arrow already in world.
    world->insert(trail_);
    world->insert(launchFlare_);
    world->insert(ghost_);
    world->insert(vanishPuff_);
}

void Shot::bringForward() {
    ghost_->toFront();
    vanishPuff_->toFront();
}

void Shot::rise(std::function<void()> arrived) {
    eng::MultiImage& g = *ghost_;
    g.x = level::launchX;
    g.y = kRiseFromY;
    g.stopAtFrame(1);
    g.rotation = 0;
    g.isVisible = true;
    // Needed from the second round on, because stop leaves the body inactive.
    if (g.body) g.body->setActive(true);
    sounds_.play(Sfx::newRound);
    scope_.tween(ghost_, {.time = kRiseMs, .y = level::launchY, .onComplete = std::move(arrived)});
}

void Shot::arm() {
    inAir_ = false;
    hit_ = false;
    ghost_->toFront();
    if (ghost_->body) ghost_->body->setType(eng::BodyType::Static);
    hover();
}

void Shot::hover() {
    cancelTween(hover_);
    hover_ = scope_.tween(ghost_, {.time = kHoverMs, .y = kHoverHigh, .onComplete = [this] { hoverLeg(Leg::down); }});
}

void Shot::stopHover() { cancelTween(hover_); }

void Shot::hoverLeg(Leg leg) {
    // The hover is a chain of tweens, each starting the next from its onComplete, so it would go
    // on for good. This check breaks the chain once the ghost is launched or being aimed.
    if (inAir_ || aimRing_->isVisible) {
        cancelTween(hover_);
        return;
    }
    const Leg next = leg == Leg::down ? Leg::up : Leg::down;
    hover_ = scope_.tween(ghost_, {.time = kHoverMs,
                                   .y = leg == Leg::down ? kHoverLow : kHoverHigh,
                                   .onComplete = [this, next] { hoverLeg(next); }});
}

void Shot::aimStart() {
    eng::MultiImage& g = *ghost_;
    // The hover may have the ghost anywhere between 190 and 200. Stopping it and restoring launchY
    // gives each aim the same origin for distance and angle.
    cancelTween(hover_);
    g.y = level::launchY;
    aiming_ = true;
    aimRing_->x = g.x;
    aimRing_->y = g.y;
    aimRing_->alpha = kRingAlpha;
    aimRing_->xScale = aimRing_->yScale = kRingStart;
    aimRing_->isVisible = true;
    aimArrow_->isVisible = true;
}

void Shot::aimUpdate(const eng::TouchEvent& e) {
    eng::MultiImage& g = *ghost_;
    const double dx = e.x - g.x, dy = e.y - g.y;
    const double d = std::ceil(std::sqrt(dy * dy + dx * dx));
    // The factor is negative, so the limit is a lower bound and max applies it: a distance of 100
    // gives -2.0, and from 122.5 on the scale stays at -2.45. The arrow grows upwards instead and
    // stops at 1.2, reached at 120.
    aimRing_->xScale = aimRing_->yScale = std::max(kRingPerUnit * d, kRingLimit);
    aimArrow_->yScale = std::min(kArrowPerUnit * d, kArrowLimit);
    scope_.runtime().services().print("distanceBetween: " + numberText(std::min(d, kDistanceShownLimit)));
    // The ghost and arrow point away from the finger, the way the shot will go. A drag straight
    // left gives atan2 = 180 degrees, so angle is 270 and the rotation 450, a quarter turn
    // clockwise from upright.
    const double angle = std::ceil(std::atan2(dy, dx) * 180.0 / kPi) + 90;
    g.rotation = angle + 180;
    aimArrow_->rotation = g.rotation;
}

void Shot::release(const eng::TouchEvent& e, std::function<void(double, double)> shrunk) {
    // Stays set until endShrink, and meanwhile the touch handler starts no new aim or release. The
    // release point is copied because the callback runs only after the 175 ms shrink.
    ringShrinking_ = true;
    const double rx = e.x, ry = e.y;
    scope_.tween(aimRing_, {.time = kShrinkMs,
                            .xScale = kRingStart,
                            .yScale = kRingStart,
                            .onComplete = [shrunk = std::move(shrunk), rx, ry] { shrunk(rx, ry); }});
    sounds_.play(Sfx::launch);
}

void Shot::launch(double releaseX, double releaseY) {
    auto& rt = scope_.runtime();
    eng::MultiImage& g = *ghost_;
    cancelTween(hover_);
    aimRing_->isVisible = false;
    aimArrow_->isVisible = false;

    auto clampForce = [](double f) { return std::clamp(f, -level::launchForceLimit, level::launchForceLimit); };
    // The negative factor flings the ghost opposite to the drag: released 100 units to the left,
    // it gets 215 to the right. Each axis is limited on its own, so 120 units give 240 instead of
    // 258, and a long slanted drag can change the direction of the shot.
    const double fx = clampForce(level::launchForcePerUnit * (releaseX - g.x));
    const double fy = clampForce(level::launchForcePerUnit * (releaseY - g.y));
    rt.services().print("xForce: " + numberText(fx));
    rt.services().print("yForce: " + numberText(fy));

    sounds_.play(Sfx::flight);
    g.stopAtFrame(2);
    if (g.body) {
        // The type changes before the force is applied, since a static body does not move under
        // forces.
        g.body->setType(eng::BodyType::Dynamic);
        // A force for the one step that follows.
        g.body->applyForceToCenter(fx, fy);
    }
    aiming_ = false;
    inAir_ = true;

    while (trail_->numChildren() > 0) removeObject(trail_->children().back());
    // Dots begin only after the first delay, which lets the ghost get clear of the launch point.
    // Both handles are kept because endFlight may have to cancel either stage.
    trailStart_ = scope_.timer(kTrailDelayMs, [this] {
        trailTimer_ = scope_.timer(
            kTrailEveryMs, [this] { dropTrailDot(); }, kTrailDots);
    });

    launchFlare_->x = g.x;
    launchFlare_->y = g.y;
    launchFlare_->isVisible = true;
}

void Shot::dropTrailDot() {
    auto dot = eng::newCircle(*trail_, ghost_->x, ghost_->y, bigDot_ ? 2.5 : 1.5);
    dot->fill = {255, 255, 255, 255};
    bigDot_ = !bigDot_;
}

// A trail that has not started yet does not start either, so that it cannot
// run on into the next ghost's rise.
void Shot::endFlight() {
    cancelTimer(trailStart_);
    cancelTimer(trailTimer_);
    // inAir_ stays true here until the next arm, so no new aim can start between the end of a
    // flight and the next ghost.
    hit_ = true;
}

bool Shot::takeFirstContact() {
    // hit_ is shared with leftField, so a flight ends once, either by a contact or by crossing an
    // edge.
    if (hit_) return false;
    hideFlare();
    endFlight();
    return true;
}

bool Shot::leftField() {
    if (hit_ || !outsideField(ghost_->x)) return false;
    endFlight();
    return true;
}

void Shot::steerInFlight() {
    eng::MultiImage& g = *ghost_;
    g.rotation = heldTilt(g.rotation, inAir_);
    if (launchFlare_->isVisible) {
        launchFlare_->rotation = g.rotation;
        launchFlare_->x = g.x - 10;
        launchFlare_->y = g.y + 3;
    }
}

void Shot::hideFlare() { launchFlare_->isVisible = false; }

void Shot::stop() {
    eng::MultiImage& g = *ghost_;
    if (g.body) {
        // The speed is cleared as well as the type changed, so that nothing of this flight carries
        // over into the next launch.
        g.body->setLinearVelocity(0, 0);
        g.body->setType(eng::BodyType::Static);
    }
    g.isVisible = false;
    if (g.body) g.body->setActive(false);
    g.rotation = 0;
}

void Shot::vanish() {
    // stop hides the ghost but does not move it, so the puff can still take its position from it.
    stop();
    sounds_.play(Sfx::ghostVanish);
    vanishPuff_->x = ghost_->x;
    vanishPuff_->y = ghost_->y;
    vanishPuff_->alpha = 0;
    vanishPuff_->isVisible = true;
    scope_.tween(vanishPuff_, {.time = 100, .alpha = 1.0, .onComplete = [this] {
                                   scope_.tween(vanishPuff_, {.time = 2000, .alpha = 0.0});
                               }});
}

void Shot::end() {
    const std::initializer_list<eng::ObjPtr> made{ghost_, aimRing_, aimArrow_, launchFlare_, vanishPuff_, trail_};
    for (const eng::ObjPtr& o : made) removeObject(o);
}

}  // namespace game
