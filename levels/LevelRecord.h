// The level record, everything that makes one level differ from another, read
// by the level scene and its parts and written once per level in LevelRecords.cpp.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "levels/PieceKinds.h"

namespace game {

struct Piece {
    PieceKind kind;
    int x;
    int y;
};

// What sets single levels apart beyond their numbers and pieces.
enum class Quirk {
    // Levels 13 and 14: the upright heavy pieces take the short upright
    // plank's density (plankDensity) and body box ...
    uprightBigwoodAsShortPlank,
    // ... and the short flat planks take bigwoodDensity.
    smallFlatPlankTakesBigwood,
    watchesMemory,             // prints the memory in use in every frame
    woodPuffAboveMonsterPuff,  // stacks its wood puff over its monster puff
    printsWin,                 // prints "Win" when won
    reportsNextRow,            // prints, when won, whether the next level's row was already saved
};

// The quirks of one level; none unless named.
class Quirks {
public:
    constexpr Quirks() = default;
    constexpr Quirks(std::initializer_list<Quirk> quirks) {
        for (Quirk q : quirks) bits_ |= bit(q);
    }
    constexpr bool has(Quirk q) const { return (bits_ & bit(q)) != 0; }
    bool operator==(const Quirks&) const = default;

private:
    static constexpr unsigned bit(Quirk q) { return 1u << static_cast<unsigned>(q); }
    unsigned bits_ = 0;
};

// Written once per level in LevelRecords.cpp; the fields marked "derived" are
// filled from the number and the piece list there.
struct LevelRecord {
    int levelNumber = 0;
    std::string thisLevelName;  // derived: "level" + N
    std::string nextLevelName;  // derived: "level" + (N + 1), "stage1EndAni" after level 15
    int monstersLeft = 0;       // derived: the monsters in pieceList
    bool hasGirl = false;       // derived: pieceList places the protected character
    std::string leftBackdropFile;
    std::string rightBackdropFile;
    double plankDensity = 1;
    double stoneDensity = 3;
    double monsterDensity = 1;
    double plankBreakForce = 0;
    std::optional<double> bigwoodDensity;     // levels 10 to 15
    std::optional<double> roundStoneDensity;  // levels 11 and 12
    std::vector<Piece> pieceList;
    Quirks quirks;
};

// The records, indexed by level number (1 to kLevelCount); nullptr outside.
const LevelRecord* levelRecord(int levelNumber);

}  // namespace game
