// Touch routing: the one screen-wide touch handler. Aiming and flinging the
// waiting ghost, tapping to go on, ending a decided level at the next touch,
// and moving the camera by drags and swipes.
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

void LevelScene::handleTouch(const eng::TouchEvent& e) {
    if (!playLive_) return;
    bool releasedNow = false;
    const bool began = e.phase == eng::TouchPhase::Began, ended = e.phase == eng::TouchPhase::Ended;

    // The first branch whose condition holds, and no other. While a release is
    // on its way to its launch, no touch aims or releases again: a shot is
    // flung once.
    if (began && !shot_.inAir() && Shot::inAimBox(e.xStart, e.yStart) && camera_.side() == ViewSide::launcher &&
        !shot_.ringShrinking()) {
        shot_.aimStart();
    } else if (began && awaitingTap_) {
        awaitingTap_ = false;
        overlay_.stopPrompt();
        carryOut(decideNow(DecisionPlace::tapToContinue));
    } else if (began) {
        overlay_.stopPrompt();
        const Decision d = decideNow(DecisionPlace::touchDuringPlay);
        if (d != Decision::goOn) carryOut(d);
    } else if (ended && !shot_.aiming() && !shot_.inAir() && camera_.swipeReady()) {
        camera_.swipe(e);
    } else if (ended && shot_.aiming() && !shot_.ringShrinking()) {
        shot_.release(e, [this](double rx, double ry) { launchGhost(rx, ry); });
        overlay_.showPauseButton(false);
        releasedNow = true;
    }

    if (shot_.ringShown() && (!shot_.ringShrinking() || releasedNow)) shot_.aimUpdate(e);
    if (camera_.swipeReady()) camera_.drag(e);
}

void LevelScene::launchGhost(double releaseX, double releaseY) {
    shot_.endShrink();
    // A touch during the shrink may have ended the level: nothing is flung then.
    if (levelEnded_) return;
    camera_.holdSwipes();
    shot_.launch(releaseX, releaseY);
}

}  // namespace game
