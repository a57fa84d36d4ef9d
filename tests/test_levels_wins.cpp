// Every level can be won: the shots that the shot search found are replayed
// from the level's start, let go at several frames of the ghost's bob cycle,
// and win in every run the search saw them win; a win shows its panel and
// unlocks the next level in the score store.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/LevelCount.h"
#include "play/LevelPlay.h"
#include "play/WinningShots.h"
#include "support/Files.h"
#include "support/RuntimeHelpers.h"
#include "support/Store.h"

namespace {
using testing_support::readFile;

using level_play::LevelPlay;
using level_play::WinningShots;

// The runs replayed here, spread over the bob cycle.
constexpr int kReplayedRuns[] = {0, 4, 8, 12, 16, 20};

const WinningShots& fixtures() {
    static const WinningShots w = level_play::readWinningShots();
    return w;
}

// Index of the first console line equal to text, or -1.
long lineIndex(eng::Runtime& rt, const std::string& text) {
    const auto& lines = rt.services().consoleLines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return static_cast<long>(i);
    return -1;
}

// The first run the search saw the level won in, or -1.
int firstWinningRun(int n) {
    const auto it = fixtures().winsByLevel.find(n);
    if (it == fixtures().winsByLevel.end()) return -1;
    const size_t i = it->second.find('W');
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

class LevelWin : public ::testing::TestWithParam<int> {};

}  // namespace

TEST(LevelWins, TheFixtureHoldsAtMostFourShotsForEachOfTheFifteenLevels) {
    const WinningShots& w = fixtures();
    EXPECT_TRUE(w.faults.empty()) << w.faults.front();
    for (int n = 1; n <= game::kLevelCount; ++n) {
        ASSERT_TRUE(w.byLevel.count(n)) << "level " << n;
        EXPECT_GE(w.byLevel.at(n).size(), 1u) << "level " << n;
        EXPECT_LE(w.byLevel.at(n).size(), static_cast<size_t>(game::level::kShots)) << "level " << n;
    }
    EXPECT_EQ(w.byLevel.size(), 15u);
}

TEST(LevelWins, TheFixtureHoldsTheRunsOfEveryLevelOverOneBobCycle) {
    const WinningShots& w = fixtures();
    EXPECT_EQ(w.winsByLevel.size(), 15u);
    for (int n = 1; n <= game::kLevelCount; ++n) {
        ASSERT_TRUE(w.winsByLevel.count(n)) << "level " << n;
        EXPECT_EQ(w.winsByLevel.at(n).size(), static_cast<size_t>(level_play::kBobCycleFrames)) << "level " << n;
        EXPECT_GE(firstWinningRun(n), 0) << "level " << n << " is won in no run";
    }
}

TEST(LevelWins, EveryShotOfARunIsLetGoAtItsOwnFrameAndEveryFrameIsUsedOnce) {
    constexpr int kCycle = level_play::kBobCycleFrames;
    for (size_t shot = 0; shot < static_cast<size_t>(game::level::kShots); ++shot) {
        std::vector<int> seen(kCycle, 0);
        for (int run = 0; run < kCycle; ++run) ++seen[level_play::hoverFramesOf(run, shot)];
        EXPECT_EQ(seen, std::vector<int>(kCycle, 1)) << "shot " << shot + 1;
    }
    for (int run = 0; run < kCycle; ++run) {
        const auto f = level_play::hoverFramesOfRun(run, game::level::kShots);
        for (size_t a = 0; a < f.size(); ++a)
            for (size_t b = a + 1; b < f.size(); ++b) EXPECT_NE(f[a], f[b]) << "run " << run;
    }
}

TEST_P(LevelWin, TheKeptShotsWinAndTheWinUnlocksTheNextLevel) {
    const int n = GetParam();
    ASSERT_TRUE(fixtures().byLevel.count(n));
    const auto& shots = fixtures().byLevel.at(n);
    const int run = firstWinningRun(n);
    ASSERT_GE(run, 0);
    LevelPlay p;
    p.unlockUpTo(n);  // as a player who has reached level n
    p.enter(n);
    const level_play::Outcome o = p.play(shots, level_play::hoverFramesOfRun(run, shots.size()));

    ASSERT_TRUE(o.ended);
    ASSERT_TRUE(o.won);
    // In some runs the level falls before the last shot of the sequence.
    EXPECT_GE(o.shotsTaken, 1);
    EXPECT_LE(o.shotsTaken, static_cast<int>(shots.size()));
    EXPECT_EQ(o.monstersLeft, 0);
    EXPECT_TRUE(o.girlStanding);

    // The won panel.
    const game::LevelProbe& s = p.s();
    EXPECT_FALSE(s.playLive);
    ASSERT_TRUE(s.panel.resultPicture());
    EXPECT_EQ(s.panel.resultPicture()->file, "youwin.png");
    ASSERT_TRUE(s.panel.nextButton());
    EXPECT_EQ(s.panel.nextButton()->id, "NextButton");
    ASSERT_TRUE(s.panel.facebookButton());
    EXPECT_TRUE(s.panel.facebookButton()->isVisible);
    ASSERT_TRUE(s.panel.grade());
    EXPECT_TRUE(s.panel.grade()->isVisible);
    EXPECT_EQ(s.panel.grade()->sequence(), game::gradeFor(s.score.points()));
    // The shots not taken are in the total: the bonus of each on top of what was knocked down.
    EXPECT_EQ(s.shotsLeft, game::level::kShots - o.shotsTaken);
    EXPECT_GT(s.score.points(), s.shotsLeft * game::level::shotBonusPoints);

    // The win save: row n holds the total, row n + 1 is there and unlocks the next level.
    const long current = lineIndex(p.rt(), "Win currentLevel: " + std::to_string(n));
    const long next = lineIndex(p.rt(), "Win nextLevel: " + std::to_string(n + 1));
    EXPECT_GE(current, 0);
    EXPECT_GT(next, current);
    if (n == 15) {
        const long win = lineIndex(p.rt(), "Win");
        EXPECT_GE(win, 0);
        EXPECT_LT(win, current);
    }
    const auto rows = testing_support::readRows(p.storePath());
    ASSERT_EQ(rows.size(), static_cast<size_t>(n + 1));
    EXPECT_EQ(rows[n - 1].second, std::to_string(s.score.points()));
    EXPECT_EQ(rows[n].second, "0");
    EXPECT_EQ(readFile(p.rt().documentsPath("level" + std::to_string(n) + ".data")), std::to_string(s.score.points()));

    // Next leads on: to the next level, or after the last one to the closing cutscene.
    p.rt().advance(600);  // the panel's buttons have faded in
    double cx = 0, cy = 0;
    s.panel.nextButton()->localToContent(0, 0, cx, cy);
    testing_support::touchTap(p.rt(), cx, cy);
    p.rt().frame();
    const std::string target = n == 15 ? "loadstage1EndAni" : "loadlevel" + std::to_string(n + 1);
    EXPECT_EQ(p.rt().scenes().currentName(), target);
}

TEST_P(LevelWin, TheKeptShotsWinInEveryReplayedRunTheSearchSawThemWinIn) {
    const int n = GetParam();
    ASSERT_TRUE(fixtures().byLevel.count(n));
    ASSERT_TRUE(fixtures().winsByLevel.count(n));
    const auto& shots = fixtures().byLevel.at(n);
    const std::string& found = fixtures().winsByLevel.at(n);
    ASSERT_EQ(found.size(), static_cast<size_t>(level_play::kBobCycleFrames));
    // A run the search saw lost may win here; one it saw won must.
    std::string lost;
    for (const int run : kReplayedRuns) {
        LevelPlay p;
        p.unlockUpTo(n);
        p.enter(n);
        const bool won = p.play(shots, level_play::hoverFramesOfRun(run, shots.size())).won;
        if (found[run] == 'W' && !won) lost += " " + std::to_string(run);
    }
    EXPECT_EQ(lost, "") << "level " << n << ": lost in runs the search saw won";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelWin, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });
