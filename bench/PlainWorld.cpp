/*
 * Rebuilds the bodies of an engine-made b2World in a bare one, so that timing both shows what the
 * engine adds. The copy is taken once, in the constructor; afterwards the worlds run apart, and a
 * fair comparison needs them stepped equally often.
 */
#include "bench/PlainWorld.h"

#include <algorithm>

#include "platform/FrameRate.h"

namespace bench {

// Only the first pointCount entries of the impulse array are filled in. The maximum runs over all
// steps since construction.
void ImpulseReader::PostSolve(b2Contact* c, const b2ContactImpulse* imp) {
    const int n = c->GetManifold()->pointCount;
    for (int i = 0; i < n; ++i) strongest = std::max(strongest, double(imp->normalImpulses[i]));
}

PlainWorld::PlainWorld(const b2World& from) : world_(std::make_unique<b2World>(from.GetGravity())) {
    world_->SetAllowSleeping(from.GetAllowSleeping());
    // The world keeps this address, so the PlainWorld must stay where it was built.
    world_->SetContactListener(&reader_);
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef bd;
        bd.type = b->GetType();
        bd.position = b->GetPosition();
        bd.angle = b->GetAngle();
        bd.linearVelocity = b->GetLinearVelocity();
        bd.angularVelocity = b->GetAngularVelocity();
        bd.bullet = b->IsBullet();
        bd.awake = b->IsAwake();
        bd.enabled = b->IsEnabled();
        bd.allowSleep = b->IsSleepingAllowed();
        bd.fixedRotation = b->IsFixedRotation();
        b2Body* copy = world_->CreateBody(&bd);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so borrowing the source's pointer here leaves each
            // world owning its own.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
    }
}

void PlainWorld::step() { world_->Step(static_cast<float>(1.0 / eng::kFramesPerSecond), 8, 3); }

}  // namespace bench
