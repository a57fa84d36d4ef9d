// Steers a level visit for a test where no touch reaches the state a case
// needs (counts, scores, an end with a chosen result, one frame step or hover
// leg); everything else goes through touches, time and answers.
#pragma once

#include "levels/LevelScene.h"

namespace testing_support {

class LevelSteer {
public:
    explicit LevelSteer(game::LevelScene& s) : s_(s) {}

    void setScore(long long n) { s_.score_.set(n); }
    void setShotsLeft(int n) { s_.shotsLeft_ = n; }
    void setMonstersLeft(int n) { s_.pieces_.monstersLeft_ = n; }
    void setAwaitingTap(bool b) { s_.awaitingTap_ = b; }
    void showScore(long long n) { s_.showScore(n); }
    void endLevel(game::Result r) { s_.showLevelEnd(r); }
    void frameTick() { s_.frameTick(); }
    // The end's saves alone: the win into the score store, a new best into its file.
    void saveWin() { s_.saving_.saveWin(s_.score_.points()); }
    void saveBest() { s_.saveBest(); }
    eng::ObjPtr makePiece(const game::Piece& p, int index) { return s_.pieces_.place(p, index); }

    // The flight ends as a contact or the field's edge would end it, without the shot's count.
    void endFlight() { s_.shot_.endFlight(); }
    // The shot counted off as after a flight that touched nothing, or one that hit a piece.
    void finishShot(bool collided, bool hitPiece) { s_.finishShot(collided, hitPiece); }

    void setInAir(bool b) { s_.shot_.inAir_ = b; }
    void stopHover() { s_.shot_.stopHover(); }
    void hoverDown() { s_.shot_.hoverLeg(game::Shot::Leg::down); }
    void hoverUp() { s_.shot_.hoverLeg(game::Shot::Leg::up); }

private:
    game::LevelScene& s_;
};

}  // namespace testing_support
