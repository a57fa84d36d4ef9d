// Owns the level's pieces (the stacks in their layer, each piece's game-side
// record of kind and hit, the contacts that break, knock out or destroy them,
// their puffs, the monsters and girls left), and only the level scene calls it,
// hearing the points through the scored callback.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "app/Scope.h"
#include "levels/LevelRecord.h"
#include "levels/LevelSounds.h"

namespace game {

namespace level {
constexpr double monsterBreakForce = 1.5;
constexpr double girlHitForce = 3;    // the girl is marked above this and below girlBreakForce
constexpr double girlBreakForce = 6;  // and destroyed above this
constexpr double girlDensity = 0.7;
}  // namespace level

// The game-side record of one placed piece.
struct PlacedPiece {
    PieceKind kind;
    PieceRole role;
    double radius = 0;  // the round stone's, 0 for pieces with corners
    bool hit = false;
};

class Pieces {
public:
    Pieces(Scope& scope, LevelSounds& sounds, const LevelRecord& record)
        : scope_(scope), sounds_(sounds), record_(record) {}

    // The wood, monster and (in the level that places her) girl puffs, into world.
    void buildPuffs(const eng::GroupPtr& world);
    // The pieces' layer with every piece of the record, in list order; scored
    // hears the points of each break and knock-out.
    void build(std::function<void(long long)> scored);
    // The layer into world, over everything placed there so far.
    void stackLayerInto(const eng::GroupPtr& world);
    // One piece into the layer; index names it ("wood3").
    eng::ObjPtr place(const Piece& p, int index);
    // Brings the puffs over everything placed so far, in the level's order.
    void bringPuffsForward();
    // Removes the layer with the pieces still in it, their bodies and
    // handlers with them, and the puffs, and forgets the records.
    void end();

    // A piece of the stacks (not the girl, not the ground).
    bool isTarget(const eng::DisplayObject* o) const;
    // The record of a placed piece, or nullptr.
    const PlacedPiece* recordOf(const eng::DisplayObject& o) const;
    // A placed piece that has been broken, knocked out or destroyed.
    bool isHit(const eng::DisplayObject& o) const {
        const PlacedPiece* rec = recordOf(o);
        return rec && rec->hit;
    }
    // The radius of a round piece; 0 for pieces with corners and for no piece.
    double radiusOf(const eng::DisplayObject& o) const {
        const PlacedPiece* rec = recordOf(o);
        return rec ? rec->radius : 0;
    }
    // "wood", "stone", "tomb", "monster" or "girl"; "" for no piece.
    std::string nameOf(const eng::DisplayObject& o) const;

    int monstersLeft() const { return monstersLeft_; }
    int girlsLeft() const { return girlsLeft_; }
    const eng::GroupPtr& layer() const { return layer_; }
    const eng::SpritePtr& girl() const { return girl_; }
    const eng::ImagePtr& woodPuff() const { return woodPuff_; }
    const eng::ImagePtr& monsterPuff() const { return monsterPuff_; }
    const eng::ImagePtr& girlPuff() const { return girlPuff_; }

private:
    struct Entry {
        std::weak_ptr<eng::DisplayObject> object;
        PlacedPiece piece;
    };
    // The entry of a placed piece that still lives, or nullptr; one look-up
    // for the const and the changing callers.
    template <class Map>
    static auto liveEntry(Map& placed, const eng::DisplayObject* o) -> decltype(&placed.find(o)->second);
    PlacedPiece* liveRecord(const eng::DisplayObject* o);
    void breakWood(const eng::PostCollisionEvent& e);
    void knockOut(const eng::PostCollisionEvent& e);
    void strikeGirl(const eng::PostCollisionEvent& e);
    // The struck piece leaves the field with its puff.
    void takeOut(PlacedPiece& rec, const eng::ObjPtr& self, const std::string& report, double force,
                 const eng::ImagePtr& puff);
    void showPuff(const eng::ImagePtr& puff, double x, double y);

    Scope& scope_;
    LevelSounds& sounds_;
    const LevelRecord& record_;
    std::function<void(long long)> scored_;
    eng::GroupPtr layer_;
    std::unordered_map<const eng::DisplayObject*, Entry> placed_;
    int monstersLeft_ = 0;
    int girlsLeft_ = 1;  // the protected character still standing (level 15 can lower it)
    eng::SpritePtr girl_;
    eng::ImagePtr woodPuff_, monsterPuff_, girlPuff_;
    eng::TweenHandle puffTween_;
};

}  // namespace game
