// Checks the fifteen level records against the level design sheets: settings,
// piece census and the positions that are easiest to mistype.
#include "levels/LevelRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

namespace game {
namespace {

// Counts in PieceKind order:
// uprightPlank, flatPlank, smallUprightPlank, uprightStone, headstone, monster,
// uprightBigwood, flatBigwood, smallFlatPlank, roundStone, girl.
using KindCounts = std::array<int, kPieceKindCount>;

// One row of the table below. Rows are filled by position, so a field moved or added here shifts
// the values after it in each row. A row that stops after its last piece gets an empty-braced
// quirks value, which is how levels without quirks are written.
struct ExpectedLevel {
    int number;
    const char* name;
    const char* next;
    int monstersLeft;
    // Equals the sum of the kind counts in the same row: level 1 has 3 + 3 + 2 + 2 = 10.
    std::size_t pieces;
    KindCounts kinds;
    double plankDensity;
    double monsterDensity;
    double plankBreakForce;
    // Set in just those rows that count an upright or flat bigwood; the round stone density
    // likewise follows the round stone count. Comparing the optionals themselves makes a density
    // that is present where none is expected fail too.
    std::optional<double> bigwoodDensity;
    std::optional<double> roundStoneDensity;
    Piece first;
    Piece last;
    Quirks quirks;
};

using K = PieceKind;
using Q = Quirk;
constexpr std::optional<double> none = std::nullopt;
// Levels 13 and 14: the heavy uprights narrow to short planks, the short flat
// planks heavy.
constexpr Quirks narrowHeavyUprights{Q::uprightBigwoodAsShortPlank, Q::smallFlatPlankTakesBigwood};

// clang-format off
const ExpectedLevel kLevels[] = {
    // number, names, monsters, pieces, {counts per kind}, plank/monster density,
    // break force, heavy wood and round stone densities, first and last piece,
    // quirks.
    {1, "level1", "level2", 2, 10, {3, 3, 0, 0, 2, 2, 0, 0, 0, 0, 0}, 0.8, 1, 4.5, none, none,
     {K::uprightPlank, 623, 215}, {K::monster, 700, 125}},
    {2, "level2", "level3", 2, 15, {3, 4, 0, 4, 2, 2, 0, 0, 0, 0, 0}, 1, 1, 6, none, none,
     {K::uprightPlank, 623, 215}, {K::monster, 723, 125}, {Q::woodPuffAboveMonsterPuff, Q::reportsNextRow}},
    {3, "level3", "level4", 3, 16, {2, 4, 1, 4, 2, 3, 0, 0, 0, 0, 0}, 1, 1, 7.5, none, none,
     {K::smallUprightPlank, 605, 235}, {K::monster, 605, 175}},
    {4, "level4", "level5", 3, 19, {6, 4, 2, 2, 2, 3, 0, 0, 0, 0, 0}, 1, 1, 5.5, none, none,
     {K::smallUprightPlank, 575, 225}, {K::monster, 620, 245}, {Q::watchesMemory}},
    {5, "level5", "level6", 4, 19, {0, 5, 4, 5, 1, 4, 0, 0, 0, 0, 0}, 1, 1, 7.5, none, none,
     {K::uprightStone, 595, 225}, {K::monster, 550, 245}},
    {6, "level6", "level7", 4, 18, {4, 2, 3, 4, 1, 4, 0, 0, 0, 0, 0}, 1, 1, 7.5, none, none,
     {K::uprightPlank, 600, 225}, {K::monster, 600, 100}},
    {7, "level7", "level8", 5, 23, {2, 5, 9, 1, 1, 5, 0, 0, 0, 0, 0}, 0.8, 0.8, 4.2, none, none,
     {K::uprightPlank, 615, 225}, {K::monster, 760, 130}},
    {8, "level8", "level9", 4, 25, {7, 7, 3, 2, 2, 4, 0, 0, 0, 0, 0}, 1, 1, 6.5, none, none,
     {K::uprightStone, 590, 235}, {K::monster, 810, 180}},
    {9, "level9", "level10", 4, 16, {0, 2, 1, 8, 1, 4, 0, 0, 0, 0, 0}, 1, 1, 5.5, none, none,
     {K::uprightStone, 660, 235}, {K::monster, 735, 185}},
    {10, "level10", "level11", 4, 18, {1, 2, 6, 1, 2, 4, 1, 1, 0, 0, 0}, 1, 1, 5.8, 2.2, none,
     {K::smallUprightPlank, 620, 235}, {K::monster, 710, 99}},
    {11, "level11", "level12", 4, 28, {0, 5, 10, 0, 1, 4, 6, 0, 1, 1, 0}, 1, 1, 6, 2.2, 2.2,
     {K::roundStone, 610, 97}, {K::monster, 736, 110}},
    {12, "level12", "level13", 6, 25, {2, 3, 2, 6, 0, 6, 0, 4, 1, 1, 0}, 1, 1, 6, 2.2, 2.2,
     {K::uprightStone, 590, 235}, {K::monster, 835, 76}},
    {13, "level13", "level14", 5, 24, {2, 5, 2, 5, 0, 5, 3, 0, 2, 0, 0}, 1, 1, 6, 2.2, none,
     {K::uprightStone, 600, 235}, {K::monster, 765, 180}, narrowHeavyUprights},
    {14, "level14", "level15", 5, 31, {1, 6, 4, 4, 1, 5, 6, 0, 4, 0, 0}, 1, 1, 6, 1.7, none,
     {K::uprightBigwood, 580, 235}, {K::monster, 825, 73}, narrowHeavyUprights},
    {15, "level15", "stage1EndAni", 4, 29, {0, 10, 10, 0, 1, 4, 0, 3, 0, 0, 1}, 0.7, 1, 6, 2.2, none,
     {K::flatPlank, 670, 260}, {K::monster, 808, 164}, {Q::printsWin}},
};
// clang-format on

void expectPiece(const Piece& actual, const Piece& expected, const char* which) {
    // Both calls in a level run the same three checks, so the trace is what tells a failure on the
    // first piece from one on the last.
    SCOPED_TRACE(which);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
}

// Walks the table and compares each record with its row. The plain EXPECT checks carry on after a
// mismatch, so one run can list several wrong fields, while an ASSERT ends the test and leaves the
// later levels unchecked.
TEST(LevelRecords, EveryLevelMatchesItsSheet) {
    for (const ExpectedLevel& e : kLevels) {
        SCOPED_TRACE("level " + std::to_string(e.number));
        const LevelRecord* r = levelRecord(e.number);
        ASSERT_NE(r, nullptr);

        EXPECT_EQ(r->levelNumber, e.number);
        EXPECT_EQ(r->thisLevelName, e.name);
        EXPECT_EQ(r->nextLevelName, e.next);
        // The backdrop pair depends on the level number alone, so it is not in the table: level 7
        // is the last with the alternative pair, level 8 the first with the other.
        if (e.number <= 7) {
            EXPECT_EQ(r->leftBackdropFile, "altbackground1.png");
            EXPECT_EQ(r->rightBackdropFile, "altbackground2.png");
        } else {
            EXPECT_EQ(r->leftBackdropFile, "background1.png");
            EXPECT_EQ(r->rightBackdropFile, "background2.png");
        }

        EXPECT_DOUBLE_EQ(r->plankDensity, e.plankDensity);
        // One stone density holds for all fifteen levels, hence no column for it.
        EXPECT_DOUBLE_EQ(r->stoneDensity, 3);
        EXPECT_DOUBLE_EQ(r->monsterDensity, e.monsterDensity);
        EXPECT_DOUBLE_EQ(r->plankBreakForce, e.plankBreakForce);
        EXPECT_EQ(r->bigwoodDensity, e.bigwoodDensity);
        EXPECT_EQ(r->roundStoneDensity, e.roundStoneDensity);
        EXPECT_TRUE(r->quirks == e.quirks);

        // Must stop on a mismatch: no row expects zero pieces, so a matching size also guarantees
        // that front() and back() below have a piece to return.
        ASSERT_EQ(r->pieceList.size(), e.pieces);
        // The braces zero the counts before they are incremented. The kind's numeric value is the
        // index, so the table's columns have to keep the enum's order.
        KindCounts counts{};
        for (const Piece& p : r->pieceList) ++counts[static_cast<std::size_t>(p.kind)];
        EXPECT_EQ(counts, e.kinds);
        EXPECT_EQ(r->monstersLeft, e.monstersLeft);
        // Ties the stored number to the list itself, so adding or removing a monster piece means
        // changing monstersLeft as well.
        EXPECT_EQ(r->monstersLeft, counts[static_cast<std::size_t>(PieceKind::monster)]);

        // Monsters are made last, so they are drawn above everything; level 15's
        // girl comes right before them.
        const auto firstMonster = std::find_if(r->pieceList.begin(), r->pieceList.end(),
                                               [](const Piece& p) { return p.kind == PieceKind::monster; });
        // From the first monster on, nothing else may follow. With no monster at all this would
        // pass on an empty range, but the count checks above would already have failed.
        EXPECT_TRUE(
            std::all_of(firstMonster, r->pieceList.end(), [](const Piece& p) { return p.kind == PieceKind::monster; }));
        if (counts[static_cast<std::size_t>(PieceKind::girl)] > 0) {
            // Stepping back from begin() is undefined, so a list that opens with a monster has to
            // stop here.
            ASSERT_NE(firstMonster, r->pieceList.begin());
            EXPECT_EQ(std::prev(firstMonster)->kind, PieceKind::girl);
        }

        expectPiece(r->pieceList.front(), e.first, "first piece");
        expectPiece(r->pieceList.back(), e.last, "last piece");
    }
}

// Tries the numbers just outside both ends, 0 and 16, and some further out; each must give null
// rather than a neighbouring record.
TEST(LevelRecords, OnlyLevelsOneToFifteenExist) {
    for (int n : {-1, 0, 16, 100}) { EXPECT_EQ(levelRecord(n), nullptr) << "level " << n; }
    // The same record comes back on every call: a restarted level rebuilds from it.
    EXPECT_EQ(levelRecord(15), levelRecord(15));
}

TEST(LevelRecords, GirlStandsInTheUpperMiddleFrameOfLevel15) {
    const LevelRecord* r = levelRecord(15);
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->pieceList.size(), 25u);
    // Indexes count from zero and the trace labels from one, so index 23 is piece 24.
    expectPiece(r->pieceList[23], {PieceKind::headstone, 720, 70}, "piece 24");
    expectPiece(r->pieceList[24], {PieceKind::girl, 734, 158}, "piece 25");
    // Level 15 has 29 pieces and ends with its 4 monsters, so the first of them is at 29 - 4 = 25,
    // right after the girl.
    expectPiece(r->pieceList[25], {PieceKind::monster, 670, 241}, "piece 26");
}

// Top holds the smallest y and bottom the largest.
struct Extent {
    double left;
    double right;
    double top;
    double bottom;
};

// A mistyped x or y at the edge of a layout shows up here: the outermost
// picture edges of each later level are fixed by its design.
TEST(LevelRecords, LaterLayoutsReachExactlyTheirDesignedExtents) {
    struct Row {
        int level;
        Extent extent;
    };
    const Row rows[] = {
        {8, {556, 859, 18, 264}},        {9, {646, 824, 27, 264}},  {10, {611, 814.5, 84, 260}},
        {11, {587.5, 874.5, 32, 264.5}}, {12, {576, 857, 50, 264}}, {13, {581, 834, 75, 264}},
        {14, {531, 909, 39, 264}},       {15, {571, 867, 47, 267}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const LevelRecord* r = levelRecord(row.level);
        ASSERT_NE(r, nullptr);
        // Starts inside out, so the first piece replaces all four values; an empty list would
        // leave them and fail.
        Extent got{1e9, -1e9, 1e9, -1e9};
        for (const Piece& p : r->pieceList) {
            // The size comes from the kind alone. Quirks are not consulted, so the expected
            // extents of levels 13 and 14 rest on the kinds' own sizes too.
            const PieceKindRecord& k = pieceKind(p.kind);  // its picture's size
            // A piece's x and y are its centre, so half the size goes to each side. Only the
            // outermost pieces decide the result: a wrong position further in goes unnoticed here.
            got.left = std::min(got.left, p.x - k.width / 2);
            got.right = std::max(got.right, p.x + k.width / 2);
            got.top = std::min(got.top, p.y - k.height / 2);
            got.bottom = std::max(got.bottom, p.y + k.height / 2);
        }
        EXPECT_DOUBLE_EQ(got.left, row.extent.left);
        EXPECT_DOUBLE_EQ(got.right, row.extent.right);
        EXPECT_DOUBLE_EQ(got.top, row.extent.top);
        EXPECT_DOUBLE_EQ(got.bottom, row.extent.bottom);
    }
}

TEST(LevelRecords, EarlyLayoutCentresStayInTheirBand) {
    // Levels 1 to 7 keep every centre within x 550..871 and y 35..245, and
    // together they reach all four limits.
    Extent got{1e9, -1e9, 1e9, -1e9};
    // The extent is gathered over all seven levels, unlike the fresh one per level above, so each
    // limit needs just one level to reach it. Level 5's last monster, at 550, 245, meets both the
    // left and the bottom limit.
    for (int n = 1; n <= 7; ++n) {
        const LevelRecord* r = levelRecord(n);
        ASSERT_NE(r, nullptr);
        for (const Piece& p : r->pieceList) {
            // Checked piece by piece so that a failure names the level and position, which the
            // combined extent could not.
            EXPECT_TRUE(p.x >= 550 && p.x <= 871 && p.y >= 35 && p.y <= 245)
                << "level " << n << " piece at " << p.x << ", " << p.y;
            got.left = std::min<double>(got.left, p.x);
            got.right = std::max<double>(got.right, p.x);
            got.top = std::min<double>(got.top, p.y);
            got.bottom = std::max<double>(got.bottom, p.y);
        }
    }
    // The band check alone would still pass if the layouts shrank; these four fail once no piece
    // touches a limit.
    EXPECT_DOUBLE_EQ(got.left, 550);
    EXPECT_DOUBLE_EQ(got.right, 871);
    EXPECT_DOUBLE_EQ(got.top, 35);
    EXPECT_DOUBLE_EQ(got.bottom, 245);
}

}  // namespace
}  // namespace game
