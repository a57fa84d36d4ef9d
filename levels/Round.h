// The round decision, a pure function of the shots, monsters and girls left
// that the level scene calls after a shot, at the tap and at a touch in play.
#pragma once

namespace game {

namespace level {
constexpr int kShots = 4;
constexpr double kFirstRoundMs = 2000;
}  // namespace level

// What a decision after a shot leads to, and where it is taken.
enum class Decision { goOn, won, lost };
enum class DecisionPlace { leftField, tapToContinue, touchDuringPlay };

struct RoundCounts {
    int shotsLeft;
    int monstersLeft;
    int girlsLeft;  // 1 in every level but the one that places her
};

Decision decide(const RoundCounts& counts, DecisionPlace place);

}  // namespace game
