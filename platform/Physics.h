// Rigid bodies: Box2D at 30 content units per metre.
#pragma once

#include <memory>
#include <vector>

#include "platform/Display.h"

class b2World;
class b2Body;

namespace eng {

constexpr double kUnitsPerMetre = 30.0;

enum class BodyType { Static, Dynamic, Kinematic };

struct FixtureDef {
    double density = 1;
    double friction = 0.3;
    double bounce = 0;
    // Polygon points relative to the object's centre (content units); when
    // empty and radius > 0 the shape is a circle; when both are empty, the
    // object's own box.
    std::vector<std::pair<double, double>> shape;
    double radius = 0;
    bool isSensor = false;
};

class Physics;

class Body {
public:
    ~Body();
    void setType(BodyType t);
    BodyType type() const;
    void setActive(bool on);
    bool isActive() const;
    void setBullet(bool on);
    bool isBullet() const;
    void setLinearVelocity(double vx, double vy);  // content units per second
    void linearVelocity(double& vx, double& vy) const;
    void setAngularVelocity(double degPerSec);
    double angularVelocity() const;
    // A force in newtons at a content point; it acts during the next step.
    void applyForce(double fx, double fy, double px, double py);
    void applyForceToCenter(double fx, double fy);
    void applyLinearImpulse(double ix, double iy, double px, double py);
    double mass() const;
    bool isAwake() const;
    DisplayObject* owner() const { return owner_; }

private:
    friend class Physics;
    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    DisplayObject* owner_ = nullptr;
    double syncedX = 0, syncedY = 0, syncedRot = 0;
    bool doomed_ = false;  // removed: off, and destroyed at the next safe point
};

class ContactQueue;
struct ContactReport;

class Physics {
public:
    Physics();
    ~Physics();
    // Makes the world (if none) and runs it; noSleep switches sleeping off.
    void start(bool noSleep = false);
    void pause();
    // Stops the simulation and destroys the world with every body.
    void stop();
    bool running() const { return running_; }
    bool hasWorld() const { return world_ != nullptr; }
    void setGravity(double gx, double gy);  // m/s^2, y downward

    // Gives obj a body. Returns nullptr (and prints nothing) without a world.
    std::shared_ptr<Body> addBody(const ObjPtr& obj, BodyType type, const FixtureDef& f);
    // Switches the body of obj off at once; it is destroyed at the next safe
    // point (reclaim), never inside a step, a contact event or a callback.
    void removeBody(DisplayObject* obj);
    // Told by every object as it is freed: while a step's reports are being
    // delivered, reports naming it are dropped.
    void forget(const DisplayObject* o);
    // Destroys the bodies removed, and the world stopped, since the last call.
    void reclaim();

    // One fixed step of 1/30 s, then the step's collision events, then the
    // deferred body destructions.
    void step();
    size_t liveBodies() const;
    static long liveWorlds();
    b2World* world() const { return world_.get(); }

private:
    friend class Body;
    void destroyNow(Body* b);
    void deliver(int type, DisplayObject* self, DisplayObject* other, double force, double friction);
    void syncIn();
    void syncOut();
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactQueue> queue_;
    std::vector<ContactReport> delivering_;   // the step's reports, kept for the capacity
    std::vector<const DisplayObject*> gone_;  // freed while they are delivered
    std::vector<std::weak_ptr<Body>> bodies_;
    std::vector<std::shared_ptr<Body>> doomed_;
    std::vector<std::unique_ptr<b2World>> retiredWorlds_;  // stopped, freed at reclaim
    std::vector<std::unique_ptr<ContactQueue>> retiredQueues_;
    bool running_ = false;
    bool inStep_ = false;
    bool pruneBodies_ = false;  // bodies_ holds entries of destroyed bodies
    double gx_ = 0, gy_ = 9.8;
};

}  // namespace eng
