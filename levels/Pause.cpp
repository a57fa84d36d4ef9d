// Pause and application events: the pause button with its menu and restart
// buttons, the leave alert, and the suspend and exit of the application.
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {
constexpr double kHoverMs = 375, kHoverHigh = 190, kHoverLow = 200;

eng::ButtonPtr pauseKindButton(eng::Group* parent, const char* id, const char* img, const char* over, double x,
                               std::function<void(const eng::ButtonEvent&)> fn) {
    auto b = eng::newButton(parent, {.defaultSrc = img, .overSrc = over, .width = 44, .height = 44, .id = id,
                                     .onEvent = std::move(fn)});
    b->x = x;
    b->y = 273;
    b->isVisible = false;
    b->isActive = false;
    return b;
}
}  // namespace

void LevelScene::buildPauseButtons() {
    eng::Group* o = overlayLayer.get();
    pauseButton = pauseKindButton(o, "PauseButton", "pausebtn.png", "pausebtn-over.png", 442,
                                  [this](const eng::ButtonEvent& e) { pauseButtonEvent(e); });
    pauseMenuButton = pauseKindButton(o, "PauseMenuButton", "pausemenubtn.png", "pausemenubtn-over.png", 38,
                                      [this](const eng::ButtonEvent& e) { pauseMenuButtonEvent(e); });
    pauseRestartButton = pauseKindButton(o, "PauseRestartButton", "restartbtn.png", "restartbtn-over.png", 95,
                                         [this](const eng::ButtonEvent& e) { pauseRestartButtonEvent(e); });
}

// The pause itself, shared by the player's pause and the suspend: play stops,
// the world stops, and the shade covers the screen.
void LevelScene::pausePlay() {
    playLive = false;
    eng::Runtime::current().physics().pause();
    if (!shadeRect) {
        shadeRect = eng::newRect(overlayLayer.get(), 0, 0, 480, 320);
        shadeRect->fill = {0, 0, 0, 255};
        shadeRect->name = "shadeRect";
    }
    shadeRect->alpha = 0.5;
}

void LevelScene::pauseButtonEvent(const eng::ButtonEvent& e) {
    if (e.phase != "release" || !pauseButton->isActive) return;
    scope.play(tapSfx);
    if (playLive) {
        pausePlay();
        for (auto* b : {&pauseMenuButton, &pauseRestartButton}) {
            (*b)->isVisible = true;
            (*b)->isActive = true;
            (*b)->toFront();
        }
        pauseButton->toFront();
        cancelTween(hoverTween);
        return;
    }
    removeObject(shadeRect);
    shadeRect.reset();
    for (auto* b : {&pauseMenuButton, &pauseRestartButton}) {
        (*b)->isVisible = false;
        (*b)->isActive = false;
    }
    playLive = true;
    eng::Runtime::current().physics().start();
    cancelTween(hoverTween);
    hoverTween = scope.tween(ghostFlyer, {.time = kHoverMs, .y = kHoverHigh, .onComplete = [this] { resumeHoverDown(); }});
}

// After a resume the hover goes on with the same legs as an armed ghost's.
void LevelScene::resumeHoverDown() { hoverDown(); }

void LevelScene::pauseMenuButtonEvent(const eng::ButtonEvent& e) {
    if (e.phase != "release" || !pauseMenuButton->isActive) return;
    scope.play(tapSfx);
    // An answer that comes after the visit was left reaches no one.
    scope.showAlert("Are You Sure?", "Your current game will end.", {"Yes", "Cancel"},
                    [this](int index) { leaveAlertListener(index); });
}

void LevelScene::leaveAlertListener(int index) {
    if (index == 1) eng::Runtime::current().scenes().gotoScene("loadmainmenu");
}

void LevelScene::pauseRestartButtonEvent(const eng::ButtonEvent& e) {
    if (e.phase != "release" || !pauseRestartButton->isActive) return;
    scope.play(tapSfx);
    eng::Runtime::current().scenes().gotoScene(pauseRestartTarget());
}

void LevelScene::handleSystemEvent(const eng::SystemEvent& e) {
    auto& rt = eng::Runtime::current();
    if (e.type == "applicationSuspend") {
        if (!playLive || !pauseButton->isVisible) return;
        pausePlay();
        pauseMenuButton->isVisible = true;
        pauseMenuButton->isActive = true;
        pauseMenuButton->toFront();
        pauseButton->toFront();
        cancelTween(hoverTween);
    } else if (e.type == "applicationExit") {
        if (rt.onDevice()) rt.quit();
    }
}

}  // namespace game
