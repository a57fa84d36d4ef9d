/*
 * Builds the two-screen-wide scenery of a level and moves its clouds. build fills the scene's
 * group from back to front and keeps pointers to what later calls need, so it has to run before
 * driftClouds, bringGroundForward and end. The ground strips are also physics bodies, and nameOf
 * recognises them for callers that hold just a display object.
 */
#include "levels/World.h"

#include "app/Game.h"

namespace game {

namespace {
constexpr double kCloudDrift = 0.5;
constexpr double kCloudWrapAt = -240, kCloudWrapTo = 1680;

eng::ImagePtr backdropHalf(eng::Group& w, const std::string& file, double left) {
    // The halves are placed by the midpoints of their left edges.
    auto img = eng::newImage(w, file, eng::kContentWidth, eng::kContentHeight);
    img->setReferencePoint(eng::RefPoint::CenterLeft);
    img->x = left;
    img->y = eng::kContentHeight / 2;
    return img;
}

eng::ImagePtr groundStrip(eng::Physics& physics, eng::Group& w, const char* file, double x, const char* name) {
    // Each strip's bottom-left corner is at (0, 320) or (480, 320); the strip
    // is held by its centre so that its body shares the centre.
    static const eng::FixtureDef ground{
        .density = 1, .friction = 0.5, .bounce = 0, .shape = {{-240, -18}, {240, -18}, {240, 18}, {-240, 18}}};
    // The picture is 76 high around y = 282 and so covers 244 to 320, but the body reaches only 18
    // either way, from 264 to 300. Things therefore land 20 units below the picture's top edge.
    auto strip = eng::newImage(w, file, eng::kContentWidth, 76, x, 282);
    strip->name = name;
    physics.addBody(strip, eng::BodyType::Static, ground);
    return strip;
}
}  // namespace

void World::build(const eng::GroupPtr& world, const std::string& leftBackdrop, const std::string& rightBackdrop) {
    eng::Group& w = *world;
    const double W = eng::kContentWidth, H = eng::kContentHeight;
    leftBackdrop_ = backdropHalf(w, leftBackdrop, 0);
    rightBackdrop_ = backdropHalf(w, rightBackdrop, W);
    clouds_[0] = eng::newImage(w, "clouds-left.png", W, H, 240, 160);
    clouds_[1] = eng::newImage(w, "clouds-right.png", W, H, 720, 160);
    clouds_[2] = eng::newImage(w, "clouds-left.png", W, H, 1200, 160);
    clouds_[3] = eng::newImage(w, "clouds-right.png", W, H, 1680, 160);
    eng::newImage(w, "trees-left.png", W, H, 240, 160);
    eng::newImage(w, "trees-right.png", W, H, 720, 160);
    padLight_ = eng::newImage(w, "groundlight.png", 228, 156, 150, 190);
    groundLeft_ = groundStrip(physics_, w, "ground1.png", 240, "groundLeft");
    groundRight_ = groundStrip(physics_, w, "ground2.png", 720, "groundRight");
}

std::string World::nameOf(const eng::DisplayObject& o) const {
    // Compares addresses rather than the name field, so another object named like a strip is not
    // taken for ground.
    return &o == groundLeft_.get() || &o == groundRight_.get() ? "ground" : "";
}

double World::cloudXAfterDrift(double x) {
    const double drifted = x - kCloudDrift;
    // The four strips, each 480 wide, form a row of 1920. At -240 a strip has just left the field
    // on the left, and the others stand at 240, 720 and 1200, so 1680 is the next free place and
    // no gap opens. From -239.5 the next step wraps.
    return drifted <= kCloudWrapAt ? kCloudWrapTo : drifted;
}

void World::driftClouds() {
    for (auto& c : clouds_) c->x = cloudXAfterDrift(c->x);
}

void World::bringGroundForward(bool withPadLight) {
    // Each toFront puts its object on top, so the light must go first to end up below the ground.
    if (withPadLight) padLight_->toFront();
    groundLeft_->toFront();
    groundRight_->toFront();
}

void World::end() {
    const std::initializer_list<eng::ObjPtr> kept{leftBackdrop_, rightBackdrop_, padLight_, groundLeft_, groundRight_};
    for (const eng::ObjPtr& o : kept) removeObject(o);
    for (const auto& c : clouds_) removeObject(c);
}

}  // namespace game
