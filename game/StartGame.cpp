#include "game/StartGame.h"

#include "app/Startup.h"
#include "game/SceneTable.h"

namespace game {

void startGame(eng::Runtime& rt) {
    registerAllScenes(rt);
    startUp(rt);
}

}  // namespace game
