// The census of every level as it is built: the pieces in the block layer by
// kind, their centres and their bodies, the monsters to knock out, and the
// bodies that start pressed into one another.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "levels/LevelRecord.h"
#include "play/LevelPlay.h"
#include "support/Box2dBodies.h"

namespace {

using level_play::LevelPlay;

// The census names the kinds as the level records do.
using Kind = game::PieceKind;
using enum Kind;

// What a piece of each kind looks like and how it takes part: the kinds' own
// table. The bodies and densities the kinds take in each level are the
// census's own, below.
const game::PieceKindRecord& lookOf(Kind k) { return game::pieceKind(k); }
// The label a piece is traced under in the first test, after its number in the layer, so a failure
// tells both which piece it is and what it should look like.
std::string labelOf(Kind k) { return std::string(lookOf(k).name) + " " + lookOf(k).picture; }

// A body about the piece's centre: a box from (left, top) to (right, bottom),
// or a circle when radius is above 0.
struct Body {
    // Content units with y growing downwards, so top is the smaller number. The values are offsets
    // from the piece's centre, not places in the level.
    double left, top, right, bottom;
    // Stays 0 for a box, which lets a box be written with four values. A circle still fills the
    // four sides with the square around it, so code that needs only the extent can treat both
    // shapes alike.
    double radius = 0;
};
// centred(12, 96) gives left -6, top -48, right 6, bottom 48. A body that is not centred on its
// piece is written out as a Body instead, as the girl's is: hers reaches 30 units left of her
// centre and none to the right.
Body centred(double w, double h) { return {-w / 2, -h / 2, w / 2, h / 2}; }
// circle(22) gives the square from -22 to 22 both ways, with radius 22.
Body circle(double r) { return {-r, -r, r, r, r}; }

// The census: in each level, how many pieces of each kind it places, and the
// density and body each of them takes there.
struct CensusRow {
    int level;
    // Level and kind together are the key that censusRow() looks up, so a level has one row for
    // each kind it places.
    Kind kind;
    // Has to agree with the number of times the kind stands in the level's layout below. The
    // monster row's count is also what the level's two monster counters are held to.
    int count;
    // Compared directly with the density of the Box2D fixture, with no scaling in between.
    double density;
    // The body belongs to the row and not to the kind, because the same kind can take another one
    // elsewhere: uprightBigwood is 28 by 48 at density 2.2 in levels 10 and 11, but 12 by 48 at
    // density 1 in levels 13 and 14. The shown size still comes from the kind's own table.
    Body body;
};
// A change to a level has to be made here and in kLayouts, and in kStartOverlaps too if it shifts
// which bodies overlap. Level 1, for example, has 3 + 3 + 2 + 2 = 10 pieces here and ten entries
// in its layout.
const CensusRow kCensus[] = {
    {1, uprightPlank, 3, 0.8, centred(12, 96)},
    {1, flatPlank, 3, 0.8, centred(96, 12)},
    {1, headstone, 2, 0.8, centred(36, 42)},
    {1, monster, 2, 1, centred(24, 26)},
    {2, uprightPlank, 3, 1, centred(12, 96)},
    {2, flatPlank, 4, 1, centred(96, 12)},
    {2, uprightStone, 4, 3, centred(24, 52)},
    {2, headstone, 2, 1, centred(36, 42)},
    {2, monster, 2, 1, centred(24, 26)},
    {3, uprightPlank, 2, 1, centred(12, 96)},
    {3, flatPlank, 4, 1, centred(96, 12)},
    {3, smallUprightPlank, 1, 1, centred(12, 48)},
    {3, uprightStone, 4, 3, centred(24, 52)},
    {3, headstone, 2, 1, centred(36, 42)},
    {3, monster, 3, 1, centred(24, 26)},
    {4, uprightPlank, 6, 1, centred(12, 96)},
    {4, flatPlank, 4, 1, centred(96, 12)},
    {4, smallUprightPlank, 2, 1, centred(12, 48)},
    {4, uprightStone, 2, 3, centred(24, 52)},
    {4, headstone, 2, 1, centred(36, 42)},
    {4, monster, 3, 1, centred(24, 26)},
    {5, flatPlank, 5, 1, centred(96, 12)},
    {5, smallUprightPlank, 4, 1, centred(12, 48)},
    {5, uprightStone, 5, 3, centred(24, 52)},
    {5, headstone, 1, 1, centred(36, 42)},
    {5, monster, 4, 1, centred(24, 26)},
    {6, uprightPlank, 4, 1, centred(12, 96)},
    {6, flatPlank, 2, 1, centred(96, 12)},
    {6, smallUprightPlank, 3, 1, centred(12, 48)},
    {6, uprightStone, 4, 3, centred(24, 52)},
    {6, headstone, 1, 1, centred(36, 42)},
    {6, monster, 4, 1, centred(24, 26)},
    {7, uprightPlank, 2, 0.8, centred(12, 96)},
    {7, flatPlank, 5, 0.8, centred(96, 12)},
    {7, smallUprightPlank, 9, 0.8, centred(12, 48)},
    {7, uprightStone, 1, 3, centred(24, 52)},
    {7, headstone, 1, 0.8, centred(36, 42)},
    {7, monster, 5, 0.8, centred(24, 26)},
    {8, uprightPlank, 7, 1, centred(12, 96)},
    {8, flatPlank, 7, 1, centred(96, 12)},
    {8, smallUprightPlank, 3, 1, centred(12, 48)},
    {8, uprightStone, 2, 3, centred(24, 52)},
    {8, headstone, 2, 1, centred(36, 42)},
    {8, monster, 4, 1, centred(24, 26)},
    {9, flatPlank, 2, 1, centred(96, 12)},
    {9, smallUprightPlank, 1, 1, centred(12, 48)},
    {9, uprightStone, 8, 3, centred(24, 52)},
    {9, headstone, 1, 1, centred(36, 42)},
    {9, monster, 4, 1, centred(24, 26)},
    {10, uprightPlank, 1, 1, centred(12, 96)},
    {10, flatPlank, 2, 1, centred(96, 12)},
    {10, smallUprightPlank, 6, 1, centred(12, 48)},
    {10, uprightStone, 1, 3, centred(24, 52)},
    {10, headstone, 2, 1, centred(36, 42)},
    {10, monster, 4, 1, centred(24, 26)},
    {10, uprightBigwood, 1, 2.2, centred(28, 48)},
    {10, flatBigwood, 1, 2.2, centred(48, 28)},
    {11, flatPlank, 5, 1, centred(96, 12)},
    {11, smallUprightPlank, 10, 1, centred(12, 48)},
    {11, headstone, 1, 1, centred(36, 42)},
    {11, monster, 4, 1, centred(24, 26)},
    {11, uprightBigwood, 6, 2.2, centred(28, 48)},
    {11, smallFlatPlank, 1, 1, centred(48, 12)},
    {11, roundStone, 1, 2.2, circle(22)},
    {12, uprightPlank, 2, 1, centred(12, 96)},
    {12, flatPlank, 3, 1, centred(96, 12)},
    {12, smallUprightPlank, 2, 1, centred(12, 48)},
    {12, uprightStone, 6, 3, centred(24, 52)},
    {12, monster, 6, 1, centred(24, 26)},
    {12, flatBigwood, 4, 2.2, centred(48, 28)},
    {12, smallFlatPlank, 1, 1, centred(48, 12)},
    {12, roundStone, 1, 2.2, circle(22)},
    {13, uprightPlank, 2, 1, centred(12, 96)},
    {13, flatPlank, 5, 1, centred(96, 12)},
    {13, smallUprightPlank, 2, 1, centred(12, 48)},
    {13, uprightStone, 5, 3, centred(24, 52)},
    {13, monster, 5, 1, centred(24, 26)},
    {13, uprightBigwood, 3, 1, centred(12, 48)},
    {13, smallFlatPlank, 2, 2.2, centred(48, 12)},
    {14, uprightPlank, 1, 1, centred(12, 96)},
    {14, flatPlank, 6, 1, centred(96, 12)},
    {14, smallUprightPlank, 4, 1, centred(12, 48)},
    {14, uprightStone, 4, 3, centred(24, 52)},
    {14, headstone, 1, 1, centred(36, 42)},
    {14, monster, 5, 1, centred(24, 26)},
    {14, uprightBigwood, 6, 1, centred(12, 48)},
    {14, smallFlatPlank, 4, 1.7, centred(48, 12)},
    {15, flatPlank, 10, 0.7, centred(96, 12)},
    {15, smallUprightPlank, 10, 0.7, centred(12, 48)},
    {15, headstone, 1, 0.7, centred(36, 42)},
    {15, monster, 4, 1, centred(24, 26)},
    {15, flatBigwood, 3, 2.2, centred(48, 28)},
    {15, girl, 1, 0.7, Body{-30, -20, 0, 20}},
};

// One entry of a layout. The kind leads to the look through lookOf() and, with the level, to the
// density and body through censusRow().
struct Placed {
    Kind kind;
    // The centre is compared both with the display object's place and with the origin of its body,
    // once that is turned from metres into content units.
    int x, y;
};
struct Layout {
    int level;
    // The order is part of what is tested, since entry i is compared with child i of the block
    // layer. It also gives the numbers used in kStartOverlaps, which count from 1, so putting a
    // piece in or taking one out renumbers the pairs of every later piece.
    std::vector<Placed> pieces;
};
// Every level's pieces in creation order, with their centres.
// clang-format off
const std::vector<Layout> kLayouts = {
    {1, {
        {uprightPlank, 623, 215}, {uprightPlank, 723, 215}, {uprightPlank, 821, 215}, {flatPlank, 674, 162},
        {flatPlank, 772, 162}, {flatPlank, 723, 143}, {headstone, 650, 128}, {headstone, 796, 128},
        {monster, 745, 125}, {monster, 700, 125},
    }},
    {2, {
        {uprightPlank, 623, 215}, {uprightPlank, 723, 215}, {uprightPlank, 821, 215}, {uprightStone, 871, 215},
        {uprightStone, 871, 155}, {flatPlank, 674, 162}, {flatPlank, 772, 162}, {flatPlank, 723, 143},
        {uprightStone, 685, 128}, {uprightStone, 760, 128}, {flatPlank, 723, 70}, {headstone, 674, 230},
        {headstone, 723, 35}, {monster, 772, 235}, {monster, 723, 125},
    }},
    {3, {
        {smallUprightPlank, 605, 235}, {flatPlank, 604, 200}, {uprightStone, 560, 168}, {uprightStone, 648, 168},
        {flatPlank, 604, 130}, {headstone, 605, 102}, {uprightPlank, 700, 215}, {uprightPlank, 785, 215},
        {flatPlank, 743, 160}, {uprightStone, 705, 123}, {uprightStone, 780, 123}, {flatPlank, 743, 90},
        {headstone, 743, 60}, {monster, 743, 245}, {monster, 743, 135}, {monster, 605, 175},
    }},
    {4, {
        {smallUprightPlank, 575, 225}, {smallUprightPlank, 663, 225}, {flatPlank, 620, 185}, {uprightPlank, 578, 130},
        {uprightPlank, 588, 130}, {uprightPlank, 665, 130}, {flatPlank, 620, 70}, {uprightStone, 725, 225},
        {uprightStone, 813, 225}, {flatPlank, 770, 185}, {uprightPlank, 728, 130}, {uprightPlank, 738, 130},
        {uprightPlank, 815, 130}, {flatPlank, 770, 70}, {headstone, 770, 225}, {headstone, 770, 37},
        {monster, 623, 170}, {monster, 770, 170}, {monster, 620, 245},
    }},
    {5, {
        {uprightStone, 595, 225}, {uprightStone, 688, 225}, {uprightStone, 780, 225}, {flatPlank, 635, 189},
        {flatPlank, 735, 189}, {smallUprightPlank, 595, 158}, {smallUprightPlank, 675, 158}, {smallUprightPlank, 695, 158},
        {smallUprightPlank, 775, 158}, {flatPlank, 635, 126}, {flatPlank, 735, 126}, {flatPlank, 688, 52},
        {uprightStone, 640, 90}, {uprightStone, 730, 90}, {headstone, 730, 225}, {monster, 635, 170},
        {monster, 735, 170}, {monster, 685, 110}, {monster, 550, 245},
    }},
    {6, {
        {uprightPlank, 600, 225}, {uprightStone, 600, 140}, {uprightPlank, 700, 225}, {uprightPlank, 710, 225},
        {uprightPlank, 780, 225}, {flatPlank, 740, 155}, {smallUprightPlank, 700, 135}, {smallUprightPlank, 710, 135},
        {smallUprightPlank, 780, 135}, {flatPlank, 740, 85}, {headstone, 750, 70}, {uprightStone, 810, 225},
        {uprightStone, 810, 175}, {uprightStone, 810, 125}, {monster, 640, 245}, {monster, 745, 245},
        {monster, 745, 150}, {monster, 600, 100},
    }},
    {7, {
        {uprightPlank, 615, 225}, {uprightPlank, 700, 225}, {flatPlank, 656, 155}, {smallUprightPlank, 615, 130},
        {smallUprightPlank, 630, 130}, {smallUprightPlank, 700, 130}, {flatPlank, 656, 90}, {smallUprightPlank, 720, 240},
        {smallUprightPlank, 790, 240}, {flatPlank, 755, 205}, {smallUprightPlank, 720, 185}, {smallUprightPlank, 790, 185},
        {flatPlank, 755, 140}, {smallUprightPlank, 720, 120}, {smallUprightPlank, 790, 120}, {flatPlank, 755, 80},
        {headstone, 760, 60}, {uprightStone, 828, 225}, {monster, 660, 245}, {monster, 660, 140},
        {monster, 760, 245}, {monster, 760, 190}, {monster, 760, 130},
    }},
    {8, {
        {uprightStone, 590, 235}, {uprightStone, 620, 235}, {flatPlank, 605, 200}, {uprightPlank, 565, 145},
        {uprightPlank, 645, 145}, {flatPlank, 605, 90}, {headstone, 605, 65}, {uprightPlank, 710, 210},
        {flatPlank, 710, 165}, {uprightPlank, 670, 104}, {uprightPlank, 750, 104}, {flatPlank, 710, 45},
        {smallUprightPlank, 810, 235}, {flatPlank, 810, 203}, {smallUprightPlank, 770, 170}, {smallUprightPlank, 850, 170},
        {flatPlank, 810, 138}, {uprightPlank, 770, 80}, {uprightPlank, 850, 80}, {flatPlank, 810, 25},
        {headstone, 810, 115}, {monster, 610, 170}, {monster, 710, 137}, {monster, 760, 245},
        {monster, 810, 180},
    }},
    {9, {
        {uprightStone, 660, 235}, {uprightStone, 685, 235}, {uprightStone, 660, 177}, {uprightStone, 685, 177},
        {uprightStone, 785, 235}, {uprightStone, 810, 235}, {uprightStone, 785, 177}, {uprightStone, 810, 177},
        {flatPlank, 734, 140}, {smallUprightPlank, 734, 110}, {flatPlank, 734, 78}, {headstone, 734, 50},
        {monster, 720, 245}, {monster, 745, 245}, {monster, 735, 215}, {monster, 735, 185},
    }},
    {10, {
        {smallUprightPlank, 620, 235}, {smallUprightPlank, 710, 235}, {uprightBigwood, 800, 235}, {flatPlank, 660, 206},
        {flatPlank, 760, 206}, {smallUprightPlank, 630, 175}, {smallUprightPlank, 645, 175}, {uprightPlank, 665, 151},
        {uprightStone, 710, 171}, {smallUprightPlank, 785, 175}, {smallUprightPlank, 800, 175}, {headstone, 637, 128},
        {headstone, 793, 128}, {flatBigwood, 710, 129}, {monster, 665, 245}, {monster, 755, 245},
        {monster, 750, 184}, {monster, 710, 99},
    }},
    {11, {
        {roundStone, 610, 97}, {uprightBigwood, 610, 240}, {uprightBigwood, 610, 190}, {uprightBigwood, 610, 140},
        {smallUprightPlank, 640, 235}, {smallUprightPlank, 710, 235}, {flatPlank, 675, 206}, {smallUprightPlank, 760, 235},
        {smallUprightPlank, 830, 235}, {flatPlank, 795, 206}, {smallUprightPlank, 655, 175}, {smallUprightPlank, 693, 175},
        {smallUprightPlank, 778, 175}, {smallUprightPlank, 813, 175}, {flatPlank, 675, 144}, {flatPlank, 795, 144},
        {smallFlatPlank, 736, 130}, {smallUprightPlank, 693, 114}, {smallUprightPlank, 778, 114}, {flatPlank, 736, 83},
        {uprightBigwood, 860, 235}, {uprightBigwood, 860, 185}, {uprightBigwood, 860, 135}, {headstone, 736, 55},
        {monster, 736, 245}, {monster, 710, 185}, {monster, 760, 185}, {monster, 736, 110},
    }},
    {12, {
        {uprightStone, 590, 235}, {uprightStone, 590, 180}, {roundStone, 610, 130}, {uprightStone, 628, 235},
        {uprightStone, 628, 180}, {flatBigwood, 685, 245}, {flatBigwood, 685, 220}, {flatBigwood, 790, 245},
        {flatBigwood, 790, 220}, {flatPlank, 735, 200}, {uprightPlank, 670, 155}, {uprightStone, 735, 165},
        {uprightPlank, 800, 155}, {smallUprightPlank, 835, 235}, {smallUprightPlank, 850, 235}, {uprightStone, 842, 180},
        {flatPlank, 670, 100}, {flatPlank, 800, 100}, {smallFlatPlank, 735, 87}, {monster, 735, 245},
        {monster, 705, 175}, {monster, 770, 175}, {monster, 735, 65}, {monster, 635, 76},
        {monster, 835, 76},
    }},
    {13, {
        {uprightStone, 600, 235}, {uprightStone, 670, 235}, {uprightBigwood, 710, 235}, {uprightStone, 750, 235},
        {uprightStone, 815, 235}, {flatPlank, 633, 200}, {flatPlank, 782, 200}, {uprightBigwood, 600, 172},
        {uprightPlank, 630, 150}, {smallUprightPlank, 675, 172}, {smallUprightPlank, 740, 172}, {uprightPlank, 785, 150},
        {uprightBigwood, 815, 172}, {flatPlank, 708, 140}, {flatPlank, 630, 95}, {flatPlank, 785, 95},
        {smallFlatPlank, 630, 82}, {smallFlatPlank, 785, 82}, {uprightStone, 710, 105}, {monster, 630, 245},
        {monster, 785, 245}, {monster, 710, 200}, {monster, 655, 180}, {monster, 765, 180},
    }},
    {14, {
        {uprightBigwood, 580, 235}, {uprightBigwood, 580, 190}, {flatPlank, 580, 155}, {smallFlatPlank, 580, 145},
        {headstone, 580, 120}, {uprightBigwood, 670, 235}, {flatPlank, 670, 205}, {smallFlatPlank, 670, 195},
        {smallUprightPlank, 638, 174}, {smallUprightPlank, 704, 174}, {flatPlank, 670, 142}, {uprightPlank, 760, 215},
        {flatPlank, 760, 160}, {smallFlatPlank, 760, 150}, {uprightBigwood, 825, 235}, {uprightBigwood, 825, 186},
        {uprightBigwood, 825, 136}, {flatPlank, 825, 106}, {smallFlatPlank, 825, 96}, {smallUprightPlank, 792, 76},
        {smallUprightPlank, 858, 76}, {flatPlank, 825, 46}, {uprightStone, 895, 235}, {uprightStone, 895, 185},
        {uprightStone, 895, 125}, {uprightStone, 895, 75}, {monster, 670, 175}, {monster, 705, 245},
        {monster, 760, 128}, {monster, 785, 245}, {monster, 825, 73},
    }},
    {15, {
        {flatPlank, 670, 260}, {smallUprightPlank, 628, 226}, {smallUprightPlank, 712, 226}, {flatPlank, 670, 195},
        {flatPlank, 770, 260}, {smallUprightPlank, 728, 226}, {smallUprightPlank, 812, 226}, {flatPlank, 770, 195},
        {flatPlank, 620, 182}, {smallUprightPlank, 578, 153}, {smallUprightPlank, 662, 153}, {flatPlank, 620, 122},
        {flatPlank, 719, 182}, {smallUprightPlank, 677, 153}, {smallUprightPlank, 761, 153}, {flatPlank, 719, 122},
        {flatPlank, 818, 182}, {smallUprightPlank, 776, 153}, {smallUprightPlank, 860, 153}, {flatPlank, 818, 122},
        {flatBigwood, 670, 100}, {flatBigwood, 720, 100}, {flatBigwood, 770, 100}, {headstone, 720, 70},
        {girl, 734, 158}, {monster, 670, 241}, {monster, 770, 241}, {monster, 630, 164},
        {monster, 808, 164},
    }},
};
// clang-format on

// The bodies that start inside one another, as the layouts place them: "a-b
// WxH" for boxes a and b overlapping over W by H units, "a-b rD" for the round
// stone D units into a box, "a-ground D" for a body D units below the ground's
// surface. Pairs that only touch are not listed.
struct StartOverlaps {
    int level;
    // Each text has to match what the overlap test composes, down to the last character, with the
    // lower piece number first. Being a set, it does not depend on the order in which the pairs
    // are written.
    std::set<std::string> pairs;
};
// Level 1's "1-4 3x1" works out like this: upright plank 1 at (623, 215) covers x 617 to 629 and y
// 167 to 263, and flat plank 4 at (674, 162) covers x 626 to 722 and y 156 to 168. They share x
// 626 to 629 and y 167 to 168, which is 3 by 1.
const StartOverlaps kStartOverlaps[] = {
    {1, {"1-4 3x1", "2-4 5x1", "2-5 5x1", "3-5 5x1", "6-9 24x1", "6-10 24x1"}},
    {2, {"1-6 3x1", "2-6 5x1", "2-7 5x1", "3-7 5x1", "8-9 22x12", "8-10 23x12", "8-15 24x1"}},
    {3, {}},
    {4, {"3-17 24x4", "4-5 2x96", "10-18 24x4", "11-12 2x96"}},
    {5, {"10-18 10x3", "11-18 10x3"}},
    // The upright planks 1 and 3 to 5 stand 9 units deep in the ground: their
    // table puts their centres at y 225, 48 units above a bottom at y 273.
    {6,
     {"3-4 2x96", "6-7 12x10", "6-8 12x10", "6-9 12x10", "6-17 24x12", "7-8 2x48", "10-11 36x12", "12-13 24x2",
      "13-14 24x2", "1-ground 9", "3-ground 9", "4-ground 9", "5-ground 9"}},
    // Likewise the upright planks 1 and 2.
    {7,
     {"3-4 12x5", "3-5 12x5", "3-6 10x5", "3-20 24x4", "10-11 12x10", "10-12 12x10", "10-22 24x4", "13-14 12x10",
      "13-15 12x10", "13-23 24x9", "16-17 36x7", "1-ground 9", "2-ground 9"}},
    {8, {"6-7 36x2", "8-9 12x9", "17-21 36x4"}},
    {9, {}},
    {10, {"1-4 12x1", "2-4 4x1", "2-5 4x1", "3-5 22x1"}},
    {11, {"1-4 r3", "5-7 12x1", "6-7 12x1", "8-10 12x1", "9-10 12x1", "12-26 1x26"}},
    {12, {"6-7 48x3", "8-9 48x3"}},
    {13, {"3-22 12x2", "6-8 12x2", "6-9 12x4", "6-10 12x2", "7-11 12x2", "7-12 12x4", "7-13 12x2"}},
    {14, {"1-2 12x3", "3-4 48x2", "4-5 36x2", "7-8 48x2", "13-14 48x2", "18-19 48x2", "23-24 24x2", "25-26 24x2"}},
    {15,
     {"9-10 12x1", "9-11 12x1", "9-28 24x1", "13-14 12x1", "13-15 12x1", "13-25 30x2", "17-18 12x1", "17-19 12x1",
      "17-29 24x1", "22-24 36x5", "1-ground 2", "5-ground 2"}},
};

// Gives a pointer into kCensus, which stays valid for the whole run, or null when the level has no
// row for the kind. The caller has to check for null before it reads the row.
const CensusRow* censusRow(int level, Kind kind) {
    for (const CensusRow& r : kCensus)
        if (r.level == level && r.kind == kind) return &r;
    return nullptr;
}

// The level's scene as its layout builder leaves it, before any physics step.
const game::LevelProbe& build(LevelPlay& p, int level) {
    // The scene change is processed here directly and no frame is run, so the tests read the
    // centres and overlaps the builder chose, before the stacks have had time to settle. Callers
    // keep p in scope for as long as they use the returned reference.
    p.rt().scenes().gotoScene("level" + std::to_string(level));
    p.rt().scenes().process();
    return p.s();
}

// The kind tag decides which cast is valid, so it has to be tested before each static_cast. An
// object of any other kind gives "?", which then goes into the comparison as its picture.
std::string pictureOf(const eng::DisplayObject& o) {
    if (o.kind == eng::Kind::Image) return static_cast<const eng::Image&>(o).file;
    if (o.kind == eng::Kind::Sprite) return static_cast<const eng::Sprite&>(o).sheet.file;
    return "?";
}

std::string number(double v) {
    std::ostringstream s;
    s << std::round(v * 10) / 10;
    return s.str();
}

// A body as the physics world holds it, in content units about the body's origin.
struct BodyRead {
    // Stays 0 when the object has no body or the body has no fixture, and the other fields then
    // keep their defaults as well.
    int fixtures = 0;
    bool isCircle = false, isSensor = false;
    Body bounds{0, 0, 0, 0};
    // Filled for polygons only. Bounds alone could not tell a box from another polygon of the same
    // extent, while the set of corners can.
    std::set<std::pair<double, double>> corners;
    double density = 0, friction = 0, bounce = 0;
};

// Shape and material are taken from the first fixture in the body's list, so they describe the
// whole body only when fixtures is 1. The shape is read in the body's own frame: neither its
// position nor its rotation is applied.
BodyRead readBody(const eng::Physics& physics, const eng::DisplayObject& o) {
    BodyRead r;
    const b2Body* body = testing_support::box2dBodyOf(physics, o);
    if (!body) return r;
    constexpr double u = eng::kUnitsPerMetre;
    // Box2D keeps the fixtures as a linked list, so they are counted by walking it to the end.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++r.fixtures;
    const b2Fixture* f = body->GetFixtureList();
    if (!f) return r;
    r.density = f->GetDensity();
    r.friction = f->GetFriction();
    r.bounce = f->GetRestitution();
    r.isSensor = f->IsSensor();
    if (f->GetType() == b2Shape::e_circle) {
        const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
        const double rad = c->m_radius * u;
        r.isCircle = true;
        // The circle's own centre m_p is added in, so a circle set off from the body's origin
        // shows up in the bounds even when its radius is right.
        r.bounds = {c->m_p.x * u - rad, c->m_p.y * u - rad, c->m_p.x * u + rad, c->m_p.y * u + rad, rad};
    } else if (f->GetType() == b2Shape::e_polygon) {
        const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
        // Starts inside out, so the first vertex sets all four sides and the later ones can only
        // widen them.
        r.bounds = {1e9, 1e9, -1e9, -1e9};
        for (int i = 0; i < poly->m_count; ++i) {
            // Box2D stores vertices as floats in metres, so a corner at 6 units may come back a
            // hair off. Rounding to a thousandth of a unit brings it back to exactly 6, which the
            // exact comparison of corner sets needs.
            const double x = std::round(poly->m_vertices[i].x * u * 1000) / 1000;
            const double y = std::round(poly->m_vertices[i].y * u * 1000) / 1000;
            // A set, because Box2D chooses for itself which vertex of a polygon comes first.
            r.corners.insert({x, y});
            r.bounds = {std::min(r.bounds.left, x), std::min(r.bounds.top, y), std::max(r.bounds.right, x),
                        std::max(r.bounds.bottom, y)};
        }
    }
    // A shape that is neither a circle nor a polygon comes back with zero bounds and no corners,
    // though its material values are filled in.
    return r;
}

// The counterpart of BodyRead::corners for a census body, so the two can be compared as sets with
// no regard to vertex order.
std::set<std::pair<double, double>> cornersOf(const Body& b) {
    return {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
}

}  // namespace

// Builds each level in a LevelPlay of its own and checks it twice: first as a tally by look, which
// says what kind of piece is missing or extra, then piece by piece in creation order against the
// layout, the kind's table and the census row.
TEST(LevelCensus, EveryLevelIsBuiltPieceByPieceAsItsTableGivesIt) {
    // The loop runs over the table itself, so a level missing from it would simply not be tested.
    // This check makes such a gap fail.
    ASSERT_EQ(kLayouts.size(), 15u);
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE("level " + std::to_string(layout.level));
        LevelPlay p;
        const game::LevelProbe& s = build(p, layout.level);
        const auto pieces = s.pieces.layer()->children();
        // Has to be an ASSERT, because the loop further down uses one index for both lists.
        ASSERT_EQ(pieces.size(), layout.pieces.size());

        // By kind, as the pieces show it: picture, shown size and name.
        auto key = [](const std::string& picture, double w, double h, const std::string& name) {
            // Kinds that share picture, shown size and name would fall under one key. That is why
            // wanted adds the counts up below instead of setting them.
            return picture + " " + number(w) + "x" + number(h) + " " + name;
        };
        std::map<std::string, int> seen, wanted;
        for (const auto& o : pieces) ++seen[key(pictureOf(*o), o->width, o->height, s.pieces.nameOf(*o))];
        int monstersPlaced = 0;
        for (const CensusRow& r : kCensus) {
            if (r.level != layout.level) continue;
            const game::PieceKindRecord& look = lookOf(r.kind);
            wanted[key(look.picture, look.width, look.height, look.name)] += r.count;
            if (r.kind == monster) monstersPlaced += r.count;
        }
        EXPECT_EQ(seen, wanted);
        // The count the pieces keep and the one in the level's record are separate values, and
        // both have to start at the number of monsters placed.
        EXPECT_EQ(s.pieces.monstersLeft(), monstersPlaced);
        EXPECT_EQ(s.record.monstersLeft, monstersPlaced);

        // Piece by piece: place, look, role and body.
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Placed& want = layout.pieces[i];
            const game::PieceKindRecord& look = lookOf(want.kind);
            SCOPED_TRACE("#" + std::to_string(i + 1) + " " + labelOf(want.kind));
            const CensusRow* row = censusRow(layout.level, want.kind);
            // Stops before the row is read below. It fails when a layout uses a kind for which its
            // level has no census row.
            ASSERT_NE(row, nullptr);
            const eng::DisplayObject& o = *pieces[i];
            EXPECT_EQ(pictureOf(o), look.picture);
            EXPECT_DOUBLE_EQ(o.width, look.width);
            EXPECT_DOUBLE_EQ(o.height, look.height);
            EXPECT_EQ(s.pieces.nameOf(o), look.name);
            // Layout centres are whole numbers that a double holds exactly, so the display object
            // is held to them almost to the bit. The body's position further down has been through
            // float metres and gets a tolerance of a thousandth of a unit.
            EXPECT_DOUBLE_EQ(o.x, want.x);
            EXPECT_DOUBLE_EQ(o.y, want.y);
            EXPECT_DOUBLE_EQ(o.rotation, 0);
            EXPECT_FALSE(s.pieces.isHit(o));
            // Breaks, falls or is marked through a post-collision handler, unless inert.
            EXPECT_EQ(static_cast<bool>(o.postCollision), look.role != game::PieceRole::inert);

            // The body is read through this handle in the next lines, so a piece without one has
            // to end the test here.
            ASSERT_TRUE(o.body);
            EXPECT_EQ(o.body->type(), eng::BodyType::Dynamic);
            EXPECT_TRUE(o.body->isActive());
            const b2Body* body = testing_support::box2dBodyOf(p.rt().physics(), o);
            ASSERT_NE(body, nullptr);
            const b2Vec2 at = body->GetPosition();
            EXPECT_NEAR(at.x * eng::kUnitsPerMetre, want.x, 1e-3);
            EXPECT_NEAR(at.y * eng::kUnitsPerMetre, want.y, 1e-3);
            const BodyRead b = readBody(p.rt().physics(), o);
            // With exactly one fixture, the density, friction, bounce and shape that readBody()
            // takes from the first one hold for the whole body.
            EXPECT_EQ(b.fixtures, 1);
            EXPECT_FALSE(b.isSensor);
            EXPECT_NEAR(b.density, row->density, 1e-6);
            // Friction is the same for every piece, while the bounce comes from the kind's table
            // and the density from the level's row.
            EXPECT_NEAR(b.friction, 0.5, 1e-6);
            EXPECT_NEAR(b.bounce, look.bounce, 1e-6);
            EXPECT_EQ(b.isCircle, row->body.radius > 0);
            if (row->body.radius > 0) {
                // Radius, left and top together fix the circle's centre, so right and bottom
                // follow from them and need no check of their own.
                EXPECT_NEAR(b.bounds.radius, row->body.radius, 1e-3);
                EXPECT_NEAR(b.bounds.left, row->body.left, 1e-3);
                EXPECT_NEAR(b.bounds.top, row->body.top, 1e-3);
                // The radius the pieces report is checked apart from the one in the physics world,
                // as the two are read from different places.
                EXPECT_DOUBLE_EQ(s.pieces.radiusOf(o), row->body.radius);
            } else {
                // An exact comparison of doubles, which works because readBody() has rounded the
                // corners and the census bodies have whole-number sides.
                EXPECT_EQ(b.corners, cornersOf(row->body));
            }
        }
    }
}

TEST(LevelCensus, LevelFifteenPlacesTheGirlAmongItsTwentyNinePieces) {
    {
        // The inner block ends this play before the loop below starts those of the other levels.
        LevelPlay p;
        const game::LevelProbe& s = build(p, 15);
        // Guards the fixed indices 23 to 25 used below. Index 24 is the 25th piece, the one
        // kStartOverlaps calls 25 in "13-25 30x2".
        ASSERT_EQ(s.pieces.layer()->numChildren(), 29u);
        const auto pieces = s.pieces.layer()->children();
        // Made after the headstone and before the first monster.
        EXPECT_EQ(s.pieces.nameOf(*pieces[23]), "tomb");
        EXPECT_EQ(s.pieces.nameOf(*pieces[24]), "girl");
        // The girl reached through girl() has to be the very object in the layer, not merely one
        // with the same name.
        EXPECT_EQ(pieces[24], s.pieces.girl());
        EXPECT_EQ(s.pieces.nameOf(*pieces[25]), "monster");
        EXPECT_EQ(s.pieces.girl()->sequence(), "default");
        EXPECT_TRUE(s.pieces.girl()->isVisible);
        EXPECT_EQ(s.pieces.girlsLeft(), 1);
    }
    // No other level places her.
    for (int n = 1; n <= 14; ++n) {
        LevelPlay q;
        const game::LevelProbe& t = build(q, n);
        for (const auto& o : t.pieces.layer()->children()) EXPECT_NE(t.pieces.nameOf(*o), "girl") << "level " << n;
        // Checked besides the names in the layer, because girl() has to be null where no girl is
        // placed.
        EXPECT_EQ(t.pieces.girl(), nullptr) << "level " << n;
    }
}

// Works out every overlap anew from the bodies in the physics world and the centres in the level's
// record, writes each as a text in the form the table uses, and compares the two sets.
TEST(LevelCensus, BodiesStartInsideOneAnotherOnlyWhereTheLayoutsSaySo) {
    for (const StartOverlaps& want : kStartOverlaps) {
        SCOPED_TRACE("level " + std::to_string(want.level));
        LevelPlay p;
        const game::LevelProbe& s = build(p, want.level);
        const auto& list = s.record.pieceList;
        const auto pieces = s.pieces.layer()->children();
        // The record's list and the layer's children are paired by index below, so they have to be
        // equally long.
        ASSERT_EQ(pieces.size(), list.size());
        // Each body where its record places it.
        struct Placed {
            // Bounds in the level's coordinates, not about the centre. Within this test the struct
            // hides the outer Placed.
            Body world;
            bool circle;
        };
        std::vector<Placed> bodies;
        for (size_t i = 0; i < list.size(); ++i) {
            const BodyRead b = readBody(p.rt().physics(), *pieces[i]);
            // Adding the centre to the bounds is enough because the pieces are built with no
            // rotation. Plank 1 of level 1, at (623, 215) with a 12 by 96 body, gives 617, 167,
            // 629, 263.
            const Body w{list[i].x + b.bounds.left, list[i].y + b.bounds.top, list[i].x + b.bounds.right,
                         list[i].y + b.bounds.bottom, b.bounds.radius};
            bodies.push_back({w, b.isCircle});
        }
        const BodyRead ground = readBody(p.rt().physics(), *s.world.groundLeft());
        const double groundTop = s.world.groundLeft()->y + ground.bounds.top;
        // The depths in the table are measured from this height. The loop below compares bodies
        // with the left ground only, so the right one has to have the same top for the result to
        // hold across the level.
        ASSERT_DOUBLE_EQ(groundTop, 264);
        ASSERT_DOUBLE_EQ(s.world.groundRight()->y + readBody(p.rt().physics(), *s.world.groundRight()).bounds.top, 264);

        std::set<std::string> found;
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Starting at i + 1 takes each pair once and puts the lower number first, as the table
            // does.
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                // Pointers, so that the circle case can swap the two without copying or changing
                // the list.
                const Placed* a = &bodies[i];
                const Placed* c = &bodies[j];
                // Composed before any swap, so the text keeps the order of creation even when the
                // circle is the first of the pair.
                const std::string pair = std::to_string(i + 1) + "-" + std::to_string(j + 1);
                if (a->circle && c->circle) continue;  // one round stone a level at most
                if (a->circle || c->circle) {
                    // From here a is the box and c the circle, whichever was made first.
                    if (a->circle) std::swap(a, c);
                    const double cx = (c->world.left + c->world.right) / 2, cy = (c->world.top + c->world.bottom) / 2;
                    // Clamping the circle's centre to the box gives the box's point nearest to it.
                    // If the centre lies inside the box, that point is the centre itself and the
                    // depth comes out as the full radius.
                    const double px = std::clamp(cx, a->world.left, a->world.right);
                    const double py = std::clamp(cy, a->world.top, a->world.bottom);
                    // In level 11 the stone's centre is at (610, 97) and the top of piece 4 is at
                    // y 140 - 24 = 116. The nearest point is (610, 116), 19 units away, so the
                    // depth is 22 - 19 = 3 and the text is "1-4 r3".
                    const double depth = c->world.radius - std::hypot(cx - px, cy - py);
                    if (depth > 1e-6) found.insert(pair + " r" + number(depth));
                    continue;
                }
                // The shared width runs from the larger left side to the smaller right side. It
                // comes out negative when there is a gap between the two, and the height works the
                // same way.
                const double w = std::min(a->world.right, c->world.right) - std::max(a->world.left, c->world.left);
                const double h = std::min(a->world.bottom, c->world.bottom) - std::max(a->world.top, c->world.top);
                // Both have to be above 0, so bodies that only touch are left out. In level 12,
                // block 7 begins at y 206, just where plank 10 ends: h is 0 although they share 22
                // units of width.
                if (w > 1e-6 && h > 1e-6) found.insert(pair + " " + number(w) + "x" + number(h));
            }
            // Only the bottom edge matters here, and a circle has one too through its bounds. In
            // level 6, plank 1 ends at 225 + 48 = 273, which is 9 below 264 and gives "1-ground
            // 9".
            if (bodies[i].world.bottom > groundTop + 1e-6)
                found.insert(std::to_string(i + 1) + "-ground " + number(bodies[i].world.bottom - groundTop));
        }
        // Fails both ways: for an overlap the table does not list, and for a listed one that is
        // gone or has changed its size.
        EXPECT_EQ(found, want.pairs);
    }
}
