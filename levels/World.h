// Owns the field's scenery (backdrop halves, drifting clouds, trees, the pad
// light, the ground strips with their bodies), and only the level scene calls it.
#pragma once

#include <array>
#include <string>

#include "platform/Runtime.h"

namespace game {

class World {
public:
    // The ground strips' bodies go into physics.
    explicit World(eng::Physics& physics) : physics_(physics) {}

    // Everything into world, bottom to top: backdrop, clouds, trees, pad light, ground.
    void build(const eng::GroupPtr& world, const std::string& leftBackdrop, const std::string& rightBackdrop);
    // Each cloud strip drifts left; one that has gone far enough goes behind the last.
    void driftClouds();
    // Where a strip at x stands after one frame's drift.
    static double cloudXAfterDrift(double x);
    // The ground over everything placed so far; with the pad light below it when asked.
    void bringGroundForward(bool withPadLight);
    // Removes the scenery it keeps, the ground strips with their bodies (the
    // tree strips go with the scene's group).
    void end();

    // "ground" for either ground strip; "" for anything else.
    std::string nameOf(const eng::DisplayObject& o) const;

    std::shared_ptr<const eng::Image> leftBackdrop() const { return leftBackdrop_; }
    std::shared_ptr<const eng::Image> rightBackdrop() const { return rightBackdrop_; }
    std::shared_ptr<const eng::Image> cloudStrip(int n) const { return clouds_[index(n)]; }  // 1 to 4
    std::shared_ptr<const eng::Image> padLight() const { return padLight_; }
    std::shared_ptr<const eng::Image> groundLeft() const { return groundLeft_; }
    std::shared_ptr<const eng::Image> groundRight() const { return groundRight_; }

private:
    static std::size_t index(int strip) { return static_cast<std::size_t>(strip - 1); }

    eng::Physics& physics_;
    eng::ImagePtr leftBackdrop_, rightBackdrop_;
    std::array<eng::ImagePtr, 4> clouds_;
    eng::ImagePtr padLight_, groundLeft_, groundRight_;
};

}  // namespace game
