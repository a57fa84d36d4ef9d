// Owns the camera over the two-screen field (the world group's x, the side in
// view, swipes, drags, the follow of a flight and the round flow's slides),
// and only the level scene calls it.
#pragma once

#include <functional>

#include "app/Scope.h"

namespace game {

namespace level {
constexpr double swipeStartX = 180;
constexpr double swipeDistance = 100;
constexpr double launchViewX = 0, targetViewX = -eng::kContentWidth;  // the right-hand screen
}  // namespace level

enum class ViewSide { launcher, targets };

class Camera {
public:
    explicit Camera(Scope& scope) : scope_(scope) {}

    // The group whose x is the camera; the view starts on the targets.
    void attach(const eng::GroupPtr& world);

    ViewSide side() const { return side_; }
    bool swipeReady() const { return swipeReady_; }
    void allowSwipes() { swipeReady_ = true; }
    void holdSwipes() { swipeReady_ = false; }

    // A finger moving the field, and a finger lifted after a swipe.
    void drag(const eng::TouchEvent& e);
    void swipe(const eng::TouchEvent& e);

    // Keeps a ghost in flight at the middle of the screen, except while the
    // round flow slides the world (the slide is seen whole) or a tap is awaited.
    void follow(double ghostX, bool awaitingTap);

    // Back to the launch view, sliding when the view is away from it; then
    // calls arrived (at once when no slide was needed).
    void returnToLauncher(std::function<void()> arrived);
    // Over to the targets, when the view is not there yet.
    void lookAtTargets();

private:
    void pan(double toX, double ms, std::function<void()> done);
    void arrive(ViewSide side);

    Scope& scope_;
    eng::GroupPtr world_;
    ViewSide side_ = ViewSide::launcher;
    bool swipeReady_ = true;
    eng::TweenHandle pan_;    // a swipe's slide or snap back
    eng::TweenHandle slide_;  // the round flow's slide
};

}  // namespace game
