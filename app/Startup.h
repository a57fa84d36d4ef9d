// Start-up: adverts, status bar, globals, the score store and the first scene.
#pragma once

#include "platform/Runtime.h"

namespace game {

// Runs the start-up steps once on a fresh runtime whose scenes are registered
// (startGame in game/StartGame.h does both), ending with the change to the
// first scene.
void startUp(eng::Runtime& rt);

// The root group made before the first scene; it holds the scene manager's view.
eng::GroupPtr rootGroup();

// Whether this run on rt saves progress. It does not when there is no
// documents folder or start-up could make no score store in it; that is said
// once, at start-up, and every save is then left out without a word.
bool savesProgress(const eng::Runtime& rt);

}  // namespace game
