// Owns the shot (the ghost with its aim ring, arrow, launch flare, trail and
// vanishing puff, and one flight's state), and only the level scene calls it,
// hearing the ghost's contacts and deciding what they lead to.
#pragma once

#include <functional>

#include "app/Scope.h"
#include "levels/LevelSounds.h"

namespace game {

namespace level {
// The aim start box, all bounds excluded.
constexpr double aimBoxLeft = 115, aimBoxRight = 180, aimBoxTop = 160, aimBoxBottom = 230;
constexpr double launchX = 150, launchY = 195;
constexpr double launchForcePerUnit = -2.15;
constexpr double launchForceLimit = 240;
constexpr double fieldRight = 2 * eng::kContentWidth, fieldLeft = 0;  // two screens wide
}  // namespace level

class Shot {
public:
    Shot(Scope& scope, LevelSounds& sounds) : scope_(scope), sounds_(sounds) {}

    static bool inAimBox(double x, double y);
    // Whether a ghost at x has crossed an edge of the field.
    static bool outsideField(double x);
    // The ghost's turn after a frame's step: held within the tilt limits while in the air.
    static double heldTilt(double rotation, bool inAir);

    // The ring and arrow into world, the trail's group, the ghost with its body
    // and the flare and puff beside it.
    void build(const eng::GroupPtr& world, std::function<void(const eng::CollisionEvent&)> onContact);

    // The ghost and its puff over everything placed so far.
    void bringForward();
    // The next ghost rises to the launch point, then arrived runs.
    void rise(std::function<void()> arrived);
    // The risen ghost waits, hovering, to be aimed.
    void arm();
    // The hover from its upper leg on, after an arm or a resume.
    void hover();
    void stopHover();

    void aimStart();
    void aimUpdate(const eng::TouchEvent& e);
    // The ring shrinks back, then shrunk runs with the release point.
    void release(const eng::TouchEvent& e, std::function<void(double, double)> shrunk);
    void endShrink() { ringShrinking_ = false; }
    void launch(double releaseX, double releaseY);

    // The first contact of a flight ends it; returns false for later ones.
    bool takeFirstContact();
    // A flight that touched nothing and crossed a field edge ends; returns whether it did now.
    bool leftField();
    // In the air: the tilt limit and the flare trailing the ghost.
    void steerInFlight();
    void hideFlare();
    // The ghost stops and disappears, its body off.
    void stop();
    // Stopped, with its puff.
    void vanish();
    // Removes the ghost with its body and contact handler, the trail's group
    // and the rest of the shot's pictures: nothing of the shot hears the world
    // afterwards.
    void end();

    // Read by the scene and the probe; what is changed goes through the shot.
    std::shared_ptr<const eng::MultiImage> ghost() const { return ghost_; }
    std::shared_ptr<const eng::Image> aimRing() const { return aimRing_; }
    std::shared_ptr<const eng::Image> aimArrow() const { return aimArrow_; }
    std::shared_ptr<const eng::Image> launchFlare() const { return launchFlare_; }
    std::shared_ptr<const eng::Image> vanishPuff() const { return vanishPuff_; }
    std::shared_ptr<const eng::Group> trailLayer() const { return trail_; }
    const eng::TweenHandle& hoverTween() const { return hover_; }
    bool aiming() const { return aiming_; }
    bool inAir() const { return inAir_; }
    bool hit() const { return hit_; }
    bool ringShrinking() const { return ringShrinking_; }
    bool ringShown() const { return aimRing_->isVisible; }

private:
    enum class Leg { up, down };
    void hoverLeg(Leg leg);
    void endFlight();
    void dropTrailDot();

    Scope& scope_;
    LevelSounds& sounds_;
    eng::MultiImagePtr ghost_;
    eng::ImagePtr aimRing_, aimArrow_, launchFlare_, vanishPuff_;
    eng::GroupPtr trail_;
    eng::TweenHandle hover_;
    eng::TimerHandle trailStart_, trailTimer_;
    bool aiming_ = false;         // a drag that began on the ghost is aiming
    bool inAir_ = false;          // launched, and the next ghost not yet armed
    bool hit_ = false;            // the flight has ended
    bool ringShrinking_ = false;  // a release is on its way to its launch
    bool bigDot_ = true;          // which of the two trail-dot sizes comes next
};

}  // namespace game
