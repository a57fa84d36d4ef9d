#include "platform/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/FrameRate.h"

namespace eng {

namespace {
std::atomic<long> gWorlds{0};
constexpr double kStep = 1.0 / kFramesPerSecond;
constexpr double kDeg = 180.0 / M_PI;

DisplayObject* ownerOf(b2Body* b) { return reinterpret_cast<DisplayObject*>(b->GetUserData().pointer); }

ObjPtr shared(DisplayObject* o) {
    try {
        return o->shared_from_this();
    } catch (const std::bad_weak_ptr&) { return nullptr; }
}
}  // namespace

// Collects the step's contact reports; they are delivered after the step.
// A report names the two objects as they were in the step; one freed while
// the reports are delivered is listed as gone (see forget) and hears no more.
// Reports made outside the step (Box2D ends a body's contacts when the body
// is switched off or changes type) wait for the next step's delivery, and
// keep their objects until then.
struct ContactReport {
    enum Type { Begin, End, Post } type;
    DisplayObject *a, *b;
    double force = 0, friction = 0;
    ObjPtr keepA, keepB;  // empty for the reports of the step itself
};

class ContactQueue : public b2ContactListener {
public:
    using Report = ContactReport;
    std::vector<Report> reports;
    bool stepping = false;  // inside b2World::Step

    void BeginContact(b2Contact* c) override { push(Report::Begin, c, 0, 0); }
    void EndContact(b2Contact* c) override { push(Report::End, c, 0, 0); }
    void PostSolve(b2Contact* c, const b2ContactImpulse* imp) override {
        const int n = c->GetManifold()->pointCount;
        if (n <= 0 || (!listens(c->GetFixtureA()) && !listens(c->GetFixtureB()))) return;
        double normal = 0, tangent = 0;
        for (int i = 0; i < n; ++i) {
            normal += imp->normalImpulses[i];
            tangent += std::fabs(imp->tangentImpulses[i]);
        }
        push(Report::Post, c, normal / n, tangent / n);
    }

private:
    // Resting contacts report after every step: only those an object listens
    // to are kept, so a handler set during a step hears from the next one on.
    static bool listens(b2Fixture* f) {
        const DisplayObject* o = ownerOf(f->GetBody());
        return o && o->postCollision;
    }
    void push(Report::Type t, b2Contact* c, double force, double friction) {
        DisplayObject* a = ownerOf(c->GetFixtureA()->GetBody());
        DisplayObject* b = ownerOf(c->GetFixtureB()->GetBody());
        if (!a || !b) return;
        if (stepping) {
            reports.push_back({t, a, b, force, friction, nullptr, nullptr});
            return;
        }
        ObjPtr keepA = shared(a), keepB = shared(b);
        if (keepA && keepB) reports.push_back({t, a, b, force, friction, std::move(keepA), std::move(keepB)});
    }
};

namespace {

// Runs an object's handler without copying it: the handler is held outside
// the object while it runs, a do-nothing stand-in in its place, and put back
// unless the object was removed or the handler cleared or replaced itself.
template <class Event>
void handlerRunning(const Event&) {}

template <class Fn, class Event>
void runHandler(DisplayObject& self, Fn DisplayObject::*slot, const Event& e) {
    Fn fn = std::move(self.*slot);
    self.*slot = &handlerRunning<Event>;  // a function pointer: no allocation
    fn(e);
    const auto* held = (self.*slot).template target<void (*)(const Event&)>();
    const bool untouched = held && *held == &handlerRunning<Event>;
    if (untouched) self.*slot = self.removed() ? Fn() : std::move(fn);
}

}  // namespace

Body::~Body() {
    if (physics_ && body_) physics_->destroyNow(this);
}

void Body::setType(BodyType t) {
    if (!body_) return;
    body_->SetType(t == BodyType::Static ? b2_staticBody : t == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody);
}

BodyType Body::type() const {
    if (!body_) return BodyType::Static;
    switch (body_->GetType()) {
        case b2_staticBody: return BodyType::Static;
        case b2_dynamicBody: return BodyType::Dynamic;
        default: return BodyType::Kinematic;
    }
}

void Body::setActive(bool on) {
    if (body_) body_->SetEnabled(on);
}
bool Body::isActive() const { return body_ && body_->IsEnabled(); }
void Body::setBullet(bool on) {
    if (body_) body_->SetBullet(on);
}
bool Body::isBullet() const { return body_ && body_->IsBullet(); }

void Body::setLinearVelocity(double vx, double vy) {
    if (body_) body_->SetLinearVelocity(b2Vec2(float(vx / kUnitsPerMetre), float(vy / kUnitsPerMetre)));
}

void Body::linearVelocity(double& vx, double& vy) const {
    vx = vy = 0;
    if (!body_) return;
    const b2Vec2 v = body_->GetLinearVelocity();
    vx = v.x * kUnitsPerMetre;
    vy = v.y * kUnitsPerMetre;
}

void Body::setAngularVelocity(double d) {
    if (body_) body_->SetAngularVelocity(float(d / kDeg));
}
double Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDeg : 0; }

void Body::applyForce(double fx, double fy, double px, double py) {
    if (body_)
        body_->ApplyForce(b2Vec2(float(fx), float(fy)), b2Vec2(float(px / kUnitsPerMetre), float(py / kUnitsPerMetre)),
                          true);
}

void Body::applyForceToCenter(double fx, double fy) {
    if (body_) body_->ApplyForceToCenter(b2Vec2(float(fx), float(fy)), true);
}

void Body::applyLinearImpulse(double ix, double iy, double px, double py) {
    if (body_)
        body_->ApplyLinearImpulse(b2Vec2(float(ix), float(iy)),
                                  b2Vec2(float(px / kUnitsPerMetre), float(py / kUnitsPerMetre)), true);
}

double Body::mass() const { return body_ ? body_->GetMass() : 0; }
bool Body::isAwake() const { return body_ && body_->IsAwake(); }

Physics::Physics() = default;
Physics::~Physics() {
    stop();
    inStep_ = false;
    reclaim();
}

void Physics::start(bool noSleep) {
    if (!world_) {
        world_ = std::make_unique<b2World>(b2Vec2(float(gx_), float(gy_)));
        queue_ = std::make_unique<ContactQueue>();
        world_->SetContactListener(queue_.get());
        ++gWorlds;
    }
    if (noSleep) world_->SetAllowSleeping(false);
    running_ = true;
}

void Physics::pause() { running_ = false; }

void Physics::stop() {
    running_ = false;
    if (!world_) return;
    for (auto& w : bodies_)
        if (auto b = w.lock()) {
            b->body_ = nullptr;
            b->physics_ = nullptr;
            // Stopping may happen inside a contact event of this world's
            // step: the bodies, like the world, go at the next safe point.
            if (b->owner_ && b->owner_->body == b) doomed_.push_back(std::move(b->owner_->body));
        }
    bodies_.clear();
    if (queue_) queue_->reports.clear();
    retiredWorlds_.push_back(std::move(world_));
    retiredQueues_.push_back(std::move(queue_));
    --gWorlds;
}

void Physics::setGravity(double gx, double gy) {
    gx_ = gx;
    gy_ = gy;
    if (world_) world_->SetGravity(b2Vec2(float(gx), float(gy)));
}

std::shared_ptr<Body> Physics::addBody(const ObjPtr& obj, BodyType type, const FixtureDef& f) {
    if (!world_ || !obj || obj->removed()) return nullptr;
    if (obj->body) removeBody(obj.get());
    b2BodyDef bd;
    bd.type = type == BodyType::Static ? b2_staticBody : type == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    bd.position.Set(float(obj->x / kUnitsPerMetre), float(obj->y / kUnitsPerMetre));
    bd.angle = float(obj->rotation / kDeg);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(obj.get());
    b2Body* raw = world_->CreateBody(&bd);

    b2FixtureDef fd;
    fd.density = float(f.density);
    fd.friction = float(f.friction);
    fd.restitution = float(f.bounce);
    fd.isSensor = f.isSensor;
    b2PolygonShape poly;
    b2CircleShape circle;
    // Shapes Box2D cannot take fall back to the object's box (or a small one).
    std::vector<b2Vec2> pts;
    for (auto& [px, py] : f.shape) pts.emplace_back(float(px / kUnitsPerMetre), float(py / kUnitsPerMetre));
    double area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const b2Vec2& a = pts[i];
        const b2Vec2& b = pts[(i + 1) % pts.size()];
        area2 += double(a.x) * b.y - double(b.x) * a.y;
    }
    const bool polygonOk = pts.size() >= 3 && pts.size() <= b2_maxPolygonVertices && std::fabs(area2) > 1e-6;
    if (!f.shape.empty() && polygonOk) {
        poly.Set(pts.data(), static_cast<int32>(pts.size()));
        fd.shape = &poly;
    } else if (f.shape.empty() && f.radius > 0) {
        circle.m_radius = float(std::max(f.radius, 0.5) / kUnitsPerMetre);
        fd.shape = &circle;
    } else {
        const double hw = std::max(obj->width, 1.0) / 2, hh = std::max(obj->height, 1.0) / 2;
        poly.SetAsBox(float(hw / kUnitsPerMetre), float(hh / kUnitsPerMetre));
        fd.shape = &poly;
    }
    raw->CreateFixture(&fd);

    auto b = std::shared_ptr<Body>(new Body());
    b->physics_ = this;
    b->body_ = raw;
    b->owner_ = obj.get();
    b->syncedX = obj->x;
    b->syncedY = obj->y;
    b->syncedRot = obj->rotation;
    obj->body = b;
    bodies_.push_back(b);
    return b;
}

void Physics::removeBody(DisplayObject* obj) {
    if (!obj || !obj->body) return;
    auto b = obj->body;
    obj->body.reset();
    if (!b->body_) return;
    // Switched off at once, destroyed when no step or delivery is under way.
    b->body_->SetEnabled(false);
    b->body_->GetUserData().pointer = 0;
    b->owner_ = nullptr;
    b->doomed_ = true;
    doomed_.push_back(b);
}

void Physics::reclaim() {
    if (inStep_) return;
    doomed_.clear();
    if (pruneBodies_) {
        bodies_.erase(
            std::remove_if(bodies_.begin(), bodies_.end(), [](const std::weak_ptr<Body>& w) { return w.expired(); }),
            bodies_.end());
        pruneBodies_ = false;
    }
    retiredWorlds_.clear();
    retiredQueues_.clear();
}

void Physics::destroyNow(Body* b) {
    if (world_ && b->body_) {
        b->body_->GetUserData().pointer = 0;
        world_->DestroyBody(b->body_);
    }
    b->body_ = nullptr;
    b->physics_ = nullptr;
    pruneBodies_ = true;  // its entry in bodies_ has expired; dropped in one pass at reclaim
}

void Physics::syncIn() {
    // Objects moved by the game (or by a tween) carry their bodies along.
    for (auto& w : bodies_) {
        auto b = w.lock();
        if (!b || !b->body_ || !b->owner_) continue;
        DisplayObject& o = *b->owner_;
        if (o.x != b->syncedX || o.y != b->syncedY || o.rotation != b->syncedRot) {
            b->body_->SetTransform(b2Vec2(float(o.x / kUnitsPerMetre), float(o.y / kUnitsPerMetre)),
                                   float(o.rotation / kDeg));
            b->body_->SetAwake(true);
        }
    }
}

void Physics::syncOut() {
    for (auto& w : bodies_) {
        auto b = w.lock();
        if (!b || !b->body_ || !b->owner_) continue;
        DisplayObject& o = *b->owner_;
        const b2Vec2 p = b->body_->GetPosition();
        o.x = p.x * kUnitsPerMetre;
        o.y = p.y * kUnitsPerMetre;
        // Keep the turns the object already has: rotations are never normalised.
        o.rotation = b->body_->GetAngle() * kDeg;
        b->syncedX = o.x;
        b->syncedY = o.y;
        b->syncedRot = o.rotation;
    }
}

void Physics::step() {
    if (!world_ || !running_) return;
    syncIn();
    inStep_ = true;
    queue_->stepping = true;
    world_->Step(float(kStep), 8, 3);
    queue_->stepping = false;
    syncOut();
    // Deliver the step's reports; bodies removed meanwhile are destroyed after.
    delivering_.swap(queue_->reports);
    b2World* w = world_.get();
    for (const auto& r : delivering_) {
        if (world_.get() != w) break;  // the world was stopped by a handler
        deliver(r.type, r.a, r.b, r.force, r.friction);
        if (world_.get() != w) break;
        deliver(r.type, r.b, r.a, r.force, r.friction);
    }
    delivering_.clear();
    gone_.clear();
    inStep_ = false;
}

void Physics::forget(const DisplayObject* o) {
    if (inStep_) gone_.push_back(o);
}

// One side of a report, to `s` unless it was removed or freed meanwhile, or
// `o` was freed.
void Physics::deliver(int type, DisplayObject* s, DisplayObject* o, double force, double friction) {
    if (!gone_.empty() && std::find_if(gone_.begin(), gone_.end(),
                                       [&](const DisplayObject* g) { return g == s || g == o; }) != gone_.end())
        return;
    if (s->removed()) return;
    const bool post = type == ContactQueue::Report::Post;
    if (post ? !s->postCollision : !s->collision) return;
    ObjPtr keepSelf = shared(s), keepOther = shared(o);
    if (!keepSelf || !keepOther) return;
    if (post) {
        runHandler(*s, &DisplayObject::postCollision,
                   PostCollisionEvent{force, friction, std::move(keepSelf), std::move(keepOther)});
    } else {
        runHandler(*s, &DisplayObject::collision,
                   CollisionEvent{type == ContactQueue::Report::Begin ? ContactPhase::Began : ContactPhase::Ended,
                                  std::move(keepSelf), std::move(keepOther)});
    }
}

size_t Physics::liveBodies() const {
    size_t n = 0;
    for (auto& w : bodies_)
        if (auto b = w.lock())
            if (b->body_ && !b->doomed_) ++n;
    return n;
}

long Physics::liveWorlds() { return gWorlds.load(); }

}  // namespace eng
