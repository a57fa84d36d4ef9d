/*
 * Moves the view by changing the x of the world group, from 0 at the launcher to targetViewX at
 * the targets. Drags and the follow of a ghost write x directly, while swipes and the round flow
 * use tweens held in two separate handles. side_ changes only when a full swipe has arrived.
 * attach must come first, since the other moves go through world_.
 */
#include "levels/Camera.h"

#include <algorithm>

#include "app/Game.h"

namespace game {

namespace {
constexpr double kFollowLeft = 240, kFollowRight = 720;
constexpr double kSlideMs = 700, kSnapBackMs = 100, kSwipeResumeMs = 200;
constexpr double kToLauncherMs = 1000, kToTargetsMs = 500;
}  // namespace

void Camera::attach(const eng::GroupPtr& world) {
    world_ = world;
    world_->x = level::targetViewX;
}

void Camera::drag(const eng::TouchEvent& e) {
    if (side_ == ViewSide::launcher && e.xStart > level::swipeStartX) {
        // Capped at 0, so the field can't be pulled past its left edge: from 300 to 220 gives -80.
        world_->x = std::min(0.0, e.x - e.xStart);
    } else if (side_ == ViewSide::targets) {
        world_->x = std::max(level::targetViewX, e.x - e.xStart + level::targetViewX);
    }
}

void Camera::swipe(const eng::TouchEvent& e) {
    auto& rt = scope_.runtime();
    const bool left = e.xStart > e.x, right = e.xStart < e.x;
    if (left && side_ == ViewSide::launcher && e.xStart > level::swipeStartX) {
        rt.services().print("Swiped left!");
        // Exactly 100 is enough: 300 to 200 changes sides, 300 to 201 snaps back.
        if (e.xStart - e.x >= level::swipeDistance)
            pan(level::targetViewX, kSlideMs, [this] { arrive(ViewSide::targets); });
        else pan(level::launchViewX, kSnapBackMs, [this] { swipeReady_ = true; });
    } else if (right && side_ == ViewSide::targets) {
        rt.services().print("Swiped right!");
        if (e.x - e.xStart >= level::swipeDistance)
            pan(level::launchViewX, kSlideMs, [this] { arrive(ViewSide::launcher); });
        else pan(level::targetViewX, kSnapBackMs, [this] { swipeReady_ = true; });
    }
}

void Camera::pan(double toX, double ms, std::function<void()> done) {
    swipeReady_ = false;
    // Two tweens must not drive the same x.
    cancelTween(pan_);
    pan_ = scope_.tween(world_, {.time = ms, .x = toX, .onComplete = std::move(done)});
}

void Camera::arrive(ViewSide side) {
    side_ = side;
    scope_.timer(kSwipeResumeMs, [this] { swipeReady_ = true; });
}

void Camera::follow(double ghostX, bool awaitingTap) {
    const bool sliding = slide_ && !slide_->finished;
    // A ghost at 300 puts the world at -60, which shows it at 240. At 240 or 720 and beyond the
    // view stays put.
    if (ghostX > kFollowLeft && ghostX < kFollowRight && !awaitingTap && !sliding) world_->x = kFollowLeft - ghostX;
}

void Camera::returnToLauncher(std::function<void()> arrived) {
    if (world_->x < level::launchViewX) {
        slide_ = scope_.tween(world_, {.time = kToLauncherMs,
                                       .transition = eng::Easing::inOutExpo,
                                       .x = level::launchViewX,
                                       .onComplete = std::move(arrived)});
    } else {
        world_->x = level::launchViewX;
        arrived();
    }
}

void Camera::lookAtTargets() {
    if (world_->x > level::targetViewX) slide_ = scope_.tween(world_, {.time = kToTargetsMs, .x = level::targetViewX});
}

}  // namespace game
