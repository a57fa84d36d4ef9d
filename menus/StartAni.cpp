// The opening cutscene before level 1: a panned picture, a sliding shade, a
// second picture fading in and a pulsing skip hint; a touch anywhere skips it.
#include "app/Game.h"
#include "app/Scope.h"
#include "menus/Cutscene.h"
#include "menus/MenuScenes.h"

namespace game {

namespace {

constexpr double W = eng::kContentWidth, H = eng::kContentHeight;
constexpr double kLeaveMs = 7000;
constexpr double kPanAtMs = 1500, kPanMs = 1500;
constexpr double kFadeAfterPanMs = 2500, kFadeMs = 1200;
constexpr double kPanToX = 210, kShadeSlide = 250;

class StartAni : public menus::Cutscene {
public:
    using Cutscene::Cutscene;

    eng::GroupPtr newScene() override {
        auto group = eng::newLooseGroup(scope_.runtime().displayHost());
        listenForSkip();
        playSound("startSound.mp3");

        // Above the scene manager's view, each later one above the earlier.
        first_ = picture("ani1.png", 596, 335, 250, 160, 1);
        shade_ = picture("graShade.png", W, H, 0.98 * W, 0.5 * H, 1);
        shade_->tint = {0, 0, 0, 255};
        loadingImage2 = picture("ani2.png", 596, 335, kPanToX, 160, 0);
        skipBtn = picture("skipBtn.png", 182, 34, 0.76 * W, 0.85 * H, 0);
        pulse(skipBtn);
        startLeaveTimer(kLeaveMs);

        scope_.timer(kPanAtMs, [this] {
            scope_.tween(first_, {.time = kPanMs, .x = kPanToX});
            scope_.tween(shade_, {.time = kPanMs, .x = shade_->x + kShadeSlide});
            scope_.timer(kFadeAfterPanMs, [this] { scope_.tween(loadingImage2, {.time = kFadeMs, .alpha = 1.0}); });
        });
        return group;
    }

private:
    void leave(bool byTimer) override {
        (void)byTimer;
        change_.ask("loadlevel1");
    }

    eng::ImagePtr first_, shade_, loadingImage2, skipBtn;
};

}  // namespace

std::unique_ptr<eng::Scene> makeStartAni(eng::Runtime& rt, GameState& game) {
    return std::make_unique<StartAni>(rt, game);
}

}  // namespace game
