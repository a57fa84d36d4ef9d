// A plain Box2D world with the same bodies as a world the engine built: the
// yardstick the engine's physics frame is measured against.
#pragma once

#include <box2d/box2d.h>

#include <memory>

namespace bench {

// Reads every impulse, as the least a game with breakable pieces must do.
class ImpulseReader : public b2ContactListener {
public:
    void PostSolve(b2Contact* c, const b2ContactImpulse* imp) override;
    double strongest = 0;
};

class PlainWorld {
public:
    // Copies the bodies, fixtures and settings of `from` into a world of its own.
    explicit PlainWorld(const b2World& from);
    // One frame's step with 8 velocity and 3 position iterations, as the engine takes.
    void step();
    int bodies() const { return world_->GetBodyCount(); }

private:
    std::unique_ptr<b2World> world_;
    ImpulseReader reader_;
};

}  // namespace bench
