// Rounds and shots: a round brings the ghost up and arms it; a finished shot
// is counted off, then the ghost vanishes and a tap is awaited, or, after a
// ghost that left the field, the level goes on by itself. The end of the
// level, won or lost, and the score shown on the way.
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {
constexpr double kVanishAfterPieceMs = 500, kVanishAfterOtherMs = 1700;
constexpr double kAfterShotMs = 300;
}  // namespace

Decision LevelScene::decideNow(DecisionPlace place) const {
    return decide({shotsLeft_, pieces_.monstersLeft(), pieces_.girlsLeft()}, place);
}

void LevelScene::carryOut(Decision d) {
    switch (d) {
        case Decision::won: showLevelEnd(Result::won); break;
        case Decision::lost: showLevelEnd(Result::lost); break;
        case Decision::goOn: beginRound(); break;
    }
}

void LevelScene::beginRound() {
    if (levelEnded_) return;
    camera_.returnToLauncher([this] { readyGhost(); });
}

void LevelScene::readyGhost() {
    if (levelEnded_) return;
    camera_.allowSwipes();
    awaitingTap_ = false;
    cancelTimer(pendingTimer_);
    world_.bringGroundForward(true);
    shot_.rise([this] { armGhost(); });
}

void LevelScene::armGhost() {
    if (levelEnded_) return;
    playLive_ = true;
    overlay_.showPauseButton(true);
    shot_.arm();
}

void LevelScene::ghostContact(const eng::CollisionEvent& e) {
    if (e.phase != eng::ContactPhase::Began) return;
    sounds_.play(Sfx::impact);
    if (!shot_.takeFirstContact()) return;  // a later contact of the same shot
    finishShot(true, pieces_.isTarget(e.other.get()));
    showScore(score_.points() + level::ghostContactPoints);
}

void LevelScene::finishShot(bool collided, bool hitPiece) {
    shot_.hideFlare();
    shotsLeft_ = std::max(0, shotsLeft_ - 1);
    overlay_.countShots(shotsLeft_);
    if (collided) {
        // The ghost goes on under physics until it vanishes; the tap decides.
        scope_.timer(hitPiece ? kVanishAfterPieceMs : kVanishAfterOtherMs, [this] { vanishGhost(); });
        return;
    }
    shot_.stop();
    // Chosen now, carried out 300 ms later.
    const Decision d = decideNow(DecisionPlace::leftField);
    pendingTimer_ = scope_.timer(kAfterShotMs, [this, d] { carryOut(d); });
}

void LevelScene::vanishGhost() {
    shot_.vanish();
    camera_.lookAtTargets();
    pendingTimer_ = scope_.timer(kAfterShotMs, [this] {
        if (levelEnded_) return;
        awaitingTap_ = true;
        overlay_.startPromptBlink();
    });
}

void LevelScene::showScore(long long n) {
    // After a lost level the label is gone, and with it every score shown.
    if (!overlay_.scoreLabel()) return;
    score_.set(n);
    overlay_.showScore(score_.points());
}

void LevelScene::showLevelEnd(Result result) {
    if (levelEnded_) return;
    levelEnded_ = true;
    auto& rt = scope_.runtime();
    const bool won = result == Result::won;
    showInterstitial(rt.services());
    sounds_.play(won ? Sfx::win : Sfx::lose);
    playLive_ = false;
    rt.physics().pause();
    overlay_.showPauseButton(false);
    overlay_.stopPrompt();
    if (won) {
        if (record_.quirks.has(Quirk::printsWin)) rt.services().print("Win");
        showScore(score_.points() + Score::bonusFor(shotsLeft_));
        saving_.saveWin(score_.points());
    }
    panel_.show(overlayLayer_, result, gradeFor(score_.points()),
                {.menu = [this] { leaveTo("loadmainmenu"); },
                 .restart = [this] { leaveTo("load" + record_.thisLevelName); },
                 .next = [this] { leaveTo("load" + record_.nextLevelName); },
                 .post =
                     [this] {
                         sounds_.play(Sfx::tap);
                         post_.start();
                     }});
    overlay_.scoreToPanel(won);
    saveBest();
    panel_.showBest(score_.best());
}

void LevelScene::saveBest() {
    if (score_.raiseBest()) saving_.writeBest(score_.best());
}

void LevelScene::leaveTo(const std::string& scene) {
    sounds_.play(Sfx::tap);
    scope_.runtime().scenes().gotoScene(scene);
}

}  // namespace game
