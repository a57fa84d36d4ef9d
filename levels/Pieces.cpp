/*
 * Builds the stacks from the level record and turns hard contacts into broken pieces, puffs,
 * points and lowered counts. The build pass sends the record's list through place, which gives a
 * piece its picture, body, entry in placed_ and, by role, a contact handler. A handler looks its
 * piece up again, tests the force and, on a break, goes through takeOut, which marks the record
 * before the object is removed. The puffs are made once and shown again for later breaks, and
 * scored_ must be set before wood or a monster can break.
 */
#include "levels/Pieces.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "levels/Score.h"

namespace game {

namespace {

// A box's corners: top-left, top-right, bottom-right, bottom-left.
std::vector<std::pair<double, double>> corners(const PieceBody& b) {
    // The upright plank's centredBox(12, 96) gives (-6, -48), (6, -48), (6, 48), (-6, 48).
    return {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
}

double densityOf(DensityFrom from, const LevelRecord& r) {
    switch (from) {
        case DensityFrom::plank: return r.plankDensity;
        case DensityFrom::stone: return r.stoneDensity;
        case DensityFrom::monster: return r.monsterDensity;
        // The record may leave this density out; big wood then weighs as planks do.
        case DensityFrom::bigwood: return r.bigwoodDensity.value_or(r.plankDensity);
        case DensityFrom::roundStone: return r.roundStoneDensity.value_or(r.stoneDensity);
        case DensityFrom::girl: return level::girlDensity;
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return r.plankDensity;
}

// The body a piece of kind k takes in the level of record r: its kind's, but
// where the record's quirks give it another kind's body or density.
eng::FixtureDef bodyOf(PieceKind k, const LevelRecord& r) {
    const PieceKindRecord& kind = pieceKind(k);
    PieceBody body = kind.body;
    DensityFrom density = kind.density;
    // Body and density change together while the picture keeps its own size: a 29 by 49 picture
    // then stands on a 12 by 48 box.
    if (k == PieceKind::uprightBigwood && r.quirks.has(Quirk::uprightBigwoodAsShortPlank)) {
        body = pieceKind(PieceKind::smallUprightPlank).body;
        density = pieceKind(PieceKind::smallUprightPlank).density;
    }
    if (k == PieceKind::smallFlatPlank && r.quirks.has(Quirk::smallFlatPlankTakesBigwood))
        density = DensityFrom::bigwood;
    eng::FixtureDef f{.density = densityOf(density, r), .friction = 0.5, .bounce = kind.bounce};
    // A radius above 0 wins over the box, so the round stone becomes a circle of 22 and its zero
    // corners are never used.
    if (body.radius > 0) f.radius = body.radius;
    else f.shape = corners(body);
    return f;
}

// The points of a breaking contact, ceil(perForce x force). A force far beyond
// any the levels make (or an endless one) brings the most one contact can.
long long contactPoints(double perForce, double force) {
    constexpr double kMostPoints = 1e9;
    // A product of 2.1 gives 3 points. The limit is applied while the value is still a double,
    // because casting one too large for long long is undefined.
    const double points = std::ceil(perForce * force);
    return static_cast<long long>(points < kMostPoints ? points : kMostPoints);
}

eng::ImagePtr hiddenPuff(const eng::HostRef& host, const char* file, double w, double h, const char* name) {
    auto puff = eng::newLooseImage(host, file, w, h);
    puff->name = name;
    puff->isVisible = false;
    return puff;
}

}  // namespace

void Pieces::buildPuffs(const eng::GroupPtr& world) {
    woodPuff_ = hiddenPuff(world->host(), "brownpoof.png", 70, 60, "woodPuff");
    // In other levels girlPuff_ stays null, which is why its later uses test it first.
    monsterPuff_ = hiddenPuff(world->host(), "greenpoof.png", 80, 70, "monsterPuff");
    // The protected character's puff, in the level that places her.
    if (record_.hasGirl) girlPuff_ = hiddenPuff(world->host(), "girlPoof.png", 60, 50, "girlPuff");
    world->insert(woodPuff_);
    world->insert(monsterPuff_);
    if (girlPuff_) world->insert(girlPuff_);
}

void Pieces::build(std::function<void(long long)> scored) {
    layer_ = eng::newLooseGroup(scope_.runtime().displayHost());
    layer_->name = "blockLayer";
    scored_ = std::move(scored);
    // Taken from the record, not counted from the pieces placed.
    monstersLeft_ = record_.monstersLeft;
    int index = 0;
    // The index starts at 1 and runs through all kinds together, so a plank placed third is
    // "wood3" even when no other wood precedes it.
    for (const Piece& p : record_.pieceList) place(p, ++index);
}

eng::ObjPtr Pieces::place(const Piece& p, int index) {
    auto& rt = scope_.runtime();
    const PieceKindRecord& look = pieceKind(p.kind);
    eng::ObjPtr piece;
    if (look.role == PieceRole::girl) {
        const eng::SpriteSheet sheet{.file = look.picture,
                                     .frameWidth = 65,
                                     .frameHeight = 40,
                                     .sheetWidth = 195,
                                     .sheetHeight = 40,
                                     .frameCount = 3};
        girl_ = eng::newSprite(*layer_, sheet, {{"default", {2, 2, 1, 1, 1, 2}, 1500, 1}, {"after", {3}, 1000, 0}});
        girl_->x = p.x;
        girl_->y = p.y;
        girl_->setSequence("default");
        girl_->play();
        piece = girl_;
    } else {
        piece = eng::newImage(*layer_, look.picture, look.width, look.height, p.x, p.y);
    }
    piece->name = std::string(look.name) + std::to_string(index);
    rt.physics().addBody(piece, eng::BodyType::Dynamic, bodyOf(p.kind, record_));
    // Assignment replaces an old entry left under a reused address, so the new piece starts with
    // hit false.
    placed_[piece.get()] = Entry{piece, PlacedPiece{p.kind, look.role, look.body.radius}};
    switch (look.role) {
        // The handlers hold a bare this, so this object must outlive any contact they can still
        // hear.
        case PieceRole::wood: piece->postCollision = [this](const eng::PostCollisionEvent& e) { breakWood(e); }; break;
        case PieceRole::monster:
            piece->postCollision = [this](const eng::PostCollisionEvent& e) { knockOut(e); };
            break;
        case PieceRole::girl: piece->postCollision = [this](const eng::PostCollisionEvent& e) { strikeGirl(e); }; break;
        case PieceRole::inert: break;
    }
    return piece;
}

void Pieces::stackLayerInto(const eng::GroupPtr& world) { world->insert(layer_); }

void Pieces::end() {
    const std::initializer_list<eng::ObjPtr> made{layer_, woodPuff_, monsterPuff_, girlPuff_};
    for (const eng::ObjPtr& o : made) removeObject(o);
    // With the entries gone, a late look-up finds nothing and its handler returns early.
    placed_.clear();
}

void Pieces::bringPuffsForward() {
    // The last one brought to the front lies on top, so the order of the calls is the stacking
    // order.
    if (record_.quirks.has(Quirk::woodPuffAboveMonsterPuff)) {
        monsterPuff_->toFront();
        woodPuff_->toFront();
    } else {
        woodPuff_->toFront();
        monsterPuff_->toFront();
    }
    if (girlPuff_) girlPuff_->toFront();
}

// An entry counts only while its object lives: a freed piece's address may
// come back as another object's.
template <class Map>
auto Pieces::liveEntry(Map& placed, const eng::DisplayObject* o) -> decltype(&placed.find(o)->second) {
    auto it = placed.find(o);
    // The weak pointer gives null once the piece is freed, so the comparison fails for a stale
    // entry.
    if (it == placed.end() || it->second.object.lock().get() != o) return nullptr;
    return &it->second;
}

PlacedPiece* Pieces::liveRecord(const eng::DisplayObject* o) {
    Entry* e = liveEntry(placed_, o);
    return e ? &e->piece : nullptr;
}

const PlacedPiece* Pieces::recordOf(const eng::DisplayObject& o) const {
    const Entry* e = liveEntry(placed_, &o);
    return e ? &e->piece : nullptr;
}

// Stones and tombs count too, and hit is not looked at. The scene uses the answer to choose how
// soon the ghost vanishes.
bool Pieces::isTarget(const eng::DisplayObject* o) const {
    const PlacedPiece* rec = o ? recordOf(*o) : nullptr;
    return rec && rec->role != PieceRole::girl;
}

std::string Pieces::nameOf(const eng::DisplayObject& o) const {
    const PlacedPiece* rec = recordOf(o);
    return rec ? pieceKind(rec->kind).name : "";
}

void Pieces::breakWood(const eng::PostCollisionEvent& e) {
    PlacedPiece* rec = liveRecord(e.self.get());
    // The force must exceed the limit, not just equal it, and a piece already hit cannot score
    // twice.
    if (!rec || !(e.force > record_.plankBreakForce) || rec->hit) return;
    takeOut(*rec, e.self, "Wood destroyed! Force: ", e.force, woodPuff_);
    scored_(contactPoints(level::plankPointsPerForce, e.force));
}

void Pieces::knockOut(const eng::PostCollisionEvent& e) {
    PlacedPiece* rec = liveRecord(e.self.get());
    if (!rec || !(e.force > level::monsterBreakForce) || rec->hit) return;
    sounds_.play(Sfx::monsterVanish);
    takeOut(*rec, e.self, "Monster destroyed! Force: ", e.force, monsterPuff_);
    // Lowered before scored_ runs, so the callback already sees the new count; it never falls
    // below 0.
    monstersLeft_ = std::max(0, monstersLeft_ - 1);
    scored_(contactPoints(level::monsterPointsPerForce, e.force));
}

void Pieces::strikeGirl(const eng::PostCollisionEvent& e) {
    auto& rt = scope_.runtime();
    PlacedPiece* rec = liveRecord(e.self.get());
    if (!rec || rec->hit) return;
    // Marking leaves hit false, so a force of 4 changes her picture and a later 7 still destroys
    // her. Neither brings points.
    if (e.force > level::girlHitForce && e.force < level::girlBreakForce) {
        // Marked: her picture changes, nothing else.
        if (girl_) {
            girl_->setSequence("after");
            girl_->play();
        }
        rt.services().print("Hit!!!!");
        rt.services().print("girl force: " + numberText(e.force));
    } else if (e.force > level::girlBreakForce) {
        girlsLeft_ -= 1;
        takeOut(*rec, e.self, "girl destroyed! Force: ", e.force, girlPuff_);
    }
}

void Pieces::takeOut(PlacedPiece& rec, const eng::ObjPtr& self, const std::string& report, double force,
                     const eng::ImagePtr& puff) {
    // Set first, so another contact on the same piece is turned away by its handler.
    rec.hit = true;
    scope_.runtime().services().print(report + numberText(force));
    self->isVisible = false;
    if (self->body) self->body->setActive(false);
    // The puff takes its place from the piece, so this comes before the removal.
    if (puff) showPuff(puff, self->x, self->y);
    removeObject(self);
}

void Pieces::showPuff(const eng::ImagePtr& puff, double x, double y) {
    // An unfinished fade-in must not go on driving alpha after it is reset below.
    cancelTween(puffTween_);
    puff->x = x;
    puff->y = y;
    puff->alpha = 0;
    puff->isVisible = true;
    // The fade-out is held in no handle; clean ends it with the rest.
    puffTween_ = scope_.tween(puff, {.time = 50, .alpha = 1.0, .onComplete = [this, puff] {
                                         scope_.tween(puff, {.time = 500, .alpha = 0.0});
                                     }});
}

}  // namespace game
