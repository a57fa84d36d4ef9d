// Owns the field's scenery (backdrop halves, drifting clouds, trees, the pad
// light, the ground strips with their bodies), and only the level scene calls it.
#pragma once

#include <array>
#include <string>

#include "platform/Runtime.h"

namespace game {

class World {
public:
    // Everything into world, bottom to top: backdrop, clouds, trees, pad light, ground.
    void build(const eng::GroupPtr& world, const std::string& leftBackdrop, const std::string& rightBackdrop);
    // Each cloud strip drifts left; one that has gone far enough goes behind the last.
    void driftClouds();
    // The ground over everything placed so far; with the pad light below it when asked.
    void bringGroundForward(bool withPadLight);

    const eng::ImagePtr& leftBackdrop() const { return leftBackdrop_; }
    const eng::ImagePtr& rightBackdrop() const { return rightBackdrop_; }
    const eng::ImagePtr& cloudStrip(int n) const { return clouds_[static_cast<std::size_t>(n - 1)]; }  // 1 to 4
    const eng::ImagePtr& padLight() const { return padLight_; }
    const eng::ImagePtr& groundLeft() const { return groundLeft_; }
    const eng::ImagePtr& groundRight() const { return groundRight_; }

private:
    eng::ImagePtr leftBackdrop_, rightBackdrop_;
    std::array<eng::ImagePtr, 4> clouds_;
    eng::ImagePtr padLight_, groundLeft_, groundRight_;
};

}  // namespace game
