// Start-up: adverts, status bar, the game-state globals, the root group, the
// score store and the first scene, set into the game's state.
#pragma once

#include "app/GameState.h"
#include "platform/Runtime.h"

namespace game {

// Runs the start-up steps once on a fresh runtime whose scenes are registered
// (StartedGame in game/StartGame.h does both), setting the game's state, and
// ends with the change to the first scene.
void startUp(eng::Runtime& rt, GameState& game);

}  // namespace game
