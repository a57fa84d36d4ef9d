// The fifteen level records: settings and piece lists, one line per piece in
// creation order (the order the pieces are made and drawn in).
#include "levels/LevelRecord.h"

#include "app/LevelCount.h"

#include <array>
#include <string>

namespace game {

namespace {

using K = PieceKind;

// The two backdrops: dusk for the first seven levels, night for the rest.
enum class Backdrop { dusk, night };

// A record with the defaults every level shares; finish() derives the rest.
LevelRecord makeRecord(int number, Backdrop backdrop, double plankBreakForce) {
    // Only the number, the backdrops and the break force are set here. The densities keep the
    // struct's defaults (planks 1, stone 3, monsters 1), the two optional densities stay empty and
    // no quirk is set, so a level function names just what departs from that.
    LevelRecord r;
    r.levelNumber = number;
    // One flag picks both files, so the two halves of the field always match. The backdrop is
    // passed in and not worked out from the number: level 7 names dusk, level 8 names night.
    const bool dusk = backdrop == Backdrop::dusk;
    r.leftBackdropFile = dusk ? "altbackground1.png" : "background1.png";
    r.rightBackdropFile = dusk ? "altbackground2.png" : "background2.png";
    r.plankBreakForce = plankBreakForce;
    return r;
}

// The names and the monster count, read off the number and the piece list.
LevelRecord finish(LevelRecord r) {
    r.thisLevelName = "level" + std::to_string(r.levelNumber);
    // The last level leads to the ending, as no scene is registered for a level above kLevelCount:
    // 14 gives "level15", 15 gives "stage1EndAni".
    r.nextLevelName = r.levelNumber == kLevelCount ? "stage1EndAni" : "level" + std::to_string(r.levelNumber + 1);
    for (const Piece& p : r.pieceList) {
        // Adds to the zero the struct starts with, so finish must run once per record: a second
        // pass over level 1 would turn its 2 monsters into 4. The girl is a kind of her own and
        // isn't counted.
        r.monstersLeft += p.kind == PieceKind::monster ? 1 : 0;
        // Once true it stays true whatever follows: in level 15 four monsters come after the girl.
        r.hasGirl = r.hasGirl || p.kind == PieceKind::girl;
    }
    return r;
}

// The piece lists are tables in columns: kind, x, y.
// clang-format off
LevelRecord level1() {
    // A plank breaks only on a force above the number given here, so a contact of exactly 4.5
    // leaves it whole and 4.6 breaks it. The same force then sets the points, rounded up, so a
    // level with a higher number gives up its planks less easily but for more points each.
    LevelRecord r = makeRecord(1, Backdrop::dusk, 4.5);
    r.plankDensity = 0.8;
    // y grows downwards: the uprights at 215 stand below the flat planks at 162. The lower flat
    // planks lie about midway between two uprights, 674 between 623 and 723, so moving an upright
    // means moving the planks over it as well. finish counts pieces 9 and 10 and sets monstersLeft
    // to 2.
    r.pieceList = {
        {K::uprightPlank,       623, 215},  // 1
        {K::uprightPlank,       723, 215},  // 2
        {K::uprightPlank,       821, 215},  // 3
        {K::flatPlank,          674, 162},  // 4
        {K::flatPlank,          772, 162},  // 5
        {K::flatPlank,          723, 143},  // 6
        {K::headstone,          650, 128},  // 7
        {K::headstone,          796, 128},  // 8
        {K::monster,            745, 125},  // 9
        {K::monster,            700, 125},  // 10
    };
    return r;
}

// Keeps the three uprights and the three lower flat planks of level 1 at the same places, and adds
// stones, a top plank and other headstones. One monster stands low between the uprights at 723 and
// 821, the other between the stones at 685 and 760, under the top plank.
LevelRecord level2() {
    LevelRecord r = makeRecord(2, Backdrop::dusk, 6);
    // Each quirk is one bit, so this pair is stored as 8 | 32 = 40 and has() tests each apart. The
    // assignment replaces the whole set, so several quirks must be named in one list.
    r.quirks = {Quirk::woodPuffAboveMonsterPuff, Quirk::reportsNextRow};
    r.pieceList = {
        {K::uprightPlank,       623, 215},  // 1
        {K::uprightPlank,       723, 215},  // 2
        {K::uprightPlank,       821, 215},  // 3
        {K::uprightStone,       871, 215},  // 4
        {K::uprightStone,       871, 155},  // 5
        {K::flatPlank,          674, 162},  // 6
        {K::flatPlank,          772, 162},  // 7
        {K::flatPlank,          723, 143},  // 8
        {K::uprightStone,       685, 128},  // 9
        {K::uprightStone,       760, 128},  // 10
        {K::flatPlank,          723,  70},  // 11
        {K::headstone,          674, 230},  // 12
        {K::headstone,          723,  35},  // 13
        {K::monster,            772, 235},  // 14
        {K::monster,            723, 125},  // 15
    };
    return r;
}

// The left stack rests on a single short post at 605: two flat planks, two stones, a headstone and
// a monster are all above it. The right stack has two uprights, at 700 and 785. The break force of
// 7.5, shared with levels 5 and 6, is the highest in the table.
LevelRecord level3() {
    LevelRecord r = makeRecord(3, Backdrop::dusk, 7.5);
    r.pieceList = {
        {K::smallUprightPlank,  605, 235},  // 1
        {K::flatPlank,          604, 200},  // 2
        {K::uprightStone,       560, 168},  // 3
        {K::uprightStone,       648, 168},  // 4
        {K::flatPlank,          604, 130},  // 5
        {K::headstone,          605, 102},  // 6
        {K::uprightPlank,       700, 215},  // 7
        {K::uprightPlank,       785, 215},  // 8
        {K::flatPlank,          743, 160},  // 9
        {K::uprightStone,       705, 123},  // 10
        {K::uprightStone,       780, 123},  // 11
        {K::flatPlank,          743,  90},  // 12
        {K::headstone,          743,  60},  // 13
        {K::monster,            743, 245},  // 14
        {K::monster,            743, 135},  // 15
        {K::monster,            605, 175},  // 16
    };
    return r;
}

// Two towers of the same plan: the right one repeats the left one 150 further on, so 575, 663 and
// 620 become 725, 813 and 770. They differ at the foot, where the left stands on short planks and
// the right on stones. A change to one tower needs the same offset in the other to keep them
// alike.
LevelRecord level4() {
    LevelRecord r = makeRecord(4, Backdrop::dusk, 5.5);
    r.quirks = {Quirk::watchesMemory};
    r.pieceList = {
        {K::smallUprightPlank,  575, 225},  // 1
        {K::smallUprightPlank,  663, 225},  // 2
        {K::flatPlank,          620, 185},  // 3
        {K::uprightPlank,       578, 130},  // 4
        {K::uprightPlank,       588, 130},  // 5
        {K::uprightPlank,       665, 130},  // 6
        {K::flatPlank,          620,  70},  // 7
        {K::uprightStone,       725, 225},  // 8
        {K::uprightStone,       813, 225},  // 9
        {K::flatPlank,          770, 185},  // 10
        {K::uprightPlank,       728, 130},  // 11
        {K::uprightPlank,       738, 130},  // 12
        {K::uprightPlank,       815, 130},  // 13
        {K::flatPlank,          770,  70},  // 14
        {K::headstone,          770, 225},  // 15
        {K::headstone,          770,  37},  // 16
        {K::monster,            623, 170},  // 17
        {K::monster,            770, 170},  // 18
        {K::monster,            620, 245},  // 19
    };
    return r;
}

// Three stones carry two flat planks, four short posts stand on those, and two more flat planks
// lie on top. Three of the four monsters are inside the structure; the one at 550 stands outside
// it, on the launcher's side of the first stone at 595.
LevelRecord level5() {
    LevelRecord r = makeRecord(5, Backdrop::dusk, 7.5);
    r.pieceList = {
        {K::uprightStone,       595, 225},  // 1
        {K::uprightStone,       688, 225},  // 2
        {K::uprightStone,       780, 225},  // 3
        {K::flatPlank,          635, 189},  // 4
        {K::flatPlank,          735, 189},  // 5
        {K::smallUprightPlank,  595, 158},  // 6
        {K::smallUprightPlank,  675, 158},  // 7
        {K::smallUprightPlank,  695, 158},  // 8
        {K::smallUprightPlank,  775, 158},  // 9
        {K::flatPlank,          635, 126},  // 10
        {K::flatPlank,          735, 126},  // 11
        {K::flatPlank,          688,  52},  // 12
        {K::uprightStone,       640,  90},  // 13
        {K::uprightStone,       730,  90},  // 14
        {K::headstone,          730, 225},  // 15
        {K::monster,            635, 170},  // 16
        {K::monster,            735, 170},  // 17
        {K::monster,            685, 110},  // 18
        {K::monster,            550, 245},  // 19
    };
    return r;
}

// A column at 600 stands apart on the left, with a plank at 225, a stone at 140 and a monster at
// 100 on top. In the main tower the left posts are doubled, at 700 and 710, in both storeys, while
// the right side has a single post at 780. Three stones at 810, spaced 50 apart, stand behind it.
LevelRecord level6() {
    LevelRecord r = makeRecord(6, Backdrop::dusk, 7.5);
    r.pieceList = {
        {K::uprightPlank,       600, 225},  // 1
        {K::uprightStone,       600, 140},  // 2
        {K::uprightPlank,       700, 225},  // 3
        {K::uprightPlank,       710, 225},  // 4
        {K::uprightPlank,       780, 225},  // 5
        {K::flatPlank,          740, 155},  // 6
        {K::smallUprightPlank,  700, 135},  // 7
        {K::smallUprightPlank,  710, 135},  // 8
        {K::smallUprightPlank,  780, 135},  // 9
        {K::flatPlank,          740,  85},  // 10
        {K::headstone,          750,  70},  // 11
        {K::uprightStone,       810, 225},  // 12
        {K::uprightStone,       810, 175},  // 13
        {K::uprightStone,       810, 125},  // 14
        {K::monster,            640, 245},  // 15
        {K::monster,            745, 245},  // 16
        {K::monster,            745, 150},  // 17
        {K::monster,            600, 100},  // 18
    };
    return r;
}

LevelRecord level7() {
    // The lowest break force of all the levels, so planks go at contacts that would leave them
    // whole elsewhere.
    LevelRecord r = makeRecord(7, Backdrop::dusk, 4.2);
    r.plankDensity = 0.8;
    // Together with the line above, this makes planks and monsters lighter than their default of
    // 1, while stone stays at 3.
    r.monsterDensity = 0.8;
    // The right tower has three storeys with a monster in each: posts at 240, 185 and 120,
    // monsters at 245, 190 and 130. The left tower holds the other two, which makes 5.
    r.pieceList = {
        {K::uprightPlank,       615, 225},  // 1
        {K::uprightPlank,       700, 225},  // 2
        {K::flatPlank,          656, 155},  // 3
        {K::smallUprightPlank,  615, 130},  // 4
        {K::smallUprightPlank,  630, 130},  // 5
        {K::smallUprightPlank,  700, 130},  // 6
        {K::flatPlank,          656,  90},  // 7
        {K::smallUprightPlank,  720, 240},  // 8
        {K::smallUprightPlank,  790, 240},  // 9
        {K::flatPlank,          755, 205},  // 10
        {K::smallUprightPlank,  720, 185},  // 11
        {K::smallUprightPlank,  790, 185},  // 12
        {K::flatPlank,          755, 140},  // 13
        {K::smallUprightPlank,  720, 120},  // 14
        {K::smallUprightPlank,  790, 120},  // 15
        {K::flatPlank,          755,  80},  // 16
        {K::headstone,          760,  60},  // 17
        {K::uprightStone,       828, 225},  // 18
        {K::monster,            660, 245},  // 19
        {K::monster,            660, 140},  // 20
        {K::monster,            760, 245},  // 21
        {K::monster,            760, 190},  // 22
        {K::monster,            760, 130},  // 23
    };
    return r;
}

// The first level with the night backdrop. The left tower stands on two stones, but the middle and
// right ones each balance on one post, at 710 and 810, with a wider frame above it. A small change
// to the x of such a post or of the flat plank on it shifts the balance of the whole tower.
LevelRecord level8() {
    LevelRecord r = makeRecord(8, Backdrop::night, 6.5);
    r.pieceList = {
        {K::uprightStone,       590, 235},  // 1
        {K::uprightStone,       620, 235},  // 2
        {K::flatPlank,          605, 200},  // 3
        {K::uprightPlank,       565, 145},  // 4
        {K::uprightPlank,       645, 145},  // 5
        {K::flatPlank,          605,  90},  // 6
        {K::headstone,          605,  65},  // 7
        {K::uprightPlank,       710, 210},  // 8
        {K::flatPlank,          710, 165},  // 9
        {K::uprightPlank,       670, 104},  // 10
        {K::uprightPlank,       750, 104},  // 11
        {K::flatPlank,          710,  45},  // 12
        {K::smallUprightPlank,  810, 235},  // 13
        {K::flatPlank,          810, 203},  // 14
        {K::smallUprightPlank,  770, 170},  // 15
        {K::smallUprightPlank,  850, 170},  // 16
        {K::flatPlank,          810, 138},  // 17
        {K::uprightPlank,       770,  80},  // 18
        {K::uprightPlank,       850,  80},  // 19
        {K::flatPlank,          810,  25},  // 20
        {K::headstone,          810, 115},  // 21
        {K::monster,            610, 170},  // 22
        {K::monster,            710, 137},  // 23
        {K::monster,            760, 245},  // 24
        {K::monster,            810, 180},  // 25
    };
    return r;
}

// Eight stones form two double walls, at 660 and 685 and at 785 and 810, with a flat plank at 734
// bridging the top. All four monsters are stacked in the gap between the walls. Only three of the
// sixteen pieces are planks, so the break force matters less here than in other levels.
LevelRecord level9() {
    LevelRecord r = makeRecord(9, Backdrop::night, 5.5);
    r.pieceList = {
        {K::uprightStone,       660, 235},  // 1
        {K::uprightStone,       685, 235},  // 2
        {K::uprightStone,       660, 177},  // 3
        {K::uprightStone,       685, 177},  // 4
        {K::uprightStone,       785, 235},  // 5
        {K::uprightStone,       810, 235},  // 6
        {K::uprightStone,       785, 177},  // 7
        {K::uprightStone,       810, 177},  // 8
        {K::flatPlank,          734, 140},  // 9
        {K::smallUprightPlank,  734, 110},  // 10
        {K::flatPlank,          734,  78},  // 11
        {K::headstone,          734,  50},  // 12
        {K::monster,            720, 245},  // 13
        {K::monster,            745, 245},  // 14
        {K::monster,            735, 215},  // 15
        {K::monster,            735, 185},  // 16
    };
    return r;
}

LevelRecord level10() {
    LevelRecord r = makeRecord(10, Backdrop::night, 5.8);
    // This list is the first with bigwood pieces, so it sets the optional density that records 1
    // to 9 leave empty. Here it goes with the post at 800 and the flat piece at 710.
    r.bigwoodDensity = 2.2;
    r.pieceList = {
        {K::smallUprightPlank,  620, 235},  // 1
        {K::smallUprightPlank,  710, 235},  // 2
        {K::uprightBigwood,     800, 235},  // 3
        {K::flatPlank,          660, 206},  // 4
        {K::flatPlank,          760, 206},  // 5
        {K::smallUprightPlank,  630, 175},  // 6
        {K::smallUprightPlank,  645, 175},  // 7
        {K::uprightPlank,       665, 151},  // 8
        {K::uprightStone,       710, 171},  // 9
        {K::smallUprightPlank,  785, 175},  // 10
        {K::smallUprightPlank,  800, 175},  // 11
        {K::headstone,          637, 128},  // 12
        {K::headstone,          793, 128},  // 13
        {K::flatBigwood,        710, 129},  // 14
        {K::monster,            665, 245},  // 15
        {K::monster,            755, 245},  // 16
        {K::monster,            750, 184},  // 17
        {K::monster,            710,  99},  // 18
    };
    return r;
}

LevelRecord level11() {
    LevelRecord r = makeRecord(11, Backdrop::night, 6);
    r.bigwoodDensity = 2.2;
    // Levels 11 and 12 are the only ones that place round stones, and the only ones that set this.
    // A round stone added to another level needs the value set there too.
    r.roundStoneDensity = 2.2;
    // The round stone at y 97 is the first piece made, before the three bigwood pieces below it at
    // 240, 190 and 140, so list order doesn't follow height. The ground storey is built twice, 120
    // apart: posts at 640 and 710 under a plank at 675, then 760 and 830 under 795.
    r.pieceList = {
        {K::roundStone,         610,  97},  // 1
        {K::uprightBigwood,     610, 240},  // 2
        {K::uprightBigwood,     610, 190},  // 3
        {K::uprightBigwood,     610, 140},  // 4
        {K::smallUprightPlank,  640, 235},  // 5
        {K::smallUprightPlank,  710, 235},  // 6
        {K::flatPlank,          675, 206},  // 7
        {K::smallUprightPlank,  760, 235},  // 8
        {K::smallUprightPlank,  830, 235},  // 9
        {K::flatPlank,          795, 206},  // 10
        {K::smallUprightPlank,  655, 175},  // 11
        {K::smallUprightPlank,  693, 175},  // 12
        {K::smallUprightPlank,  778, 175},  // 13
        {K::smallUprightPlank,  813, 175},  // 14
        {K::flatPlank,          675, 144},  // 15
        {K::flatPlank,          795, 144},  // 16
        {K::smallFlatPlank,     736, 130},  // 17
        {K::smallUprightPlank,  693, 114},  // 18
        {K::smallUprightPlank,  778, 114},  // 19
        {K::flatPlank,          736,  83},  // 20
        {K::uprightBigwood,     860, 235},  // 21
        {K::uprightBigwood,     860, 185},  // 22
        {K::uprightBigwood,     860, 135},  // 23
        {K::headstone,          736,  55},  // 24
        {K::monster,            736, 245},  // 25
        {K::monster,            710, 185},  // 26
        {K::monster,            760, 185},  // 27
        {K::monster,            736, 110},  // 28
    };
    return r;
}

// Holds six monsters, the most of any level. The last two sit near the outer ends of the top
// planks, 35 to the left of 670 and 35 to the right of 800, so moving those planks means moving
// the monsters with them.
LevelRecord level12() {
    LevelRecord r = makeRecord(12, Backdrop::night, 6);
    r.bigwoodDensity = 2.2;
    r.roundStoneDensity = 2.2;
    r.pieceList = {
        {K::uprightStone,       590, 235},  // 1
        {K::uprightStone,       590, 180},  // 2
        {K::roundStone,         610, 130},  // 3
        {K::uprightStone,       628, 235},  // 4
        {K::uprightStone,       628, 180},  // 5
        {K::flatBigwood,        685, 245},  // 6
        {K::flatBigwood,        685, 220},  // 7
        {K::flatBigwood,        790, 245},  // 8
        {K::flatBigwood,        790, 220},  // 9
        {K::flatPlank,          735, 200},  // 10
        {K::uprightPlank,       670, 155},  // 11
        {K::uprightStone,       735, 165},  // 12
        {K::uprightPlank,       800, 155},  // 13
        {K::smallUprightPlank,  835, 235},  // 14
        {K::smallUprightPlank,  850, 235},  // 15
        {K::uprightStone,       842, 180},  // 16
        {K::flatPlank,          670, 100},  // 17
        {K::flatPlank,          800, 100},  // 18
        {K::smallFlatPlank,     735,  87},  // 19
        {K::monster,            735, 245},  // 20
        {K::monster,            705, 175},  // 21
        {K::monster,            770, 175},  // 22
        {K::monster,            735,  65},  // 23
        {K::monster,            635,  76},  // 24
        {K::monster,            835,  76},  // 25
    };
    return r;
}

LevelRecord level13() {
    LevelRecord r = makeRecord(13, Backdrop::night, 6);
    // With the quirks below, this value doesn't go to the upright bigwood pieces: all three take
    // plankDensity, which is 1 here. It goes to the two short flat planks instead. The list has no
    // flat bigwood, yet the value is still needed.
    r.bigwoodDensity = 2.2;
    r.quirks = {Quirk::uprightBigwoodAsShortPlank, Quirk::smallFlatPlankTakesBigwood};
    r.pieceList = {
        {K::uprightStone,       600, 235},  // 1
        {K::uprightStone,       670, 235},  // 2
        {K::uprightBigwood,     710, 235},  // 3
        {K::uprightStone,       750, 235},  // 4
        {K::uprightStone,       815, 235},  // 5
        {K::flatPlank,          633, 200},  // 6
        {K::flatPlank,          782, 200},  // 7
        {K::uprightBigwood,     600, 172},  // 8
        {K::uprightPlank,       630, 150},  // 9
        {K::smallUprightPlank,  675, 172},  // 10
        {K::smallUprightPlank,  740, 172},  // 11
        {K::uprightPlank,       785, 150},  // 12
        {K::uprightBigwood,     815, 172},  // 13
        {K::flatPlank,          708, 140},  // 14
        {K::flatPlank,          630,  95},  // 15
        {K::flatPlank,          785,  95},  // 16
        {K::smallFlatPlank,     630,  82},  // 17
        {K::smallFlatPlank,     785,  82},  // 18
        {K::uprightStone,       710, 105},  // 19
        {K::monster,            630, 245},  // 20
        {K::monster,            785, 245},  // 21
        {K::monster,            710, 200},  // 22
        {K::monster,            655, 180},  // 23
        {K::monster,            765, 180},  // 24
    };
    return r;
}

// The longest list, with 31 pieces. Each of the four short flat planks lies on a long one at the
// same x and 10 higher, such as 145 on 155 at x 580, so the two move as a pair.
LevelRecord level14() {
    LevelRecord r = makeRecord(14, Backdrop::night, 6);
    // Lighter than the 2.2 of the other bigwood levels. Because of the quirks it reaches the four
    // short flat planks, while the six upright bigwood pieces take plankDensity, 1.
    r.bigwoodDensity = 1.7;
    r.quirks = {Quirk::uprightBigwoodAsShortPlank, Quirk::smallFlatPlankTakesBigwood};
    r.pieceList = {
        {K::uprightBigwood,     580, 235},  // 1
        {K::uprightBigwood,     580, 190},  // 2
        {K::flatPlank,          580, 155},  // 3
        {K::smallFlatPlank,     580, 145},  // 4
        {K::headstone,          580, 120},  // 5
        {K::uprightBigwood,     670, 235},  // 6
        {K::flatPlank,          670, 205},  // 7
        {K::smallFlatPlank,     670, 195},  // 8
        {K::smallUprightPlank,  638, 174},  // 9
        {K::smallUprightPlank,  704, 174},  // 10
        {K::flatPlank,          670, 142},  // 11
        {K::uprightPlank,       760, 215},  // 12
        {K::flatPlank,          760, 160},  // 13
        {K::smallFlatPlank,     760, 150},  // 14
        {K::uprightBigwood,     825, 235},  // 15
        {K::uprightBigwood,     825, 186},  // 16
        {K::uprightBigwood,     825, 136},  // 17
        {K::flatPlank,          825, 106},  // 18
        {K::smallFlatPlank,     825,  96},  // 19
        {K::smallUprightPlank,  792,  76},  // 20
        {K::smallUprightPlank,  858,  76},  // 21
        {K::flatPlank,          825,  46},  // 22
        {K::uprightStone,       895, 235},  // 23
        {K::uprightStone,       895, 185},  // 24
        {K::uprightStone,       895, 125},  // 25
        {K::uprightStone,       895,  75},  // 26
        {K::monster,            670, 175},  // 27
        {K::monster,            705, 245},  // 28
        {K::monster,            760, 128},  // 29
        {K::monster,            785, 245},  // 30
        {K::monster,            825,  73},  // 31
    };
    return r;
}

// The only level with the girl, so finish sets hasGirl here alone, and the only one whose next
// scene is the ending. Its monstersLeft is 4, without her.
LevelRecord level15() {
    LevelRecord r = makeRecord(15, Backdrop::night, 6);
    r.quirks = {Quirk::printsWin};
    // The lightest planks of all the levels. The bigwood density below stays at 2.2 and goes with
    // the three flat pieces laid across the top.
    r.plankDensity = 0.7;
    r.bigwoodDensity = 2.2;
    // Five boxes of the same plan, two below and three above. Each has a floor plank, two posts 42
    // to either side and a roof plank: 670 gives posts at 628 and 712, 620 gives 578 and 662. Keep
    // that offset when moving a box.
    r.pieceList = {
        {K::flatPlank,          670, 260},  // 1
        {K::smallUprightPlank,  628, 226},  // 2
        {K::smallUprightPlank,  712, 226},  // 3
        {K::flatPlank,          670, 195},  // 4
        {K::flatPlank,          770, 260},  // 5
        {K::smallUprightPlank,  728, 226},  // 6
        {K::smallUprightPlank,  812, 226},  // 7
        {K::flatPlank,          770, 195},  // 8
        {K::flatPlank,          620, 182},  // 9
        {K::smallUprightPlank,  578, 153},  // 10
        {K::smallUprightPlank,  662, 153},  // 11
        {K::flatPlank,          620, 122},  // 12
        {K::flatPlank,          719, 182},  // 13
        {K::smallUprightPlank,  677, 153},  // 14
        {K::smallUprightPlank,  761, 153},  // 15
        {K::flatPlank,          719, 122},  // 16
        {K::flatPlank,          818, 182},  // 17
        {K::smallUprightPlank,  776, 153},  // 18
        {K::smallUprightPlank,  860, 153},  // 19
        {K::flatPlank,          818, 122},  // 20
        {K::flatBigwood,        670, 100},  // 21
        {K::flatBigwood,        720, 100},  // 22
        {K::flatBigwood,        770, 100},  // 23
        {K::headstone,          720,  70},  // 24
        {K::girl,               734, 158},  // 25 the girl, made after the headstone and before the monsters
        {K::monster,            670, 241},  // 26
        {K::monster,            770, 241},  // 27
        {K::monster,            630, 164},  // 28
        {K::monster,            808, 164},  // 29
    };
    return r;
}
// clang-format on

}  // namespace

const LevelRecord* levelRecord(int levelNumber) {
    // Built on the first call and kept until the program ends, so the pointers handed out stay
    // valid and callers share one set of constant records. The place in the list decides which
    // level is found, not levelNumber, so the entries must stay in order. If kLevelCount grows
    // without a new entry here, this still compiles and the last record is a blank one with number
    // 0.
    static const std::array<LevelRecord, kLevelCount> records = {
        finish(level1()),  finish(level2()),  finish(level3()),  finish(level4()),  finish(level5()),
        finish(level6()),  finish(level7()),  finish(level8()),  finish(level9()),  finish(level10()),
        finish(level11()), finish(level12()), finish(level13()), finish(level14()), finish(level15()),
    };
    // Tested before the subtraction, because 0 would turn into a huge index in the cast to an
    // unsigned type. Level 1 reads records[0] and level 15 reads records[14], while 0 and 16 give
    // nullptr, which the caller has to check for.
    if (levelNumber < 1 || levelNumber > kLevelCount) return nullptr;
    return &records[static_cast<std::size_t>(levelNumber - 1)];
}

}  // namespace game
