// Saves killed at random moments: a child process runs the end of level 1
// over and over with rising totals (a win: the win save and the best-score
// update; a loss: the best-score update alone) and reports each end it
// finished; the test kills it (SIGKILL) at a random moment and then checks
// that the store and the best file are whole and hold at least every total
// reported, at most the one under way, and that the next start clears what
// the killed writes left. And another program killed while it held the
// store in the middle of its own writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>

#include "app/ScoreStore.h"
#include "support/Files.h"
#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"
#include "support/Store.h"

namespace {
using testing_support::readFile;

long long totalOf(int step) { return 100000 + 10LL * step; }

// Saves level 1's end step after step, as the end saves it (the win into the
// store, then the risen best into its file), until it is killed; a step is
// reported once its saves are done.
[[noreturn]] void saveForever(testing_support::LevelDriver& d, bool won, int first, int report) {
    constexpr int kMostSteps = 100000;  // a child the test never kills still ends
    const game::LevelSaving saving(d.rt(), d.h.game().saving, *game::levelRecord(1));
    for (int i = first; i < first + kMostSteps; ++i) {
        if (won) saving.saveWin(totalOf(i));
        saving.writeBest(totalOf(i));
        if (::write(report, &i, sizeof i) != sizeof i) break;
    }
    ::_exit(0);
}

}  // namespace

TEST(SaveKills, AWinSaveKilledAtAnyMomentLosesNothing) {
    std::optional<testing_support::LevelDriver> driver;
    auto& d = driver.emplace();
    const std::string docs = d.rt().documentsDir();
    const std::string store = d.rt().documentsPath(game::kScoreStoreFile);
    const std::string best = d.rt().documentsPath("level1.data");
    d.enter(1);
    ASSERT_EQ(readFile(best), "0");

    std::mt19937 gen(1400);
    constexpr int kKills = 200;
    long long won = 0, ended = 0;  // the highest totals a child said were saved: by a win, by any end
    int next = 1;                  // the first step of the next child
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        // Most of a win's time goes to the store; the losses put the kills
        // into the best file's writes as well.
        const bool winning = k % 2 == 0;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(d, winning, next, fds[1]);
        }
        ::close(fds[1]);
        // A random moment: after a few finished steps, or none, and a spin
        // about as long as a step.
        int last = next - 1, step = 0;
        for (int wait = static_cast<int>(gen() % 3); wait > 0 && ::read(fds[0], &step, sizeof step) == sizeof step;
             --wait)
            last = step;
        volatile unsigned sink = 0;
        for (unsigned j = gen() % 400000; j > 0; --j) sink = sink + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        while (::read(fds[0], &step, sizeof step) == sizeof step) last = step;
        ::close(fds[0]);
        if (last >= next) {
            ended = totalOf(last);
            if (winning) won = ended;
        }
        const long long underWay = totalOf(last + 1);

        // What the next start finds: a store of its own with both rows, and a
        // best that is whole.
        ASSERT_EQ(game::createScoreStore(store), game::StoreCheck::ready);
        const testing_support::Rows rows = testing_support::readRows(store);
        if (won > 0) {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1], (std::pair<long long, std::string>{2, "0"}));
        }
        ASSERT_FALSE(rows.empty());
        const long long stored = game::parseWholeNumber(rows[0].second).value_or(-1);
        EXPECT_GE(stored, won);
        EXPECT_LE(stored, underWay);
        const std::string text = readFile(best);
        const long long held = game::parseWholeNumber(text).value_or(-1);
        EXPECT_GE(held, ended) << "best file: \"" << text << "\"";
        EXPECT_LE(held, underWay);
        next = last + 2;  // above the step that may have been under way
    }
    EXPECT_GT(won, 0) << "no child ever finished a win";

    // The next start removes the temporary files of killed writes, and only
    // those.
    const std::string kept = readFile(best);
    driver.reset();
    testing_support::Headless restart({.documentsDir = docs});
    restart.start();
    // SQLite's journal of a commit killed as it began may stay, empty, until
    // the next commit.
    std::set<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(docs)) names.insert(f.path().filename().string());
    names.erase(std::string(game::kScoreStoreFile) + "-journal");
    EXPECT_EQ(names, (std::set<std::string>{game::kScoreStoreFile, "level1.data"}));
    EXPECT_EQ(readFile(best), kept);
}

// A second copy of the game, or a backup tool, holds the store across the
// start, in the middle of writes of its own, and is killed (SIGKILL) before
// the grid is opened: its writes are undone, the grid shows the rows as they
// were, and the win is in the store.
TEST(SaveKills, AProgramKilledWhileItHoldsTheStoreLeavesItToTheGame) {
    const std::string docs = testing_support::freshDir("holder");
    const std::string store = docs + "/" + game::kScoreStoreFile;
    testing_support::writeRows(store, {{1, "100"}, {2, "0"}});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // More changed pages than its cache holds: they reach the store's
        // file, their old content the journal.
        sqlite3* db = nullptr;
        sqlite3_open(store.c_str(), &db);
        const int rc =
            sqlite3_exec(db,
                         "PRAGMA cache_size = 10; BEGIN EXCLUSIVE; UPDATE scores SET highscore = '999999';"
                         "CREATE TABLE junk (x); INSERT INTO junk WITH RECURSIVE n(i) AS"
                         " (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) SELECT randomblob(3000) FROM n;",
                         nullptr, nullptr, nullptr);
        const char held = rc == SQLITE_OK ? 1 : 0;
        if (::write(fds[1], &held, 1) != 1) ::_exit(1);
        for (;;) ::pause();  // until killed
    }
    ::close(fds[1]);
    char held = 0;
    ASSERT_EQ(::read(fds[0], &held, 1), 1);
    ::close(fds[0]);
    ASSERT_EQ(held, 1) << "the holder could not write";
    ASSERT_TRUE(std::filesystem::exists(store + "-journal"));

    testing_support::LevelDriver d({.documentsDir = docs});
    EXPECT_TRUE(testing_support::consoleHas(
        d.rt(), "The score store " + store + " is held by another program: it will be opened again at the next save"));
    ::kill(holder, SIGKILL);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    // The grid reads the rows as they were before the holder's writes.
    d.rt().scenes().gotoScene("stage1Select");
    d.rt().frame();
    EXPECT_TRUE(testing_support::consoleHas(d.rt(), "Error :100"));
    EXPECT_FALSE(
        testing_support::findAll(d.rt(), [](const eng::DisplayObject& o) { return o.name == "cell2"; }).empty());
    const game::LevelProbe& s = d.enter(1);
    ASSERT_TRUE(d.win().won);
    EXPECT_EQ(testing_support::readRows(store),
              (testing_support::Rows{{1, std::to_string(s.score.points())}, {2, "0"}}));
    EXPECT_EQ(readFile(d.rt().documentsPath("level1.data")), std::to_string(s.score.points()));
    EXPECT_FALSE(testing_support::consoleHas(d.rt(), "The win could not be saved in " + store));
}
