// Pause and application events: the pause button with its menu and restart
// buttons, the leave alert, and the suspend and exit of the application.
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

// The pause itself, shared by the player's pause and the suspend: play stops,
// the world stops, and the shade covers the screen.
void LevelScene::pausePlay() {
    playLive_ = false;
    scope_.runtime().physics().pause();
    overlay_.shade();
}

void LevelScene::pausePressed() {
    sounds_.play(Sfx::tap);
    if (playLive_) {
        pausePlay();
        overlay_.openPauseMenu(true);
        shot_.stopHover();
        return;
    }
    overlay_.unshade();
    overlay_.closePauseMenu();
    playLive_ = true;
    scope_.runtime().physics().start();
    shot_.hover();
}

void LevelScene::askToLeave() {
    sounds_.play(Sfx::tap);
    // An answer that comes after the visit was left reaches no one.
    eng::SceneManager& scenes = scope_.runtime().scenes();
    scope_.showAlert("Are You Sure?", "Your current game will end.", {"Yes", "Cancel"}, [&scenes](int index) {
        if (index == 1) scenes.gotoScene("loadmainmenu");
    });
}

void LevelScene::handleSystemEvent(const eng::SystemEvent& e) {
    auto& rt = scope_.runtime();
    if (e.type == eng::SystemEventType::ApplicationSuspend) {
        if (!playLive_ || !overlay_.pauseButtonShown()) return;
        pausePlay();
        overlay_.openPauseMenu(false);
        shot_.stopHover();
    } else if (e.type == eng::SystemEventType::ApplicationExit) {
        if (rt.onDevice()) rt.quit();
    }
}

}  // namespace game
