/*
 * Judges a round from its counts: a lost girl rules out a win, but during play her loss alone does
 * not end it.
 */
#include "levels/Round.h"

namespace game {

Decision decide(const RoundCounts& c, DecisionPlace place) {
    const bool girlStanding = c.girlsLeft >= 1;
    if (c.shotsLeft < 1) return c.monstersLeft < 1 && girlStanding ? Decision::won : Decision::lost;
    if (c.monstersLeft < 1) return girlStanding ? Decision::won : Decision::lost;
    if (!girlStanding && place != DecisionPlace::touchDuringPlay) return Decision::lost;
    return Decision::goOn;
}

}  // namespace game
