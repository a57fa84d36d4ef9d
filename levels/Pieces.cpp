// The piece kinds and the layout builder that turns a level record's piece
// list into pictures with bodies in blockLayer.
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {

using Shape = std::vector<std::pair<double, double>>;

// A box of w x h around the piece's centre: top-left, top-right,
// bottom-right, bottom-left.
Shape box(double w, double h) { return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}; }

const Shape uprightPlankShape = box(12, 96);
const Shape flatPlankShape = box(96, 12);
const Shape smallVPlankShape = box(12, 48);
const Shape smallHPlankShape = box(48, 12);
const Shape uprightStoneShape = box(24, 52);
const Shape headstoneShape = box(36, 42);
const Shape monsterBodyShape = box(24, 26);
const Shape uprightBigwoodShape = box(28, 48);
const Shape flatBigwoodShape = box(48, 28);
// The girl's body covers the left half of her picture.
const Shape girlBodyShape = {{-30, -20}, {0, -20}, {0, 20}, {-30, 20}};
constexpr double kRoundStoneRadius = 22;

enum class Role { wood, monster, inert, girl };

struct KindLook {
    const char* picture;
    double width, height;
    const char* myName;
    Role role;
};

KindLook lookOf(PieceKind k) {
    switch (k) {
        case PieceKind::uprightPlank: return {"vertical-wood.png", 14, 98, "wood", Role::wood};
        case PieceKind::flatPlank: return {"horizontal-wood.png", 98, 14, "wood", Role::wood};
        case PieceKind::smallUprightPlank: return {"vertical-wood.png", 14, 49, "wood", Role::wood};
        case PieceKind::uprightStone: return {"vertical-stone.png", 28, 58, "stone", Role::inert};
        case PieceKind::headstone: return {"tombstone.png", 38, 46, "tomb", Role::inert};
        case PieceKind::monster: return {"monster.png", 26, 30, "monster", Role::monster};
        case PieceKind::uprightBigwood: return {"vertical-Bigwood.png", 29, 49, "wood", Role::wood};
        case PieceKind::flatBigwood: return {"horizontal-Bigwood.png", 49, 29, "wood", Role::wood};
        case PieceKind::smallFlatPlank: return {"horizontal-wood.png", 49, 14, "wood", Role::wood};
        case PieceKind::roundStone: return {"stone.png", 45, 45, "stone", Role::inert};
        case PieceKind::girl: return {"newGirl.png", 65, 40, "girl", Role::girl};
    }
    return {"", 0, 0, "", Role::inert};
}

// The body a piece of kind k takes in the level of record r.
eng::FixtureDef bodyOf(PieceKind k, const LevelRecord& r) {
    eng::FixtureDef f{.density = r.plankDensity, .friction = 0.5, .bounce = 0};
    switch (k) {
        case PieceKind::uprightPlank: f.shape = uprightPlankShape; break;
        case PieceKind::flatPlank: f.shape = flatPlankShape; break;
        case PieceKind::smallUprightPlank: f.shape = smallVPlankShape; break;
        case PieceKind::uprightStone:
            f.density = r.stoneDensity;
            f.shape = uprightStoneShape;
            break;
        case PieceKind::headstone: f.shape = headstoneShape; break;  // headstones take the plank density
        case PieceKind::monster:
            f.density = r.monsterDensity;
            f.shape = monsterBodyShape;
            break;
        case PieceKind::uprightBigwood:
            if (r.uprightBigwoodAsShortPlank) {
                f.shape = smallVPlankShape;
            } else {
                f.density = r.bigwoodDensity.value_or(r.plankDensity);
                f.shape = uprightBigwoodShape;
            }
            break;
        case PieceKind::flatBigwood:
            f.density = r.bigwoodDensity.value_or(r.plankDensity);
            f.shape = flatBigwoodShape;
            break;
        case PieceKind::smallFlatPlank:
            if (r.smallFlatPlankTakesBigwood) f.density = r.bigwoodDensity.value_or(r.plankDensity);
            f.shape = smallHPlankShape;
            break;
        case PieceKind::roundStone:
            f.density = r.roundStoneDensity.value_or(r.stoneDensity);
            f.bounce = 0.2;
            f.radius = kRoundStoneRadius;
            break;
        case PieceKind::girl:
            f.density = level::girlDensity;
            f.shape = girlBodyShape;
            break;
    }
    return f;
}

}  // namespace

void LevelScene::buildLayout() {
    thisLevelName = record.thisLevelName;
    nextLevelName = record.nextLevelName;
    monstersLeft = record.monstersLeft;
    int index = 0;
    for (const Piece& p : record.pieceList) makePiece(p, ++index);
    restackLayers();
}

eng::ObjPtr LevelScene::makePiece(const Piece& p, int index) {
    auto& rt = eng::Runtime::current();
    const KindLook look = lookOf(p.kind);
    eng::ObjPtr piece;
    if (look.role == Role::girl) {
        girlSheet = {.file = look.picture, .frameWidth = 65, .frameHeight = 40, .sheetWidth = 195, .sheetHeight = 40,
                     .frameCount = 3};
        girlSprite = {{"default", {2, 2, 1, 1, 1, 2}, 1500, 1}, {"after", {3}, 1000, 0}};
        girl = eng::newSprite(blockLayer.get(), girlSheet, girlSprite);
        girl->x = p.x;
        girl->y = p.y;
        girl->setSequence("default");
        girl->play();
        piece = girl;
    } else {
        piece = eng::newImage(blockLayer.get(), look.picture, look.width, look.height, p.x, p.y);
    }
    piece->myName = look.myName;
    piece->name = std::string(look.myName) + std::to_string(index);
    piece->isHit = false;
    if (p.kind == PieceKind::roundStone) piece->radius = kRoundStoneRadius;
    eng::FixtureDef f = bodyOf(p.kind, record);
    if (p.kind == PieceKind::roundStone) f.radius = piece->radius;
    rt.physics().addBody(piece, eng::BodyType::Dynamic, f);
    switch (look.role) {
        case Role::wood:
            piece->postCollision = [this](const eng::PostCollisionEvent& e) { plankPostCollision(e); };
            break;
        case Role::monster:
            piece->postCollision = [this](const eng::PostCollisionEvent& e) { monsterPostCollision(e); };
            break;
        case Role::girl:
            piece->postCollision = [this](const eng::PostCollisionEvent& e) { girlPostCollision(e); };
            break;
        case Role::inert: break;
    }
    return piece;
}

}  // namespace game
