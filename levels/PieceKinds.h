// The kinds of piece the levels place, and one table of plain records giving
// each kind's picture, shown size, name, role, body and the level density its
// body takes. Written here once; read by the pieces (Pieces.cpp), the level
// records and the tests.
#pragma once

#include <cstddef>
#include <iterator>

namespace game {

enum class PieceKind {
    uprightPlank,
    flatPlank,
    smallUprightPlank,
    uprightStone,
    headstone,
    monster,
    uprightBigwood,
    flatBigwood,
    smallFlatPlank,
    roundStone,
    girl,  // level 15's protected character; placed in list order like any piece
};

// What a piece does when it is struck.
enum class PieceRole { wood, monster, inert, girl };

// Which of the level record's densities a kind's body takes.
enum class DensityFrom {
    plank,
    stone,
    monster,
    bigwood,     // bigwoodDensity, else plankDensity
    roundStone,  // roundStoneDensity, else stoneDensity
    girl,        // level::girlDensity, the same in every level
};

// A body about the piece's centre: a box from (left, top) to (right, bottom),
// or a circle when radius is above 0.
struct PieceBody {
    double left = 0, top = 0, right = 0, bottom = 0;
    double radius = 0;
};

constexpr PieceBody centredBox(double w, double h) { return {-w / 2, -h / 2, w / 2, h / 2}; }

struct PieceKindRecord {
    PieceKind kind;
    const char* picture;
    double width, height;  // as shown
    const char* name;      // names the placed piece ("wood3")
    PieceRole role;
    PieceBody body;
    DensityFrom density;
    double bounce;
};

// In PieceKind order: kind, picture, width, height, name, role, body, density, bounce.
// clang-format off
inline constexpr PieceKindRecord kPieceKinds[] = {
    {PieceKind::uprightPlank,      "vertical-wood.png",      14, 98, "wood",    PieceRole::wood,    centredBox(12, 96), DensityFrom::plank,      0},
    {PieceKind::flatPlank,         "horizontal-wood.png",    98, 14, "wood",    PieceRole::wood,    centredBox(96, 12), DensityFrom::plank,      0},
    {PieceKind::smallUprightPlank, "vertical-wood.png",      14, 49, "wood",    PieceRole::wood,    centredBox(12, 48), DensityFrom::plank,      0},
    {PieceKind::uprightStone,      "vertical-stone.png",     28, 58, "stone",   PieceRole::inert,   centredBox(24, 52), DensityFrom::stone,      0},
    // Headstones take the plank density.
    {PieceKind::headstone,         "tombstone.png",          38, 46, "tomb",    PieceRole::inert,   centredBox(36, 42), DensityFrom::plank,      0},
    {PieceKind::monster,           "monster.png",            26, 30, "monster", PieceRole::monster, centredBox(24, 26), DensityFrom::monster,    0},
    {PieceKind::uprightBigwood,    "vertical-Bigwood.png",   29, 49, "wood",    PieceRole::wood,    centredBox(28, 48), DensityFrom::bigwood,    0},
    {PieceKind::flatBigwood,       "horizontal-Bigwood.png", 49, 29, "wood",    PieceRole::wood,    centredBox(48, 28), DensityFrom::bigwood,    0},
    {PieceKind::smallFlatPlank,    "horizontal-wood.png",    49, 14, "wood",    PieceRole::wood,    centredBox(48, 12), DensityFrom::plank,      0},
    {PieceKind::roundStone,        "stone.png",              45, 45, "stone",   PieceRole::inert,   {.radius = 22},     DensityFrom::roundStone, 0.2},
    // Her body covers the left half of her picture.
    {PieceKind::girl,              "newGirl.png",            65, 40, "girl",    PieceRole::girl,    {-30, -20, 0, 20},  DensityFrom::girl,       0},
};
// clang-format on

inline constexpr std::size_t kPieceKindCount = std::size(kPieceKinds);

constexpr const PieceKindRecord& pieceKind(PieceKind k) { return kPieceKinds[static_cast<std::size_t>(k)]; }

constexpr bool kindsInOrder() {
    for (std::size_t i = 0; i < kPieceKindCount; ++i)
        if (static_cast<std::size_t>(kPieceKinds[i].kind) != i) return false;
    return static_cast<std::size_t>(PieceKind::girl) + 1 == kPieceKindCount;
}
static_assert(kindsInOrder(), "kPieceKinds lists every kind once, in PieceKind order");

}  // namespace game
