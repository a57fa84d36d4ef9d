// Start-up, the loading scenes and the score store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>

#include "app/LevelCount.h"
#include "app/ScoreStore.h"
#include "support/Harness.h"
#include "support/LiveCounts.h"
#include "support/PlaceholderScene.h"
#include "support/RuntimeHelpers.h"
#include "support/Store.h"

using testing_support::Headless;

namespace {

// Checks the storage type of each score before handing the rows over. The rows come back as
// strings, so comparing them alone could not tell the text '5000' from the integer 5000; a wrong
// type fails the calling test but does not stop it.
testing_support::Rows rows(const std::string& path) {
    // Every highscore is kept as text.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(highscore) FROM scores", -1, &st, nullptr);
    // The statement stays null when it cannot be prepared, for instance when there is no scores
    // table. The loop is then skipped, and sqlite3_finalize accepts the null.
    while (st && sqlite3_step(st) == SQLITE_ROW)
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "text");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return testing_support::readRows(path);
}

void exec(const std::string& path, const char* sql) { testing_support::execSql(path, sql); }

// Gives the CREATE statement SQLite keeps in its schema table, or an empty string when there is no
// table named scores.
std::string tableSql(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string sql;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'scores'", -1, &st, nullptr);
    // The text belongs to the statement and goes when that is finalized, so it is copied into the
    // string first.
    if (st && sqlite3_step(st) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return sql;
}

// Copies the matching calls in the order they were made. The list goes back to the start of the
// runtime and is not cleared here, so the counts the tests compare are running totals.
std::vector<eng::ServiceCall> callsOf(eng::Runtime& rt, const std::string& what) {
    std::vector<eng::ServiceCall> out;
    for (auto& c : rt.headlessServices().calls())
        if (c.what == what) out.push_back(c);
    return out;
}

}  // namespace

// Follows the first scene change and the one its timer makes. The loading picture must show before
// the second change and be gone after it, and the game's globals must still hold their starting
// values in the menu.
TEST(Startup, ReachesTheMainMenuOneSecondAfterLoading) {
    Headless h;
    h.start();
    EXPECT_EQ(h->services().consoleLines().front(), "start");
    h->frame();
    EXPECT_EQ(h->scenes().currentName(), "loadmainmenu");
    ASSERT_EQ(testing_support::sceneHistory().size(), 1u);
    EXPECT_EQ(testing_support::sceneHistory()[0].effect, eng::SceneEffect::none);
    EXPECT_TRUE(testing_support::findImage(*h, "loading.png"));
    h->advance(1000);
    EXPECT_EQ(h->scenes().currentName(), "mainmenu");
    EXPECT_FALSE(testing_support::findImage(*h, "loading.png"));
    EXPECT_EQ(h.game().globals.currentLevel, 1);
    EXPECT_EQ(h.game().globals.selectImagePath, "Select Screen/");
    EXPECT_EQ(h.game().globals.characterImagePath, "Character/");
    EXPECT_FALSE(h.game().globals.skinSelected);
}

// The scenes reach the game's state: a game that goes ends the scene on
// screen first, with all it started, and the runtime lives on without it.
TEST(Startup, AGameThatGoesEndsItsSceneFirst) {
    for (const char* scene : {"mainmenu", "stage1Select", "level1", "startAni"}) {
        SCOPED_TRACE(scene);
        Headless h;
        h.startAt(scene);
        // Long enough for timers, tweens, sounds and bodies to be under way; the check after it
        // makes sure the scene has not moved on by itself in that time.
        h->advance(2500);
        ASSERT_EQ(h->scenes().currentName(), scene);
        // Destroys the game alone. The runtime in h stays, so what the scene left in it can still
        // be counted.
        h.started.reset();
        EXPECT_EQ(h->scenes().current(), nullptr);
        const testing_support::Counts left = testing_support::counts(*h);
        EXPECT_EQ(left.tweens, 0u);
        EXPECT_EQ(left.sounds, 0u);
        EXPECT_EQ(left.bodies, 0u);
        EXPECT_FALSE(h->physics().running());
        // No check follows, because the frames themselves are the test: a callback left behind
        // would now run against a game that is gone.
        h->advance(1000);
    }
}

// Only Android gets the higher banner and a listener for advert events. The full-screen adverts
// are started with the same two platform names everywhere, even on Linux.
TEST(Startup, AdvertsFollowThePlatform) {
    struct Case {
        std::string platform;
        int bannerY;
        bool listener;
    } cases[] = {{"Android", 294, true}, {"iPhone OS", 320, false}, {"Linux", 320, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.platform);
        Headless h({.platform = c.platform});
        h.start();
        auto inits = callsOf(*h, "ads.init");
        ASSERT_EQ(inits.size(), 1u);
        EXPECT_EQ(inits[0].args[0], "admob");
        EXPECT_EQ(h->headlessServices().adsListening(), c.listener);
        auto shows = callsOf(*h, "ads.show");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].args, (std::vector<std::string>{"banner", "0", std::to_string(c.bannerY)}));
        auto starts = callsOf(*h, "fullscreen.start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args, (std::vector<std::string>{"Android", "iPhone OS"}));
        EXPECT_EQ(testing_support::consoleHas(*h, "android"), c.platform == "Android");

        // One full-screen advert at 1000 ms, and one more at every resume.
        h->advance(999);
        // The advances of 999 and 1 ms close in on the timer from both sides, and the 5000 ms
        // after them show that it does not repeat.
        EXPECT_EQ(callsOf(*h, "fullscreen.show").size(), 0u);
        h->advance(1);
        EXPECT_EQ(callsOf(*h, "fullscreen.show").size(), 1u);
        h->advance(5000);
        EXPECT_EQ(callsOf(*h, "fullscreen.show").size(), 1u);
        for (int i = 0; i < 3; ++i) {
            h->input().injectSystem(eng::SystemEventType::ApplicationSuspend);
            // A frame runs after each event, so that suspend and resume are taken up one at a
            // time.
            h->frame();
            h->input().injectSystem(eng::SystemEventType::ApplicationResume);
            h->frame();
        }
        // One show from the timer and one from each of three resumes make 4. The starts add up the
        // same way, one at start-up and three at the resumes, while the status bar is hidden just
        // once.
        EXPECT_EQ(callsOf(*h, "fullscreen.show").size(), 4u);
        EXPECT_EQ(callsOf(*h, "fullscreen.start").size(), 4u);
        EXPECT_EQ(callsOf(*h, "statusBar.hide").size(), 1u);
    }
}

// Each event prints two lines, its message and then a verdict chosen by the error flag. A failure
// and a success delivered back to back must give four lines in a row, with the verdicts in that
// order.
TEST(Startup, TheAndroidBannerReportsItsLoadResult) {
    Headless h({.platform = "Android"});
    h.start();
    h->headlessServices().deliverAdEvent({"no fill", true});
    h->headlessServices().deliverAdEvent({"ok", false});
    const auto& lines = h->services().consoleLines();
    auto at = std::find(lines.begin(), lines.end(), "Message received from the ads library: no fill");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "Error Loading Ad");
    EXPECT_EQ(*(at + 2), "Message received from the ads library: ok");
    EXPECT_EQ(*(at + 3), "Successfully Loaded Ad");
}

TEST(Startup, IdentifiersAreNeverPrinted) {
    Headless h({.platform = "Android"});
    h.start();
    // Runs past the full-screen advert at 1000 ms, so the calls made for it are looked at too.
    h->advance(2000);
    for (auto& c : h->headlessServices().calls()) {
        // An empty string is found at position 0 of every string, so a call without an identifier
        // would fail the checks below.
        if (c.secret.empty()) continue;
        for (auto& l : h->services().consoleLines()) EXPECT_EQ(l.find(c.secret), std::string::npos);
        for (auto& a : c.args) EXPECT_EQ(a.find(c.secret), std::string::npos);
    }
}

TEST(LoadingScenes, EachChangesToItsTargetAfterOneSecond) {
    struct Case {
        std::string loader, target;
        eng::SceneEffect effect;
    };
    std::vector<Case> cases = {{"loadmainmenu", "mainmenu", eng::SceneEffect::none},
                               {"loadStartAni", "startAni", eng::SceneEffect::fade},
                               {"loadstage1EndAni", "stage1EndAni", eng::SceneEffect::fade}};
    // Three fixed pairs and one for each level make the 18 checked below, which holds the level
    // count to 15. A new level needs that number changed as well.
    for (int n = 1; n <= game::kLevelCount; ++n)
        cases.push_back({"loadlevel" + std::to_string(n), "level" + std::to_string(n), eng::SceneEffect::none});
    ASSERT_EQ(cases.size(), 18u);
    Headless h;
    h.start();
    h->advance(2000);
    for (auto& c : cases) {
        SCOPED_TRACE(c.loader);
        h->scenes().gotoScene(c.loader);
        h->frame();
        ASSERT_EQ(h->scenes().currentName(), c.loader);
        // Taken once the loader is on screen, so its own entry is already counted and the next
        // change can only be the one its timer makes.
        const size_t changes = testing_support::sceneHistory().size();
        EXPECT_TRUE(testing_support::findImage(*h, "loading.png"));
        // The two advances add up to 1000 ms: nothing may change in the first 999 less a frame,
        // and exactly one change must come in the frame and 1 ms that follow.
        h->advance(999 - eng::kFrameMs);
        EXPECT_EQ(testing_support::sceneHistory().size(), changes);
        h->advance(eng::kFrameMs + 1);
        ASSERT_EQ(testing_support::sceneHistory().size(), changes + 1);
        EXPECT_EQ(testing_support::sceneHistory().back().name, c.target);
        EXPECT_EQ(testing_support::sceneHistory().back().effect, c.effect);
        // The history notes a change when it begins, but a fade takes time, so the current scene's
        // name is read only after this wait. The last check then shows that no second change
        // followed.
        h->advance(600);  // any transition is over
        EXPECT_EQ(h->scenes().currentName(), c.target);
        EXPECT_FALSE(testing_support::findImage(*h, "loading.png"));
        EXPECT_EQ(testing_support::sceneHistory().size(), changes + 1);
    }
}

TEST(LoadingScenes, LeavingOneLeavesNothingBehind) {
    Headless h;
    h.start();
    // A scene of its own to come back to, so that the counts before and after each visit are taken
    // in the same place.
    h->scenes().registerScene("blank",
                              [&h] { return std::make_unique<game::PlaceholderScene>(h->displayHost(), "blank"); });
    h->advance(1500);
    h->scenes().gotoScene("blank");
    h->frame();
    const auto before = testing_support::counts(*h);
    for (double stay : {0.0, 500.0, 999.0}) {
        h->scenes().gotoScene("loadlevel3");
        h->frame();
        h->advance(stay);
        h->scenes().gotoScene("blank");  // left before its timer is due
        h->frame();
        // Well past the loader's one second: a timer that outlived its scene would have moved the
        // game on to level3 by now.
        h->advance(5000);
        EXPECT_EQ(h->scenes().currentName(), "blank");
        EXPECT_EQ(testing_support::counts(*h), before);
    }
}

TEST(ScoreStore, FirstStartMakesTheTableWithRowOne) {
    const std::string dir = testing_support::freshDir("store");
    const std::string path = dir + "/gameScores.db3";
    Headless h({.documentsDir = dir});
    h.start();
    // The highscore column has no declared type, so SQLite converts nothing stored in it: text
    // stays text and a number stays a number. That is why rows() checks the type as well.
    EXPECT_EQ(tableSql(path), "CREATE TABLE scores (id INTEGER PRIMARY KEY, highscore)");
    EXPECT_EQ(rows(path), (std::vector<std::pair<long long, std::string>>{{1, "0"}}));
}

TEST(ScoreStore, LaterStartsChangeNothingAndAnEmptyTableIsRepaired) {
    const std::string dir = testing_support::freshDir("store");
    const std::string path = dir + "/gameScores.db3";
    const auto ready = game::StoreCheck::ready;
    ASSERT_EQ(game::createScoreStore(path), ready);
    // Makes the store look played: a score in row 1 and row 2 unlocked. Three more calls must
    // leave both rows as they are.
    exec(path, "UPDATE scores SET highscore = '123456' WHERE id = 1; INSERT INTO scores VALUES (2, '0');");
    const auto before = rows(path);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(game::createScoreStore(path), ready);
    EXPECT_EQ(rows(path), before);

    // A first start that stopped between the table and its first row.
    exec(path, "DELETE FROM scores;");
    ASSERT_EQ(game::createScoreStore(path), ready);
    EXPECT_EQ(rows(path), (std::vector<std::pair<long long, std::string>>{{1, "0"}}));
}

TEST(ScoreStore, AnUnopenableStoreStillReachesTheMenu) {
    const std::string dir = testing_support::freshDir("store");
    // SQLite cannot open a directory as a database, so the first attempt to open the store is
    // bound to fail.
    std::filesystem::create_directories(dir + "/gameScores.db3");  // a folder where the file should be
    Headless h({.documentsDir = dir});
    h.start();
    h->advance(1100);
    EXPECT_EQ(h->scenes().currentName(), "mainmenu");
    // The folder was moved aside and a store made in its place.
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/gameScores.db3.unreadable-1"));
    EXPECT_EQ(rows(dir + "/gameScores.db3"), (std::vector<std::pair<long long, std::string>>{{1, "0"}}));
}

TEST(ScoreStore, WinSaveComparesAsNumbers) {
    using testing_support::Rows;
    // As text "9" sorts above "10", so only a comparison by value raises row 1 to 10. A missing
    // row N is not created: a win on level 3 with row 1 alone adds just row 4. A score that is
    // kept also keeps its spelling, so "160000.0" is not rewritten as "160000".
    struct Case {
        std::string name;
        Rows start;
        int level;
        long long total;
        Rows expected;
    } cases[] = {
        {"higher total raises row N and adds N+1", {{1, "0"}}, 1, 160000, {{1, "160000"}, {2, "0"}}},
        {"equal total keeps row N", {{1, "5000"}, {2, "0"}}, 1, 5000, {{1, "5000"}, {2, "0"}}},
        {"lower total keeps row N", {{1, "90000"}, {2, "0"}}, 1, 80000, {{1, "90000"}, {2, "0"}}},
        {"stored 9 is below 10 as a number", {{1, "9"}, {2, "0"}}, 1, 10, {{1, "10"}, {2, "0"}}},
        {"row N+1 present is not added twice",
         {{1, "0"}, {2, "700"}, {3, "0"}},
         2,
         900,
         {{1, "0"}, {2, "900"}, {3, "0"}}},
        {"row N missing still unlocks N+1", {{1, "0"}}, 3, 5000, {{1, "0"}, {4, "0"}}},
        {"level 15 adds row 16", {{15, "0"}}, 15, 200000, {{15, "200000"}, {16, "0"}}},
        {"garbled stored text counts as 0", {{1, "12abc"}, {2, "0"}}, 1, 30000, {{1, "30000"}, {2, "0"}}},
        {"a stored decimal form compares by its value",
         {{1, "160000.0"}, {2, "0"}},
         1,
         150000,
         {{1, "160000.0"}, {2, "0"}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so no rows carry over from the one before.
        const std::string path = testing_support::freshDir("win") + "/gameScores.db3";
        ASSERT_TRUE(testing_support::writeRows(path, c.start));
        // The save reports success in every case, also where the old score stays or row N is
        // missing.
        EXPECT_TRUE(game::winSave(path, c.level, c.total).ok);
        EXPECT_EQ(rows(path), c.expected);
    }
}

// The entire text must be an integer, with a minus sign allowed. Leading space, a fraction or
// trailing letters give no value, and neither does a number too big for long long, such as the one
// of twenty nines: it is not clamped.
TEST(ScoreStore, WholeNumbersOnly) {
    struct Case {
        std::string text;
        std::optional<long long> value;
    } cases[] = {{"0", 0},
                 {"160000", 160000},
                 {"12abc", std::nullopt},
                 {"", std::nullopt},
                 {"1.5", std::nullopt},
                 {" 12", std::nullopt},
                 {"-3", -3},
                 {"99999999999999999999", std::nullopt}};
    for (auto& c : cases) EXPECT_EQ(game::parseWholeNumber(c.text), c.value) << c.text;
}

// Whole here means that the entire text reads as a number, not that the number is an integer:
// "2.5" is accepted. Unlike parseWholeNumber this takes spaces around the number and exponents.
// Too large a value becomes infinity and too small a one 0, while hex, nan and an unfinished "1e"
// give nothing.
TEST(ScoreStore, StoredScoresReadAsNumbersOnlyWhenWhole) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        std::optional<double> value;
        std::string printed;
    } cases[] = {{"160000", 160000, "160000"}, {"1.5e5", 150000, "150000"},
                 {" 42 ", 42, "42"},           {"160000.0", 160000, "160000"},
                 {"2.5", 2.5, "2.5"},          {"12abc", std::nullopt, ""},
                 {"", std::nullopt, ""},       {"0x10", std::nullopt, ""},
                 {"nan", std::nullopt, ""},    {"1e999", inf, "inf"},
                 {"inf", inf, "inf"},          {"-Infinity", -inf, "-inf"},
                 {"1e-400", 0, "0"},           {"1e", std::nullopt, ""},
                 {"infinit", std::nullopt, ""}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = game::readNumber(c.text);
        EXPECT_EQ(v, c.value);
        // Only a value that was read is printed back, so the empty printed texts in the table are
        // never compared.
        if (v) { EXPECT_EQ(game::numberText(*v), c.printed); }
    }
}

// A text too long to read whole counts by what was read of it.
TEST(ScoreStore, AStoredScoreCutShortIsAboveAnyScoreWhileItReadsAsANumber) {
    const double inf = std::numeric_limits<double>::infinity();
    // The unread rest could make the number any size, so a start that may still grow into a number
    // counts as infinity, with the sign it shows. "1.5e" passes for that reason, though a complete
    // "1e" is refused above. Even "0.0000" counts as infinity, while "12 3" or a lone "-" gives no
    // value.
    struct Case {
        std::string read;
        std::optional<double> value;
    } cases[] = {{std::string(32, '9'), inf},
                 {"  123", inf},
                 {"-" + std::string(31, '1'), -inf},
                 {"1.5e", inf},
                 {"1.5e+", inf},
                 {"0.0000", inf},
                 {"inf   ", inf},
                 {"12abc", std::nullopt},
                 {"12 3", std::nullopt},
                 {"     ", std::nullopt},
                 {"-", std::nullopt},
                 {"0x1", std::nullopt}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.read);
        // The flag marks the text as cut short. It decides, not the length: "  123" is only five
        // characters long and still counts as infinity.
        EXPECT_EQ(game::scoreValue({c.read, true}), c.value);
    }
}
