// The level-select grid as a table over score stores: which cells are
// unlocked, what they show, where their taps lead.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "MenuTestKit.h"
#include "app/Game.h"
#include "app/ScoreStore.h"
#include "support/Pixels.h"
#include "support/RuntimeHelpers.h"
#include "support/Store.h"

using namespace menu_tests;

namespace {

// Replaces every row of the store by these, inserted in the order given.
void writeRows(const std::string& path, const std::vector<std::pair<int, std::string>>& rows) {
    testing_support::Rows r(rows.begin(), rows.end());
    ASSERT_TRUE(testing_support::writeRows(path, r));
}

std::vector<std::pair<int, std::string>> numbered(const std::vector<std::string>& texts) {
    std::vector<std::pair<int, std::string>> rows;
    for (size_t i = 0; i < texts.size(); ++i) rows.emplace_back(static_cast<int>(i + 1), texts[i]);
    return rows;
}

double cellX(int i) { return 80 + 80 * ((i - 1) % 5); }
double cellY(int i) { return 92 + 80 * ((i - 1) / 5); }

// What one cell of the built grid shows.
struct CellView {
    std::string tile;  // the cell's picture
    std::optional<std::string> number, score;
    std::optional<std::string> letter;  // sequence of a shown grade sprite
    int letterFrame = 0;
    int grades = 0;  // grade sprites at the cell (shown or not)
};

bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

CellView viewOf(const eng::GroupPtr& g, int i) {
    const double x = cellX(i), y = cellY(i);
    CellView v;
    for (const auto& o : g->children()) {
        if (o->kind == eng::Kind::Image && near(o->x, x) && near(o->y, y) && o->width == 60 && o->height == 60)
            v.tile = std::static_pointer_cast<eng::Image>(o)->file;
        if (o->kind == eng::Kind::Text && near(o->x, x)) {
            auto t = std::static_pointer_cast<eng::Text>(o);
            if (near(t->y, y - 8)) {
                v.number = t->text();
                EXPECT_EQ(t->font, "Helvetica");
                EXPECT_EQ(t->size, 18);
                EXPECT_EQ(t->color.r + t->color.g + t->color.b, 0);
            }
            if (near(t->y, y + 11)) {
                v.score = t->text();
                EXPECT_EQ(t->font, "Helvetica");
                EXPECT_EQ(t->size, 15);
                EXPECT_EQ(t->color.r + t->color.g + t->color.b, 0);
            }
        }
        if (o->kind == eng::Kind::Sprite && near(o->x, x) && near(o->y, y + 34)) {
            auto s = std::static_pointer_cast<eng::Sprite>(o);
            ++v.grades;
            EXPECT_EQ(s->sheet.file, "grade.png");
            EXPECT_EQ(s->width, 38);
            EXPECT_EQ(s->height, 11);
            if (s->isVisible) {
                v.letter = s->sequence();
                v.letterFrame = s->frame();
            }
        }
    }
    return v;
}

struct Grid {
    Screen s;
    explicit Grid(const std::optional<std::vector<std::pair<int, std::string>>>& rows = std::nullopt) {
        s.start();
        if (rows) writeRows(s.rt().documentsPath(game::kScoreStoreFile), *rows);
        s.go("stage1Select");
        EXPECT_EQ(s.rt().scenes().currentName(), "stage1Select");
    }
    eng::GroupPtr group() { return sceneGroup(s.rt()); }
};

}  // namespace

TEST(Grid, UnlocksTheCellOfEachStoredRow) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> rows;
        std::vector<int> unlocked;
    } cases[] = {
        {"empty table: level 1 is open all the same", {}, {1}},
        {"first start", {{1, "0"}}, {1}},
        {"three rows", {{1, "104500"}, {2, "0"}, {3, "0"}}, {1, 2, 3}},
        {"fifteen rows",
         numbered(std::vector<std::string>(15, "0")),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"sixteen rows",
         numbered(std::vector<std::string>(16, "0")),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"rows by id, not by insertion", {{3, "33000"}, {1, "11000"}, {2, "22000"}}, {1, 2, 3}},
        {"ids with gaps open their own cells", {{1, "100"}, {2, "200"}, {5, "500"}, {9, "900"}}, {1, 2, 5, 9}},
        {"ids below 1 are ignored", {{-3, "-3"}, {0, "zero"}, {1, "100"}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(c.rows);
        auto g = grid.group();
        // Each cell shows its own row's text; level 1 without a row shows "0".
        std::map<int, std::string> byLevel(c.rows.begin(), c.rows.end());
        for (int i = 1; i <= 15; ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            const CellView v = viewOf(g, i);
            if (std::find(c.unlocked.begin(), c.unlocked.end(), i) != c.unlocked.end()) {
                EXPECT_EQ(v.tile, "stage1SelectBtn.png");
                EXPECT_EQ(v.number, std::to_string(i));
                EXPECT_EQ(v.score, byLevel.count(i) ? byLevel[i] : "0");
                EXPECT_EQ(v.grades, 1);
            } else {
                EXPECT_EQ(v.tile, "stage1SelectBtn-over.png");
                EXPECT_FALSE(v.number);
                EXPECT_FALSE(v.score);
                EXPECT_EQ(v.grades, 0);
            }
        }
        // 15 tiles, the backdrop, Close; then a number, a score and a letter per unlocked cell.
        EXPECT_EQ(g->numChildren(), 17u + 3u * c.unlocked.size());
    }
}

TEST(Grid, ShowsTheStoredTextAndTheGridsOwnLetter) {
    // Fifteen rows, one per band edge or odd text; letter A is frame 4 of
    // "grade.png", B frame 3, C frame 2; no letter at 10000 and below, at
    // exactly 90000 and 160000, and for any text that is not a whole number.
    struct Row {
        std::string stored;
        std::optional<std::string> letter;
        int frame;
        std::string line;
    } rows[] = {
        {"160001", "gradeA", 4, "gradeA :160001"},
        {"160000", {}, 0, "Error :160000"},
        {"159999", "gradeB", 3, "gradeB :159999"},
        {"90001", "gradeB", 3, "gradeB :90001"},
        {"90000", {}, 0, "Error :90000"},
        {"89999", "gradeC", 2, "gradeC :89999"},
        {"10001", "gradeC", 2, "gradeC :10001"},
        {"10000", {}, 0, "Error :10000"},
        {"0", {}, 0, "Error :0"},
        {"12abc", {}, 0, "Error :12abc"},
        {"abc", {}, 0, "Error :abc"},
        {"", {}, 0, "Error :"},
        {"123456", "gradeB", 3, "gradeB :123456"},
        {"1.5e5", "gradeB", 3, "gradeB :150000"},
        {"100000x", {}, 0, "Error :100000x"},  // would read as B if only its start were read
    };
    std::vector<std::string> texts;
    for (auto& r : rows) texts.push_back(r.stored);
    Grid grid(numbered(texts));
    auto g = grid.group();
    for (int i = 1; i <= 15; ++i) {
        const Row& r = rows[i - 1];
        SCOPED_TRACE("stored \"" + r.stored + "\"");
        const CellView v = viewOf(g, i);
        EXPECT_EQ(v.score, r.stored);  // exactly as stored: no grouping commas
        EXPECT_EQ(v.letter, r.letter);
        EXPECT_EQ(v.letterFrame, r.frame);
        EXPECT_TRUE(testing_support::consoleHas(grid.s.rt(), r.line));
    }
}

TEST(Grid, CellTapsLeadIntoTheLevels) {
    struct Case {
        int cell;
        const char* scene;
    } cases[] = {{1, "loadStartAni"}, {2, "loadlevel2"}, {9, "loadlevel9"}, {15, "loadlevel15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Grid grid(numbered(std::vector<std::string>(15, "0")));
        auto& rt = grid.s.rt();
        const int taps = playsOf(rt, "tapsound.wav");
        testing_support::touchTap(rt, cellX(c.cell), cellY(c.cell));
        rt.frame();
        EXPECT_EQ(lastChange(rt).name, c.scene);
        EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::none);
        EXPECT_EQ(timesEntered(rt, "loadlevel1"), 0);
        EXPECT_TRUE(testing_support::consoleHas(rt, "currentLevel: " + std::to_string(c.cell)));
        EXPECT_EQ(playsOf(rt, "tapsound.wav"), taps + 1);
        EXPECT_EQ(grid.s.globals().currentLevel, 1);
    }
}

TEST(Grid, LockedCellsTakeNoTap) {
    Grid grid({{{1, "0"}, {2, "0"}}});
    auto& rt = grid.s.rt();
    const size_t changes = testing_support::sceneHistory().size();
    for (int i : {3, 8, 15}) testing_support::touchTap(rt, cellX(i), cellY(i));
    rt.frame();
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);
    EXPECT_EQ(rt.scenes().currentName(), "stage1Select");
}

TEST(Grid, AsksForOneChangeAtMost) {
    // Taps and releases handed straight to the grid, before the scene manager
    // has had a chance to carry out the first request.
    auto tapCell = [](const eng::GroupPtr& g, int i) {
        for (auto& o : g->children())
            if (o->tap && near(o->x, cellX(i)) && near(o->y, cellY(i))) o->tap({cellX(i), cellY(i), 1});
    };
    // clang-format off
    struct Case {
        const char* name;
        std::function<void(const eng::GroupPtr&)> act;
        const char* scene;
    } cases[] = {
        {"two cells", [&](const eng::GroupPtr& g) { tapCell(g, 2); tapCell(g, 3); }, "loadlevel2"},
        {"a cell twice", [&](const eng::GroupPtr& g) { tapCell(g, 4); tapCell(g, 4); }, "loadlevel4"},
        {"a cell, then Close", [&](const eng::GroupPtr& g) { tapCell(g, 5); release(buttonIn(g, "CloseButton")); }, "loadlevel5"},
        {"Close, then a cell", [&](const eng::GroupPtr& g) { release(buttonIn(g, "CloseButton")); tapCell(g, 1); }, "mainmenu"},
        {"Close twice", [&](const eng::GroupPtr& g) { release(buttonIn(g, "CloseButton")); release(buttonIn(g, "CloseButton")); }, "mainmenu"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(numbered(std::vector<std::string>(15, "0")));
        auto& rt = grid.s.rt();
        grid.s.at(300);
        const size_t changes = testing_support::sceneHistory().size();
        const int taps = playsOf(rt, "tapsound.wav");
        c.act(grid.group());
        EXPECT_EQ(playsOf(rt, "tapsound.wav"), taps + 1);
        rt.advance(3000);
        ASSERT_GE(testing_support::sceneHistory().size(), changes + 1);
        EXPECT_EQ(testing_support::sceneHistory()[changes].name, c.scene);
        // Only what the first request leads to follows (a loading scene goes on to its level).
        for (size_t k = changes + 1; k < testing_support::sceneHistory().size(); ++k)
            EXPECT_NE(testing_support::sceneHistory()[k].name.rfind("loadlevel", 0), 0u)
                << testing_support::sceneHistory()[k].name;
    }
}

TEST(Grid, CloseShowsAfter201MsAndFlipsToTheMenu) {
    Grid grid;
    auto& rt = grid.s.rt();
    auto close = button(rt, "CloseButton");
    ASSERT_TRUE(close);
    EXPECT_EQ(contentPos(close), std::pair(30.0, 30.0));
    EXPECT_EQ(close->defaultImage->file, "closebtn.png");
    EXPECT_EQ(close->overImage->file, "closebtn-over.png");
    EXPECT_FALSE(close->isVisible);
    grid.s.at(200);
    EXPECT_FALSE(close->isVisible);
    testing_support::touchTap(rt, 30, 30);  // shown in the second frame of this tap, so it was not touched
    EXPECT_EQ(rt.scenes().currentName(), "stage1Select");
    EXPECT_TRUE(close->isVisible);
    testing_support::touchTap(rt, 30, 30);
    rt.frame();
    EXPECT_EQ(lastChange(rt).name, "mainmenu");
    EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::flip);
    EXPECT_EQ(timesEntered(rt, "loadmainmenu"), 1);  // only the start-up's
}

TEST(Grid, LeavingBeforeCloseIsShownEndsItsTimer) {
    Grid grid;
    auto& rt = grid.s.rt();
    auto close = button(rt, "CloseButton");
    grid.s.at(100);
    grid.s.go("blank");
    EXPECT_TRUE(close->removed());
    rt.advance(1000);
    EXPECT_FALSE(close->isVisible);
    EXPECT_EQ(testing_support::counts(rt).timers, 0u);
}

TEST(Grid, AWinUnlocksTheNextCellAtTheNextVisit) {
    Grid grid;
    auto& rt = grid.s.rt();
    EXPECT_EQ(viewOf(grid.group(), 2).tile, "stage1SelectBtn-over.png");
    EXPECT_EQ(viewOf(grid.group(), 1).score, "0");
    EXPECT_TRUE(testing_support::consoleHas(rt, "Error :0"));
    // The grid does not read the store again while it is shown.
    game::winSave(rt.documentsPath(game::kScoreStoreFile), 1, 104500);
    rt.advance(500);
    EXPECT_EQ(viewOf(grid.group(), 1).score, "0");

    grid.s.go("blank");
    grid.s.go("stage1Select");
    auto g = grid.group();
    EXPECT_EQ(viewOf(g, 1).score, "104500");
    EXPECT_EQ(viewOf(g, 1).letter, "gradeB");
    EXPECT_EQ(viewOf(g, 2).tile, "stage1SelectBtn.png");
    EXPECT_EQ(viewOf(g, 2).score, "0");
    EXPECT_EQ(viewOf(g, 3).tile, "stage1SelectBtn-over.png");
}

TEST(Grid, AnUnreadableStoreLeavesOnlyLevelOneOpen) {
    struct Case {
        const char* name;
        bool folderInItsPlace;  // otherwise there is no store at all
    } cases[] = {{"a folder where the database should be", true}, {"no store file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        s.start();
        const std::string path = s.rt().documentsPath(game::kScoreStoreFile);
        std::filesystem::remove(path);
        if (c.folderInItsPlace) std::filesystem::create_directory(path);
        s.rt().services().clearConsole();
        s.go("stage1Select");
        auto g = sceneGroup(s.rt());
        EXPECT_EQ(viewOf(g, 1).score, "0");
        for (int i = 2; i <= 15; ++i) EXPECT_EQ(viewOf(g, i).tile, "stage1SelectBtn-over.png") << i;
        EXPECT_EQ(g->numChildren(), 20u);  // the backdrop, Close, fifteen tiles and level 1's texts and letter
        EXPECT_TRUE(testing_support::consoleHas(s.rt(), "Error :0"));
        // The grid only reads: it never makes a store.
        s.at(300);
        tapOn(s.rt(), button(s.rt(), "CloseButton"));
        s.rt().advance(600);
        EXPECT_EQ(s.rt().scenes().currentName(), "mainmenu");
        if (!c.folderInItsPlace) { EXPECT_FALSE(std::filesystem::exists(path)); }
    }
}

TEST(Grid, EveryScoreFitsInsideItsCellClearOfTheTilesDrawing) {
    // A level's best is its points plus at most 3 x 20000 for the shots left.
    // The points of a breaking contact grow with its force, which no record
    // bounds, so seven digits of the widest figure stand for the most a level
    // reaches in play, and a longer text (a file can hold anything) shrinks to
    // the same width. Every score's ink, grown by a margin, stays inside its
    // cell over nothing but the tile's plain face: no border, rim or rivet.
    constexpr int kMargin = 3;
    const char* const texts[] = {"0", "104500", "888888", "8888888", "12345678901234"};
    const testing_support::PictureDir dir("grid-scores");
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Grid grid(numbered(std::vector<std::string>(15, text)));
        auto& rt = grid.s.rt();
        std::vector<eng::ObjPtr> scores;
        for (int i = 1; i <= 15; ++i)
            for (const auto& o : grid.group()->children())
                if (o->kind == eng::Kind::Text && near(o->x, cellX(i)) && near(o->y, cellY(i) + 11))
                    scores.push_back(o);
        ASSERT_EQ(scores.size(), 15u);
        const auto with = dir.frame(rt, std::string("grid-") + text + ".png");
        for (auto& o : scores) o->isVisible = false;
        const auto without = dir.frame(rt, std::string("grid-") + text + "-no-scores.png");
        for (int i = 1; i <= 15; ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            const int cx = int(cellX(i)), cy = int(cellY(i));
            // The score's ink: where the frames differ, anywhere in reach of the cell.
            testing_support::PixelBox ink{1 << 20, 1 << 20, -1, -1};
            for (int y = cy - 40; y < cy + 40; ++y)
                for (int x = cx - 40; x < cx + 40; ++x)
                    if (!(with.at(x, y) == without.at(x, y)))
                        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                               std::max(ink.bottom, y + 1)};
            ASSERT_FALSE(ink.empty()) << "no score shown";
            const testing_support::PixelBox room = ink.grown(kMargin);
            EXPECT_TRUE(room.left >= cx - 30 && room.right <= cx + 30 && room.top >= cy - 30 && room.bottom <= cy + 30)
                << "ink from (" << ink.left << ", " << ink.top << ") to (" << ink.right << ", " << ink.bottom << ")";
            // The tile's face shades from top to bottom only: each row of the
            // room is one colour unless something is drawn on it.
            int spread = 0, atX = 0, atY = 0;
            for (int y = room.top; y < room.bottom; ++y)
                for (int x = room.left; x < room.right; ++x) {
                    const auto a = without.at(x, y), b = without.at(room.left, y);
                    const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                    if (d > spread) spread = d, atX = x, atY = y;
                }
            EXPECT_LE(spread, 3) << "the tile draws something at (" << atX << ", " << atY << "), beside the score";
        }
    }
}
