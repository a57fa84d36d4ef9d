/*
 * Registers the scenes before start-up runs, and shuts them down while state_ still exists.
 */
#include "game/StartGame.h"

#include "app/Startup.h"
#include "game/SceneTable.h"

namespace game {

StartedGame::StartedGame(eng::Runtime& rt) : rt_(rt) {
    registerAllScenes(rt, state_);
    startUp(rt, state_);
}

StartedGame::~StartedGame() { rt_.scenes().shutdown(); }

}  // namespace game
