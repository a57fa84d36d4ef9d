// The end of the stage, played through on the virtual clock: level 14 won
// with its kept shots unlocks level 15, whose win leads through Next to the
// closing cutscene and from there back to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "play/LevelPlay.h"
#include "play/WinningShots.h"
#include "support/LiveCounts.h"
#include "support/RuntimeHelpers.h"
#include "support/SceneLog.h"
#include "support/Store.h"

namespace {

using level_play::LevelPlay;

bool entered([[maybe_unused]] eng::Runtime& rt, const std::string& name) {
    for (const auto& c : testing_support::sceneHistory())
        if (c.name == name) return true;
    return false;
}

void pressNext(LevelPlay& p) {
    const game::LevelProbe& s = p.s();
    ASSERT_TRUE(s.panel.nextButton());
    p.rt().advance(600);  // the panel's buttons have faded in
    double cx = 0, cy = 0;
    s.panel.nextButton()->localToContent(0, 0, cx, cy);
    testing_support::touchTap(p.rt(), cx, cy);
}

}  // namespace

TEST(LevelStage, FourteenUnlocksFifteenWhoseWinEndsTheStageAndLeadsBackToTheMenu) {
    const auto fixtures = level_play::readWinningShots();
    ASSERT_TRUE(fixtures.byLevel.count(14) && fixtures.byLevel.count(15));
    LevelPlay p;
    eng::Runtime& rt = p.rt();
    testing_support::recordScenes(rt);
    ASSERT_EQ(rt.scenes().currentName(), "mainmenu");
    p.unlockUpTo(14);
    ASSERT_EQ(testing_support::readRows(p.storePath()).size(), 14u);

    // Into level 14 through its loading scene, as the level-select grid leads.
    rt.scenes().gotoScene("loadlevel14");
    ASSERT_TRUE(p.until([&] { return rt.scenes().currentName() == "level14" && p.scene(); }, 3000));
    const auto won14 = p.play(fixtures.byLevel.at(14));
    ASSERT_TRUE(won14.won);
    EXPECT_EQ(testing_support::readRows(p.storePath()).size(), 15u);  // row 15: level 15 unlocked
    EXPECT_TRUE(testing_support::consoleHas(rt, "Win nextLevel: 15"));

    pressNext(p);
    ASSERT_TRUE(p.until([&] { return rt.scenes().currentName() == "level15" && p.scene(); }, 3000));
    EXPECT_TRUE(entered(rt, "loadlevel15"));
    {
        const game::LevelProbe& s = p.s();
        EXPECT_EQ(s.record.levelNumber, 15);
        EXPECT_EQ(s.shotsLeft, game::level::kShots);
        EXPECT_EQ(s.pieces.monstersLeft(), 4);
        EXPECT_EQ(s.pieces.girlsLeft(), 1);
        EXPECT_EQ(s.pieces.layer()->numChildren(), 29u);
    }
    const auto won15 = p.play(fixtures.byLevel.at(15));
    ASSERT_TRUE(won15.won);
    EXPECT_TRUE(won15.girlStanding);
    const auto rows = testing_support::readRows(p.storePath());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[13].second, std::to_string(won14.score));
    EXPECT_EQ(rows[14].second, std::to_string(won15.score));
    EXPECT_EQ(rows[15].second, "0");

    // Next after the last level: the closing cutscene, by its loading scene.
    pressNext(p);
    ASSERT_TRUE(p.until([&] { return rt.scenes().currentName() == "stage1EndAni"; }, 5000));
    EXPECT_TRUE(entered(rt, "loadstage1EndAni"));
    EXPECT_EQ(p.scene(), nullptr);
    EXPECT_FALSE(rt.physics().hasWorld());
    EXPECT_EQ(testing_support::counts(rt).bodies, 0u);

    // The cutscene runs its course and hands back to the menu.
    const size_t changes = testing_support::sceneHistory().size();
    ASSERT_TRUE(p.until([&] { return rt.scenes().currentName() == "mainmenu"; }, 15000));
    bool viaLoader = false;
    for (size_t i = changes; i < testing_support::sceneHistory().size(); ++i)
        viaLoader = viaLoader || testing_support::sceneHistory()[i].name == "loadmainmenu";
    EXPECT_TRUE(viaLoader);
    EXPECT_EQ(testing_support::readRows(p.storePath()).size(), 16u);
}
