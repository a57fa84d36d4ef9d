// The closing cutscene after a won level 15: full-screen pictures fading in
// one over another, a bobbing dragon that fades out midway, and Morvane last.
#include "app/Game.h"
#include "app/Scope.h"
#include "menus/Cutscene.h"
#include "menus/MenuScenes.h"

namespace game {

namespace {

constexpr double W = eng::kContentWidth, H = eng::kContentHeight;
// Counted from the start of the scene. The last picture starts fading in at 8000 ms, which leaves
// it 2500 ms before the cutscene goes.
constexpr double kLeaveMs = 10500;
constexpr double kDragonX = 370, kDragonTopY = 60, kDragonLowY = 70, kDragonLegMs = 700;

class Stage1EndAni : public menus::Cutscene {
public:
    using Cutscene::Cutscene;

    // The pictures go onto the stage, not into the returned group, which stays empty; the base's
    // clean removes them.
    eng::GroupPtr newScene() override {
        auto group = eng::newLooseGroup(scope_.runtime().displayHost());
        listenForSkip();
        playSound("endSound.mp3");

        first_ = picture("ani3.png", W, H, 240, 160, 1);
        loadingImage2 = picture("ani4.png", W, H, 240, 160, 0);
        loadingImage3 = picture("ani5.png", W, H, 240, 160, 0);
        loadingImage4 = picture("ani6.png", W, H, 240, 160, 0);
        morvane = picture("morvane.png", W, H, 240, 160, 0);
        // Made after the full-screen pictures, the dragon lies above all of them. Its fade ends at
        // 5500 ms, so it is gone before ani6.png begins to show at 6000 ms.
        dragonImage = picture("ani_dragon.png", 170, 97, kDragonX, kDragonTopY, 1);
        skipBtn = picture("skipBtn.png", 182, 34, 0.76 * W, 0.85 * H, 0);
        bobDragon(kDragonLowY);
        pulse(skipBtn);
        startLeaveTimer(kLeaveMs);

        // The steps, each started by the one before.
        scope_.timer(1000, [this] {
            scope_.tween(first_, {.x = 240.0});  // where it already stands
            scope_.timer(1000, [this] {
                scope_.tween(loadingImage2, {.time = 1000, .alpha = 1.0});
                scope_.timer(1000, [this] {
                    scope_.tween(loadingImage3, {.time = 1000, .alpha = 1.0});
                    scope_.timer(1000, [this] {
                        scope_.tween(dragonImage, {.time = 1500, .alpha = 0.0});  // the bob goes on unseen
                        scope_.timer(2000, [this] {
                            scope_.tween(loadingImage4, {.time = 1400, .alpha = 1.0});
                            scope_.timer(2000, [this] { scope_.tween(morvane, {.alpha = 1.0}); });
                        });
                    });
                });
            });
        });
        return group;
    }

private:
    void bobDragon(double toY) {
        // Comparing doubles with == works here because toY is always passed as one of the two
        // constants. The dragon goes from 60 to 70 and back in 1400 ms, until clean ends the
        // scope's tweens.
        const double next = toY == kDragonLowY ? kDragonTopY : kDragonLowY;
        dragonBob_ = scope_.tween(dragonImage,
                                  {.time = kDragonLegMs, .y = toY, .onComplete = [this, next] { bobDragon(next); }});
    }

    void leave(bool byTimer) override {
        // Running to the end fades over to the main menu, while a touch switches at once.
        change_.ask("loadmainmenu", byTimer ? eng::SceneEffect::fade : eng::SceneEffect::none);
    }

    eng::ImagePtr first_, loadingImage2, loadingImage3, loadingImage4, morvane, dragonImage, skipBtn;
    eng::TweenHandle dragonBob_;
};

}  // namespace

// The class is local to this source, so other code can create the scene only through this
// function.
std::unique_ptr<eng::Scene> makeStage1EndAni(eng::Runtime& rt, GameState& game) {
    return std::make_unique<Stage1EndAni>(rt, game);
}

}  // namespace game
