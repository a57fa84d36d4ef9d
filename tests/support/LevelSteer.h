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

    // The ghost's first-contact handler, as a contact that begins with other would call it.
    void ghostContact(const eng::ObjPtr& other) {
        s_.shot_.ghost_->collision(eng::CollisionEvent{eng::ContactPhase::Began, s_.shot_.ghost_, other});
    }
    // The ghost, its flare and ring, the world's x and a cloud strip put where
    // a case needs them, as a flight, a drag or the drift would put them.
    void placeGhost(double x, double y) {
        s_.shot_.ghost_->x = x;
        s_.shot_.ghost_->y = y;
    }
    void turnGhost(double rotation) { s_.shot_.ghost_->rotation = rotation; }
    void placeFlare(bool shown, double x, double y, double rotation) {
        eng::Image& f = *s_.shot_.launchFlare_;
        f.isVisible = shown;
        f.x = x;
        f.y = y;
        f.rotation = rotation;
    }
    void showAimRing(bool shown) { s_.shot_.aimRing_->isVisible = shown; }
    void setWorldX(double x) { s_.worldLayer_->x = x; }
    void placeCloud(int strip, double x) { s_.world_.clouds_[game::World::index(strip)]->x = x; }

    void setInAir(bool b) { s_.shot_.inAir_ = b; }
    void stopHover() { s_.shot_.stopHover(); }
    void hoverDown() { s_.shot_.hoverLeg(game::Shot::Leg::down); }
    void hoverUp() { s_.shot_.hoverLeg(game::Shot::Leg::up); }

private:
    game::LevelScene& s_;
};

}  // namespace testing_support
