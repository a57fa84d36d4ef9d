// Bad files in the documents folder, as a player's machine can have them, and
// a store that another program holds. Each row fills a fresh folder, starts
// the game headless, opens the grid, wins level 1 with 165,784 and then looks
// at every file that is left, byte for byte, and at what the console said
// about saving.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "MenuTestKit.h"
#include "app/ScoreStore.h"
#include "support/Files.h"
#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"
#include "support/Store.h"

namespace fs = std::filesystem;
using testing_support::Rows;

namespace {
using testing_support::readFile;
using testing_support::writeFile;

// What level 1 comes to when its kept winning shot is played: the points
// knocked down and three shots left over.
constexpr long long kTotal = 165784;
const std::string kWon = std::to_string(kTotal);

// Bytes that are no database.
std::string noise() {
    std::mt19937 gen(15);
    std::string s(3000, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xff);
    return s;
}

// A real store of three rows, cut short in its second page.
std::string truncatedStore() {
    const std::string path = testing_support::freshDir("cut") + "/s.db3";
    testing_support::writeRows(path, {{1, "150000"}, {2, "90000"}, {3, "0"}});
    return readFile(path).substr(0, 6000);
}

enum class Kind { bytes, folder, fifo, link, sql, rows, same };

// One thing in the folder: put there before the start or while playing, or
// expected at the end.
struct Entry {
    std::string name;
    Kind kind = Kind::bytes;
    std::string text;  // bytes of a file; a link's target; SQL run on a new store; for `same`, the name it had
    Rows rows;         // an expected store's rows
    int mode = -1;     // the file's mode once put; -1: as made
};

Entry file(std::string n, std::string bytes, int mode = -1) {
    return {std::move(n), Kind::bytes, std::move(bytes), {}, mode};
}
Entry folder(std::string n) { return {std::move(n), Kind::folder, "", {}, -1}; }
Entry fifo(std::string n) { return {std::move(n), Kind::fifo, "", {}, -1}; }
Entry link(std::string n, std::string target) { return {std::move(n), Kind::link, std::move(target), {}, -1}; }
Entry sql(std::string n, std::string statements, int mode = -1) {
    return {std::move(n), Kind::sql, std::move(statements), {}, mode};
}
Entry store(Rows r) { return {game::kScoreStoreFile, Kind::rows, "", std::move(r), -1}; }
// A file holding the very bytes that `was` held before the start.
Entry same(std::string n, std::string was) { return {std::move(n), Kind::same, std::move(was), {}, -1}; }

const std::string kOurs = "CREATE TABLE scores (id INTEGER PRIMARY KEY, highscore);";
const Rows kWonFresh = {{1, kWon}, {2, "0"}};

// Puts the entries into dir, their modes last; gives the bytes of each
// regular file as it was before the modes were set.
std::map<std::string, std::string> put(const std::string& dir, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        const std::string path = dir + "/" + e.name;
        if (e.kind == Kind::bytes) writeFile(path, e.text);
        if (e.kind == Kind::folder) fs::create_directories(path);
        if (e.kind == Kind::fifo) { EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0); }
        if (e.kind == Kind::link) fs::create_symlink(e.text, path);
        if (e.kind == Kind::sql) testing_support::execSql(path, e.text.c_str());
    }
    std::map<std::string, std::string> held;
    for (const Entry& e : entries)
        if (fs::is_regular_file(dir + "/" + e.name)) held[e.name] = readFile(dir + "/" + e.name);
    for (const Entry& e : entries)
        if (e.mode >= 0) ::chmod((dir + "/" + e.name).c_str(), static_cast<mode_t>(e.mode));
    return held;
}

void expectEntry(const std::string& dir, const Entry& e, const std::map<std::string, std::string>& held) {
    SCOPED_TRACE(e.name);
    const std::string path = dir + "/" + e.name;
    switch (e.kind) {
        case Kind::bytes:
            EXPECT_TRUE(fs::is_regular_file(path));
            EXPECT_EQ(readFile(path), e.text);
            break;
        case Kind::same:
            ASSERT_TRUE(held.count(e.text));
            EXPECT_TRUE(fs::is_regular_file(path));
            EXPECT_EQ(readFile(path), held.at(e.text));
            break;
        case Kind::folder: EXPECT_TRUE(fs::is_directory(path)); break;
        case Kind::fifo: EXPECT_TRUE(fs::is_fifo(path)); break;
        case Kind::link:
            EXPECT_TRUE(fs::is_symlink(path));
            EXPECT_EQ(fs::read_symlink(path).string(), e.text);
            break;
        case Kind::rows: EXPECT_EQ(testing_support::readRows(path), e.rows); break;
        case Kind::sql: ADD_FAILURE() << "not an expectation"; break;
    }
}

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dir, ec)) names.insert(f.path().filename().string());
    return names;
}

// Lets the test itself undo what a row locked.
void unlockAll(const std::string& dir) {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& f : fs::recursive_directory_iterator(dir, ec))
        fs::permissions(f.path(), fs::perms::owner_all, fs::perm_options::add, ec);
}

// What the grid shows: each open cell's high-score text.
std::map<int, std::string> openCells(eng::Runtime& rt) {
    std::map<int, std::string> open;
    auto g = menu_tests::sceneGroup(rt);
    for (int i = 1; i <= 15; ++i) {
        const double x = 80 + 80 * ((i - 1) % 5), y = 92 + 80 * ((i - 1) / 5);
        if (!menu_tests::findAllIn(g, [&](const eng::DisplayObject& o) {
                 return o.name == "cell" + std::to_string(i);
             }).empty())
            for (auto& t : menu_tests::findAllIn(g, [&](const eng::DisplayObject& o) {
                     return o.kind == eng::Kind::Text && std::abs(o.x - x) < 1e-6 && std::abs(o.y - (y + 11)) < 1e-6;
                 }))
                open[i] = std::static_pointer_cast<eng::Text>(t)->text();
    }
    // No text runs out of its 60-wide cell.
    for (auto& t : menu_tests::findAllIn(g, [](const eng::DisplayObject& o) { return o.kind == eng::Kind::Text; }))
        EXPECT_LE(t->width * t->xScale, 60.0) << std::static_pointer_cast<eng::Text>(t)->text();
    return open;
}

// Another program's exclusive transaction on the store.
struct Hold {
    enum class From { nowhere, start, grid };  // taken before the start, or after start-up before the grid
    From from = From::nowhere;
    int forMs = 0;            // let go once the game has waited this long on it; 0: by the test alone
    bool throughWin = false;  // else the test lets go after start-up (the rest of its time passes in the menu)
};

struct Row {
    std::string name;
    std::vector<Entry> before;        // in the folder at the start
    std::map<int, std::string> grid;  // the open cells and what each shows
    std::vector<Entry> after;         // every file left after the win, nothing else
    std::vector<std::string> lines;   // every console line on saving ("{D}": the folder), plus grid lines to find
    std::vector<Entry> whilePlaying;  // put after start-up, before the win
    mode_t folderMode = 0;            // the documents folder's own mode, when set
    bool needsPermissions = false;    // played as nobody when the test runs as root: modes do not bind root
    bool noFolder = false;            // the documents folder cannot be made
    Hold hold;
};

// Failed assertions of the running test so far.
int failedParts() {
    const testing::TestResult* r = testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed() ? 1 : 0;
    return n;
}

// Fills a fresh folder with the row's files, plays, and looks at what is left.
void play(const Row& r) {
    // The game runs with its working directory in base: it must leave it alone.
    const std::string base = testing_support::freshDir("bad");
    const std::string docs = r.noFolder ? base + "/a-file/docs" : base + "/docs";
    if (r.noFolder) writeFile(base + "/a-file", "");
    else fs::create_directories(docs);
    const auto held = put(docs, r.before);
    if (r.folderMode) ::chmod(docs.c_str(), r.folderMode);
    const fs::path home = fs::current_path();
    fs::current_path(base);
    {
        std::optional<testing_support::StoreHold> hold;
        int waited = 0;  // what the game has waited on the hold so far
        auto take = [&] {
            hold.emplace(docs + "/" + game::kScoreStoreFile);
            EXPECT_TRUE(hold->holds());
            waited = 0;
        };
        auto whileBlocked = [&](int ms) {
            waited += ms;
            if (hold && r.hold.forMs > 0 && waited >= r.hold.forMs) hold->letGo();
        };
        if (r.hold.from == Hold::From::start) take();
        testing_support::LevelDriver d({.documentsDir = docs, .whileBlocked = whileBlocked});
        if (hold && !r.hold.throughWin) hold->letGo();
        put(docs, r.whilePlaying);
        if (r.hold.from == Hold::From::grid) take();
        d.rt().scenes().gotoScene("stage1Select");
        d.rt().frame();
        EXPECT_EQ(openCells(d.rt()), r.grid);
        const game::LevelProbe& s = d.enter(1);
        EXPECT_TRUE(d.win().won);
        EXPECT_TRUE(s.levelEnded);
        EXPECT_EQ(s.score.points(), kTotal);

        auto said = [&](std::string line) {
            for (size_t at; (at = line.find("{D}")) != std::string::npos;) line.replace(at, 3, docs);
            return line;
        };
        std::vector<std::string> expected, onSaving;
        for (const auto& l : r.lines) expected.push_back(said(l));
        for (const auto& l : d.rt().services().consoleLines())
            if (l.rfind("The ", 0) == 0) onSaving.push_back(l);
        for (const auto& l : expected) EXPECT_TRUE(testing_support::consoleHas(d.rt(), l)) << l;
        expected.erase(
            std::remove_if(expected.begin(), expected.end(), [](auto& l) { return l.rfind("The ", 0) != 0; }),
            expected.end());
        EXPECT_EQ(onSaving, expected);
        hold.reset();
    }
    fs::current_path(home);
    unlockAll(base);
    if (r.noFolder) {
        EXPECT_EQ(namesIn(base), std::set<std::string>{"a-file"});
    } else {
        std::set<std::string> names;
        for (const Entry& e : r.after) names.insert(e.name);
        EXPECT_EQ(namesIn(docs), names);
        for (const Entry& e : r.after) expectEntry(docs, e, held);
        EXPECT_EQ(namesIn(base), std::set<std::string>{"docs"});
    }
    fs::remove_all(base);
}

// Runs body in a child process as the unprivileged user nobody, for a test
// run as root, whose reads and writes no file mode binds. The child's
// failures are printed where they happen; its exit status tells the parent.
void asNobody(const std::function<void()>& body) {
    constexpr uid_t kNobody = 65534;
    constexpr int kFailed = 1, kNoUser = 2;
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNoUser);
        const int before = failedParts();
        body();
        std::fflush(stdout);
        ::_exit(failedParts() == before ? 0 : kFailed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kNoUser) std::printf("  (left out: run as root and could not become nobody)\n");
    else EXPECT_EQ(WEXITSTATUS(status), 0) << "the row failed as nobody (see above)";
}

// The id of a process that has ended: no process runs under it.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(BadFiles, TheGameStartsAndPlaysWithWhateverTheFolderHolds) {
    const std::string junk = noise(), cut = truncatedStore();
    const std::string db = game::kScoreStoreFile, aside1 = db + ".unreadable-1", aside2 = db + ".unreadable-2";
    const std::string movedLine =
        "The score store {D}/" + db + " could not be read: it was moved to {D}/" + aside1 + " and a new one was made";
    const std::string noStoreLine =
        "The score store {D}/" + db + " could not be opened or made: progress will not be saved";
    const std::string megabyte(1 << 20, '7');
    const std::string longScore = "12345678901234567890123456";
    const std::string forty = "1234567890123456789012345678901234567890";
    const std::string gridLine = "The score store {D}/" + db + " could not be read: only level 1 is shown";
    const std::string heldLine =
        "The score store {D}/" + db + " is held by another program: it will be opened again at the next save";
    const std::string rows100 = kOurs + "INSERT INTO scores VALUES (1, '100'), (2, '0');";
    // Temporary names: this process's, and one of a process that has ended.
    const std::string pid = std::to_string(::getpid()), ended = std::to_string(endedProcess());
    const std::string ownTemp = "level1.data.tmp-" + pid;
    // One row a case, its fields in the order of Row.
    // clang-format off
    const std::vector<Row> rows = {
        {"a first start", {}, {{1, "0"}}, {store(kWonFresh), file("level1.data", kWon)}, {}},
        {"random bytes for a store", {file(db, junk)}, {{1, "0"}},
         {same(aside1, db), store(kWonFresh), file("level1.data", kWon)}, {movedLine}},
        {"a store cut short", {file(db, cut)}, {{1, "0"}},
         {same(aside1, db), store(kWonFresh), file("level1.data", kWon)}, {movedLine}},
        {"a folder for a store", {folder(db)}, {{1, "0"}},
         {folder(aside1), store(kWonFresh), file("level1.data", kWon)}, {movedLine}},
        {"a FIFO for a store", {fifo(db)}, {{1, "0"}},
         {fifo(aside1), store(kWonFresh), file("level1.data", kWon)}, {movedLine}},
        {"a view named scores", {sql(db, "CREATE VIEW scores AS SELECT 1 AS id, '5' AS highscore;")}, {{1, "0"}},
         {same(aside1, db), store(kWonFresh), file("level1.data", kWon)}, {movedLine}},
        {"a table scores of other columns", {sql(db, "CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('a', 1);")},
         {{1, "0"}}, {same(aside1, db), store(kWonFresh), file("level1.data", kWon)}, {movedLine}},
        {"an earlier store moved aside stays", {file(aside1, "kept"), file(db, junk)}, {{1, "0"}},
         {file(aside1, "kept"), same(aside2, db), store(kWonFresh), file("level1.data", kWon)},
         {"The score store {D}/" + db + " could not be read: it was moved to {D}/" + aside2 + " and a new one was made"}},
        {"an empty store is made in place", {file(db, "")}, {{1, "0"}}, {store(kWonFresh), file("level1.data", kWon)}, {}},
        {"a store of another table gets ours", {sql(db, "CREATE TABLE other (x); INSERT INTO other VALUES (7);")}, {{1, "0"}},
         {store(kWonFresh), file("level1.data", kWon)}, {}},
        {"scores read by name: (id, name, highscore)",
         {sql(db, "CREATE TABLE scores (id INTEGER PRIMARY KEY, name, highscore);"
                  "INSERT INTO scores VALUES (1, 'ghost', '120000'), (2, 'witch', '0');")},
         {{1, "120000"}, {2, "0"}}, {store(kWonFresh), file("level1.data", kWon)}, {"gradeB :120000"}},
        {"a megabyte high score is a number too long to read whole: above any total",
         {sql(db, kOurs + "INSERT INTO scores VALUES (1, '" + megabyte + "');")}, {{1, megabyte.substr(0, 32)}},
         {store({{1, megabyte}, {2, "0"}}), file("level1.data", kWon)}, {"gradeA :inf"}},
        {"a 40-digit high score is above any total", {sql(db, kOurs + "INSERT INTO scores VALUES (1, '" + forty + "');")},
         {{1, forty.substr(0, 32)}}, {store({{1, forty}, {2, "0"}}), file("level1.data", kWon)}, {"gradeA :inf"}},
        {"a high score of 1e400 is infinite", {sql(db, kOurs + "INSERT INTO scores VALUES (1, '1e400');")},
         {{1, "1e400"}}, {store({{1, "1e400"}, {2, "0"}}), file("level1.data", kWon)}, {"gradeA :inf"}},
        {"a high score with a newline and an escape in it is printed escaped",
         {sql(db, kOurs + "INSERT INTO scores VALUES (1, '12\n\x1b[31mThe win was lost');")},
         {{1, "12\n\x1b[31mThe win was lost"}}, {store(kWonFresh), file("level1.data", kWon)},
         {"Error :12\\n\\x1b[31mThe win was lost"}},
        {"a 26-digit high score stays in its cell", {sql(db, kOurs + "INSERT INTO scores VALUES (1, '" + longScore + "');")},
         {{1, longScore}}, {store({{1, longScore}, {2, "0"}}), file("level1.data", kWon)}, {"gradeA :1.2345678901235e+25"}},
        {"a best too large for a score is never beaten", {file("level1.data", "99999999999999999999999")}, {{1, "0"}},
         {store(kWonFresh), file("level1.data", "99999999999999999999999")}, {}},
        {"a best of 33 digits is never beaten", {file("level1.data", std::string(33, '9'))}, {{1, "0"}},
         {store(kWonFresh), file("level1.data", std::string(33, '9'))}, {}},
        {"a megabyte best is a number too long to read whole: never beaten",
         {file("level1.data", std::string(1 << 20, '9'))}, {{1, "0"}},
         {store(kWonFresh), same("level1.data", "level1.data")}, {}},
        {"a best of 1e400 is never beaten", {file("level1.data", "1e400")}, {{1, "0"}},
         {store(kWonFresh), file("level1.data", "1e400")}, {}},
        {"a best that is a folder is kept", {folder("level1.data")}, {{1, "0"}}, {store(kWonFresh), folder("level1.data")},
         {"The best score was not saved: {D}/level1.data cannot be read"}},
        {"stray temporary files of stopped saves go, and only those",
         {file("level1.data", "5000"), file("level1.data.tmp", "12"), file("level12.data.tmp", ""),
          file("level2.data.tmp-" + ended, "7"), file("level3.data.tmp-" + ended + "-2", ""), file(ownTemp, "3"),
          file("level4.data.tmp-1", "8"), folder("level5.data.tmp-" + ended), link("level6.data.tmp-" + ended, "level1.data"),
          file("notes.data.tmp", "x"), file("level7.data.tmp-" + ended + "x", "")},
         {{1, "0"}},
         {store(kWonFresh), file("level1.data", kWon), file("level4.data.tmp-1", "8"), folder("level5.data.tmp-" + ended),
          link("level6.data.tmp-" + ended, "level1.data"), file("notes.data.tmp", "x"), file("level7.data.tmp-" + ended + "x", "")},
         {}},
        {"temporary names that are taken are passed by",
         {file("level1.data", "5000"), folder("level1.data.tmp"), folder(ownTemp), link(ownTemp + "-2", "notes.txt"),
          file("notes.txt", "mine")},
         {{1, "0"}},
         {store(kWonFresh), file("level1.data", kWon), folder("level1.data.tmp"), folder(ownTemp),
          link(ownTemp + "-2", "notes.txt"), file("notes.txt", "mine")},
         {}},
        {"a store that cannot be used saves nothing, said once",
         {sql(db, kOurs + "INSERT INTO scores VALUES (1, '0');"), folder(db + "-journal")}, {{1, "0"}},
         {same(db, db), folder(db + "-journal")}, {noStoreLine, gridLine}},
        {"a win save that fails is said", {sql(db, kOurs + "INSERT INTO scores VALUES (1, '0');")}, {{1, "0"}},
         {same(db, db), folder(db + "-journal"), file("level1.data", kWon)},
         {gridLine, "The win could not be saved in {D}/" + db}, {folder(db + "-journal")}},
        {"a store held for 5 s across the start is saved into once let go", {sql(db, rows100)}, {{1, "100"}, {2, "0"}},
         {store(kWonFresh), file("level1.data", kWon)}, {heldLine}, {}, 0, false, false, {Hold::From::start, 5000}},
        {"a first start while another copy of the game holds the new store", {}, {{1, "0"}},
         {store(kWonFresh), file("level1.data", kWon)}, {heldLine}, {}, 0, false, false, {Hold::From::start}},
        {"a store held for a second at the start is waited for", {sql(db, rows100)}, {{1, "100"}, {2, "0"}},
         {store(kWonFresh), file("level1.data", kWon)}, {}, {}, 0, false, false, {Hold::From::start, 1000, true}},
        {"a store held past the grid's and the win's waits", {sql(db, rows100)}, {{1, "0"}},
         {store({{1, "100"}, {2, "0"}}), file("level1.data", kWon)}, {gridLine, "The win could not be saved in {D}/" + db},
         {}, 0, false, false, {Hold::From::grid, 0, true}},
        {"a store held for a moment at the grid is waited for", {sql(db, rows100)}, {{1, "100"}, {2, "0"}},
         {store(kWonFresh), file("level1.data", kWon)}, {}, {}, 0, false, false, {Hold::From::grid, 300, true}},
        {"a store no one may read is moved aside", {sql(db, kOurs + "INSERT INTO scores VALUES (1, '9');", 0)}, {{1, "0"}},
         {same(aside1, db), store(kWonFresh), file("level1.data", kWon)}, {movedLine}, {}, 0, true},
        {"a best no one may read is kept", {file("level1.data", "999999", 0)}, {{1, "0"}},
         {store(kWonFresh), same("level1.data", "level1.data")},
         {"The best score was not saved: {D}/level1.data cannot be read"}, {}, 0, true},
        {"a read-only store", {sql(db, kOurs + "INSERT INTO scores VALUES (1, '0');", 0444)}, {{1, "0"}},
         {store({{1, "0"}}), file("level1.data", kWon)}, {"The win could not be saved in {D}/" + db}, {}, 0, true},
        {"a read-only folder", {sql(db, kOurs + "INSERT INTO scores VALUES (1, '0');"), file("level1.data", "5000")},
         {{1, "0"}}, {store({{1, "0"}}), file("level1.data", "5000")},
         {"The win could not be saved in {D}/" + db, "The best score could not be saved in {D}/level1.data"}, {}, 0555, true},
        {"an unreadable store in a read-only folder", {file(db, junk)}, {{1, "0"}}, {same(db, db)}, {noStoreLine, gridLine},
         {}, 0555, true},
        {"a documents folder that cannot be made", {}, {{1, "0"}}, {},
         {"The documents folder {D} could not be made: nothing will be saved"}, {}, 0, false, true},
    };
    // clang-format on
    const bool root = ::geteuid() == 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.needsPermissions && root) asNobody([&] { play(r); });
        else play(r);
    }
}
