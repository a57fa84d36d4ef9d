// Saving a level's result: the best-score file and the win save, on real
// files in a fresh documents folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/ScoreStore.h"
#include "platform/DocumentFiles.h"
#include "support/Files.h"
#include "support/LevelDriver.h"
#include "support/LevelParts.h"
#include "support/RuntimeHelpers.h"
#include "support/Store.h"

using testing_support::LevelDriver;
namespace fs = std::filesystem;

namespace {
using testing_support::readFile;
using testing_support::writeFile;

using testing_support::Rows;

Rows rows(const std::string& path) { return testing_support::readRows(path); }
void setRows(const std::string& path, const Rows& r) { testing_support::writeRows(path, r); }

// Takes every name that a replacement of file could be written under, with
// folders: the write stops short.
void takeEveryTempName(const std::string& file) {
    const std::string temp = file + ".tmp-" + std::to_string(::getpid());
    fs::create_directories(temp);
    for (int k = 2; k <= eng::kTempNameTries; ++k) fs::create_directories(temp + "-" + std::to_string(k));
}

// The regular files beside file that a replacement of it was written into.
std::vector<std::string> tempFilesOf(const std::string& file) {
    std::vector<std::string> found;
    const std::string stem = fs::path(file).filename().string() + ".tmp";
    for (const auto& f : fs::directory_iterator(fs::path(file).parent_path()))
        if (f.is_regular_file() && f.path().filename().string().rfind(stem, 0) == 0) found.push_back(f.path().string());
    return found;
}

}  // namespace

// The best-score file's rules, through the level's saving alone: the best read
// at the start, a new best written at the end (the score raising it as the
// end does), and the panel's best line for it.
TEST(LevelSaving, TheBestScoreFileAcrossVisits) {
    const std::optional<std::string> missing;
    struct Case {
        std::string name;
        std::optional<std::string> before;  // the file's content at the start; missing: no file
        bool blockTemp;                     // no temporary file can be made: the write stops short
        bool won;
        long long score;  // the level's score at its end (before any bonus)
        long long bestAtStart;
        std::string after;  // the file's content after the end
        std::string bestLine;
    } cases[] = {
        {"first visit creates it holding 0", missing, false, false, 0, 0, "0", "Best Score For This Level: 0"},
        {"a loss that beats the best", std::string("5000"), false, false, 7000, 5000, "7000",
         "Best Score For This Level: 7,000"},
        {"a score equal to the best writes nothing", std::string("7000"), false, false, 7000, 7000, "7000",
         "Best Score For This Level: 7,000"},
        {"a lower score writes nothing", std::string("9000"), false, false, 500, 9000, "9000",
         "Best Score For This Level: 9,000"},
        {"empty counts as 0", std::string(""), false, false, 300, 0, "300", "Best Score For This Level: 300"},
        {"garbled counts as 0 and is kept until beaten", std::string("12abc"), false, false, 0, 0, "12abc",
         "Best Score For This Level: 0"},
        {"garbled is replaced by a real best", std::string("15x3"), false, false, 20, 0, "20",
         "Best Score For This Level: 20"},
        {"a best in another notation counts as its value", std::string("1.5e3"), false, false, 1400, 1500, "1.5e3",
         "Best Score For This Level: 1,500"},
        {"a fraction counts as its value", std::string("1500.5"), false, false, 1501, 1500, "1501",
         "Best Score For This Level: 1,501"},
        {"blanks around the digits are forgiven", std::string(" 4200\n"), false, false, 100, 4200, " 4200\n",
         "Best Score For This Level: 4,200"},
        {"a win stores the total as whole digits", std::string("1000"), false, true, 100000, 1000, "160000",
         "Best Score For This Level: 160,000"},
        {"a write that can make no temporary file keeps the old best", std::string("9000"), true, false, 12000, 9000,
         "9000", "Best Score For This Level: 12,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::PartsBench b;
        const std::string file = b.rt().documentsPath("level1.data");
        if (c.before) writeFile(file, *c.before);
        if (c.blockTemp) takeEveryTempName(file);
        const game::LevelSaving saving(b.rt(), b.game().saving, *game::levelRecord(1));
        game::Score score;
        score.setBest(saving.readBest());
        EXPECT_EQ(score.best(), c.bestAtStart);
        EXPECT_EQ(readFile(file), c.before.value_or("0"));
        score.set(c.score + (c.won ? game::Score::bonusFor(3) : 0));
        if (score.raiseBest()) saving.writeBest(score.best());
        game::EndPanel panel(b.scope());
        panel.show(b.overlay(), c.won ? game::Result::won : game::Result::lost, "gradeC", {});
        panel.showBest(score.best());
        EXPECT_EQ(readFile(file), c.after);
        ASSERT_TRUE(panel.bestLabel());
        EXPECT_EQ(panel.bestLabel()->text(), c.bestLine);
        EXPECT_EQ(tempFilesOf(file), std::vector<std::string>{});
    }
}

// The same file across visits played to their end.
TEST(LevelSaving, APlayedEndWritesANewBest) {
    const std::optional<std::string> missing;
    enum class End { misses, drops, win };
    struct Case {
        std::string name;
        std::optional<std::string> before;
        bool blockTemp;
        End end;
        std::optional<std::string> after;  // none: the level's total
    } cases[] = {
        {"first visit creates it holding 0", missing, false, End::misses, std::string("0")},
        {"a loss that beats the best", std::string("500"), false, End::drops, std::string("2000")},
        {"a lower score writes nothing", std::string("9000"), false, End::drops, std::string("9000")},
        {"a win stores the total as whole digits", std::string("1000"), false, End::win, std::nullopt},
        {"a write that can make no temporary file keeps the old best", std::string("100"), true, End::drops,
         std::string("100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDriver d;
        const std::string file = d.rt().documentsPath("level1.data");
        if (c.before) writeFile(file, *c.before);
        if (c.blockTemp) takeEveryTempName(file);
        const game::LevelProbe& s = d.enter(1);
        switch (c.end) {
            case End::misses: d.lose(); break;
            case End::drops: d.loseByDrops(); break;
            case End::win: ASSERT_TRUE(d.win().won); break;
        }
        ASSERT_TRUE(s.levelEnded);
        const std::string total = std::to_string(s.score.points());
        EXPECT_EQ(readFile(file), c.after.value_or(total));
        ASSERT_TRUE(s.panel.bestLabel());
        EXPECT_EQ(s.panel.bestLabel()->text(), "Best Score For This Level: " + game::groupThousands(s.score.best()));
        EXPECT_EQ(s.score.best(), std::max(s.score.points(), game::bestFromText(c.before.value_or("0"))));
        EXPECT_EQ(tempFilesOf(file), std::vector<std::string>{});
    }
}

TEST(LevelSaving, AFileThatCannotBeReadIsLeftAsItIs) {
    LevelDriver d;
    const std::string file = d.rt().documentsPath("level2.data");
    fs::create_directories(file);  // something that is there but is no readable file
    const game::LevelProbe& s = d.enter(2);
    EXPECT_EQ(s.score.best(), 0);
    EXPECT_TRUE(fs::is_directory(file));
    d.loseByDrops();  // the level still ends with its panel
    EXPECT_TRUE(s.levelEnded);
    EXPECT_EQ(s.panel.bestLabel()->text(), "Best Score For This Level: 2,000");
    EXPECT_TRUE(fs::is_directory(file));
}

// A best-score file that is a FIFO would block a reader until some writer
// came: the level starts without opening it and counts it as 0. A writer of
// the test's own keeps a regression from hanging; the watch sees whether the
// FIFO was opened at all.
TEST(LevelSaving, ABestScoreFileThatIsAFifoIsNeverOpened) {
    LevelDriver d;
    const std::string file = d.rt().documentsPath("level1.data");
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const int writer = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, file.c_str(), IN_OPEN), 0);
    auto opened = [&] {
        char buf[4096];
        return ::read(watch, buf, sizeof buf) > 0;
    };

    const game::LevelProbe& s = d.enter(1);
    EXPECT_EQ(s.score.best(), 0);
    EXPECT_FALSE(opened()) << "the level start opened the FIFO";
    EXPECT_EQ(game::readDocumentText(d.rt(), d.h.game().saving, "level1.data"), "0");
    EXPECT_FALSE(opened()) << "the read opened the FIFO";
    EXPECT_TRUE(fs::is_fifo(file));  // left as it is

    // The level plays on and ends with its panel.
    d.loseByDrops();
    EXPECT_TRUE(s.levelEnded);
    EXPECT_EQ(s.panel.bestLabel()->text(), "Best Score For This Level: 2,000");
    ::close(watch);
    ::close(writer);
}

// The win save through the level's saving alone, on real stores.
TEST(LevelSaving, TheWinSaveOfLevelNOnRealStores) {
    // clang-format off
    struct Case {
        std::string name;
        int level;
        Rows before;
        long long score;
        int shotsLeft;  // the total is score + 20000 x shotsLeft
        Rows after;
    } cases[] = {
        {"row N below the total is raised; row N+1 added", 3, {{1, "0"}, {2, "0"}, {3, "100"}}, 50000, 1,
         {{1, "0"}, {2, "0"}, {3, "70000"}, {4, "0"}}},
        {"row N equal to the total stays", 3, {{1, "0"}, {2, "0"}, {3, "70000"}, {4, "0"}}, 50000, 1,
         {{1, "0"}, {2, "0"}, {3, "70000"}, {4, "0"}}},
        {"row N above the total stays; N+1 still added", 3, {{1, "0"}, {2, "0"}, {3, "900000"}}, 50000, 1,
         {{1, "0"}, {2, "0"}, {3, "900000"}, {4, "0"}}},
        {"9 stored is lower than 10000 as a number", 3, {{1, "0"}, {2, "0"}, {3, "9"}, {4, "0"}}, 10000, 0,
         {{1, "0"}, {2, "0"}, {3, "10000"}, {4, "0"}}},
        {"row N+1 present is not added again", 1, {{1, "0"}, {2, "0"}, {3, "0"}}, 1000, 2,
         {{1, "41000"}, {2, "0"}, {3, "0"}}},
        {"row N missing: only N+1 is added", 5, {{1, "0"}}, 1000, 3, {{1, "0"}, {6, "0"}}},
        {"level 15 adds row 16", 15, {{15, "0"}}, 5000, 1, {{15, "25000"}, {16, "0"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::PartsBench b;
        const std::string store = b.rt().documentsPath(game::kScoreStoreFile);
        setRows(store, c.before);
        game::LevelSaving(b.rt(), b.game().saving, *game::levelRecord(c.level))
            .saveWin(c.score + game::Score::bonusFor(c.shotsLeft));
        EXPECT_EQ(rows(store), c.after);
        const std::string n = std::to_string(c.level);
        EXPECT_TRUE(testing_support::consoleHas(b.rt(), "Win currentLevel: " + n));
        EXPECT_TRUE(testing_support::consoleHas(b.rt(), "Win nextLevel: " + std::to_string(c.level + 1)));
    }
}

// A played end: a win saves its total into row N, a loss leaves the store alone.
TEST(LevelSaving, APlayedEndSavesOnlyAWin) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        LevelDriver d;
        const std::string store = d.rt().documentsPath(game::kScoreStoreFile);
        setRows(store, {{1, "0"}, {2, "0"}, {3, "100"}});
        const game::LevelProbe& s = d.enter(3);
        if (won) {
            ASSERT_TRUE(d.win().won);
        } else {
            d.lose();
        }
        ASSERT_TRUE(s.levelEnded);
        const Rows after = won ? Rows{{1, "0"}, {2, "0"}, {3, std::to_string(s.score.points())}, {4, "0"}}
                               : Rows{{1, "0"}, {2, "0"}, {3, "100"}};
        EXPECT_EQ(rows(store), after);
        EXPECT_EQ(testing_support::consoleHas(d.rt(), "Win currentLevel: 3"), won);
        EXPECT_EQ(testing_support::consoleHas(d.rt(), "Win nextLevel: 4"), won);
    }
}

TEST(LevelSaving, LevelTwoTellsWhetherItsNextRowExisted) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "row 3 present" : "row 3 missing");
        LevelDriver d;
        const std::string store = d.rt().documentsPath(game::kScoreStoreFile);
        setRows(store, present ? Rows{{1, "0"}, {2, "0"}, {3, "0"}} : Rows{{1, "0"}, {2, "0"}});
        d.enter(2);
        ASSERT_TRUE(d.win().won);
        EXPECT_TRUE(testing_support::consoleHas(d.rt(), std::string("Win nextLevelExists: ") + (present ? "1" : "-1")));
    }
}

TEST(LevelSaving, AStoreThatCannotBeOpenedStillShowsThePanel) {
    LevelDriver d;
    const std::string store = d.rt().documentsPath(game::kScoreStoreFile);
    fs::remove(store);
    fs::create_directories(store);
    const game::LevelProbe& s = d.armedWithNoMonsterLeft();
    const long long points = s.score.points();
    d.tap(300, 100);
    EXPECT_TRUE(s.levelEnded);
    EXPECT_TRUE(s.panel.nextButton());
    EXPECT_EQ(s.score.points(), points + 3 * 20000);
}

// A store that another program holds: a win that waits for it in vain is
// said, and the next win after it is let go is saved, whether it was held
// at a win or across the start as well. The waits block the game's thread:
// a few seconds at start-up at most, and less than a second at a save.
TEST(LevelSaving, AWinOnAHeldStoreIsSaidAndTheNextOneIsSaved) {
    for (const bool acrossStart : {false, true}) {
        SCOPED_TRACE(acrossStart ? "held across the start" : "held at a win");
        const std::string dir = testing_support::freshDir("held");
        const std::string store = dir + "/" + game::kScoreStoreFile;
        setRows(store, {{1, "100"}});
        std::optional<testing_support::StoreHold> hold;
        if (acrossStart) hold.emplace(store);
        int blocked = 0;
        testing_support::PartsBench b({.documentsDir = dir, .whileBlocked = [&](int ms) { blocked += ms; }});
        EXPECT_LE(blocked, 5000);
        if (!acrossStart) hold.emplace(store);
        ASSERT_TRUE(hold->holds());
        const game::LevelSaving saving(b.rt(), b.game().saving, *game::levelRecord(1));
        const std::string failed = "The win could not be saved in " + store;
        blocked = 0;
        saving.saveWin(5000);
        EXPECT_TRUE(testing_support::consoleHas(b.rt(), failed));
        EXPECT_GT(blocked, 0) << "the save did not wait for the store";
        EXPECT_LT(blocked, 1000);
        hold->letGo();
        b.rt().services().clearConsole();
        saving.saveWin(7000);
        EXPECT_FALSE(testing_support::consoleHas(b.rt(), failed));
        EXPECT_EQ(rows(store), (Rows{{1, "7000"}, {2, "0"}}));
    }
}
