// Rounds and shots: a round brings the ghost up and arms it; a finished shot
// is counted off, then the ghost vanishes and a tap is awaited, or, after a
// ghost that left the field, the level goes on by itself.
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {
constexpr double kSlideMs = 1000, kRiseMs = 1000, kHoverMs = 375;
constexpr double kRiseFromY = 300, kHoverHigh = 190, kHoverLow = 200;
constexpr double kVanishAfterPieceMs = 500, kVanishAfterOtherMs = 1700;
constexpr double kAfterShotMs = 300, kBlinkMs = 350;

void stopGhost(GhostFlyer& g) {
    if (g.body) {
        g.body->setLinearVelocity(0, 0);
        g.body->setType(eng::BodyType::Static);
    }
    g.isVisible = false;
    if (g.body) g.body->setActive(false);
    g.rotation = 0;
}
}  // namespace

void LevelScene::beginRound() {
    if (!ghostFlyer || levelEnded) return;
    if (worldLayer->x < level::launchViewX) {
        worldSlide = scope.tween(worldLayer, {.time = kSlideMs,
                                              .transition = eng::Easing::inOutExpo,
                                              .x = level::launchViewX,
                                              .onComplete = [this] { readyGhost(); }});
    } else {
        worldLayer->x = level::launchViewX;
        readyGhost();
    }
}

void LevelScene::readyGhost() {
    if (levelEnded) return;
    swipeReady = true;
    awaitingTap = false;
    cancelTimer(pendingTimer);
    padLight->toFront();
    groundLeft->toFront();
    groundRight->toFront();
    GhostFlyer& g = *ghostFlyer;
    g.x = level::launchX;
    g.y = kRiseFromY;
    g.stopAtFrame(1);
    g.rotation = 0;
    g.isVisible = true;
    if (g.body) g.body->setActive(true);
    scope.play(newRoundSfx);
    scope.tween(ghostFlyer, {.time = kRiseMs, .y = level::launchY, .onComplete = [this] { armGhost(); }});
}

void LevelScene::armGhost() {
    if (levelEnded) return;
    playLive = true;
    GhostFlyer& g = *ghostFlyer;
    g.inAir = false;
    g.isHit = false;
    g.toFront();
    if (g.body) g.body->setType(eng::BodyType::Static);
    pauseButton->isVisible = true;
    pauseButton->isActive = true;
    cancelTween(hoverTween);
    hoverTween = scope.tween(ghostFlyer, {.time = kHoverMs, .y = kHoverHigh, .onComplete = [this] { hoverDown(); }});
}

void LevelScene::hoverDown() {
    if (ghostFlyer->inAir || aimRing->isVisible) {
        cancelTween(hoverTween);
        return;
    }
    hoverTween = scope.tween(ghostFlyer, {.time = kHoverMs, .y = kHoverLow, .onComplete = [this] { hoverUp(); }});
}

void LevelScene::hoverUp() {
    if (ghostFlyer->inAir || aimRing->isVisible) {
        cancelTween(hoverTween);
        return;
    }
    hoverTween = scope.tween(ghostFlyer, {.time = kHoverMs, .y = kHoverHigh, .onComplete = [this] { hoverDown(); }});
}

Decision LevelScene::decide(DecisionPlace place) const {
    // The girl counts as standing in every level but the one that places her.
    const bool girlStanding = girlsLeft >= 1;
    if (shotsLeft < 1) return monstersLeft < 1 && girlStanding ? Decision::won : Decision::lost;
    if (monstersLeft < 1) return girlStanding ? Decision::won : Decision::lost;
    if (!girlStanding && place != DecisionPlace::touchDuringPlay) return Decision::lost;
    return Decision::goOn;
}

void LevelScene::carryOut(Decision d) {
    switch (d) {
        case Decision::won: showLevelEnd("yes"); break;
        case Decision::lost: showLevelEnd("no"); break;
        case Decision::goOn: beginRound(); break;
    }
}

void LevelScene::finishShot(bool collided, const std::string& hitTarget) {
    if (launchFlare->isVisible) launchFlare->isVisible = false;

    shotsLeft = std::max(0, shotsLeft - 1);
    if (shotsLeft <= 3) reserveIcon1->alpha = 0;
    if (shotsLeft <= 2) reserveIcon2->alpha = 0;
    if (shotsLeft <= 1) reserveIcon3->alpha = 0;

    if (collided) {
        // The ghost goes on under physics until it vanishes; the tap decides.
        scope.timer(hitTarget == "yes" ? kVanishAfterPieceMs : kVanishAfterOtherMs, [this] { vanishGhost(); });
        return;
    }
    stopGhost(*ghostFlyer);
    // Chosen now, carried out 300 ms later.
    const Decision d = decide(DecisionPlace::leftField);
    pendingTimer = scope.timer(kAfterShotMs, [this, d] { carryOut(d); });
}

void LevelScene::vanishGhost() {
    GhostFlyer& g = *ghostFlyer;
    stopGhost(g);
    scope.play(ghostVanishSfx);
    vanishPuff->x = g.x;
    vanishPuff->y = g.y;
    vanishPuff->alpha = 0;
    vanishPuff->isVisible = true;
    scope.tween(vanishPuff, {.time = 100, .alpha = 1.0, .onComplete = [this] { fadeVanishPuff(); }});
    if (worldLayer->x > level::targetViewX)
        worldSlide = scope.tween(worldLayer, {.time = 500, .x = level::targetViewX});
    pendingTimer = scope.timer(kAfterShotMs, [this] {
        if (levelEnded) return;
        awaitingTap = true;
        startPromptBlink();
    });
}

void LevelScene::fadeVanishPuff() { scope.tween(vanishPuff, {.time = 2000, .alpha = 0.0}); }

void LevelScene::startPromptBlink() {
    continuePrompt->isVisible = false;
    promptBlinkTimer = scope.timer(kBlinkMs, [this] { togglePrompt(); }, 0);
}

void LevelScene::togglePrompt() { continuePrompt->isVisible = !continuePrompt->isVisible; }

}  // namespace game
