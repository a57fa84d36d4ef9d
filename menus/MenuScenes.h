// The makers of the screens around the levels: the loading scenes, the main
// menu, the level-select grid, the skin screens and the two cutscenes. Each
// scene is made with the runtime it runs on and, when it has a Scope, the
// state of the game it belongs to; the table of scenes (game/SceneTable.cpp)
// names them.
#pragma once

#include <memory>
#include <string>

#include "app/GameState.h"
#include "platform/Runtime.h"

namespace game {

// A one-second loading scene that then changes to target with effect.
std::unique_ptr<eng::Scene> makeLoadingScene(eng::Runtime& rt, const std::string& target, eng::SceneEffect effect);
std::unique_ptr<eng::Scene> makeMainMenu(eng::Runtime& rt, GameState& game);
std::unique_ptr<eng::Scene> makeStage1Select(eng::Runtime& rt, GameState& game);
std::unique_ptr<eng::Scene> makeSkinSelect(eng::Runtime& rt, GameState& game, int skin);  // 1 to 8
std::unique_ptr<eng::Scene> makeStartAni(eng::Runtime& rt, GameState& game);
std::unique_ptr<eng::Scene> makeStage1EndAni(eng::Runtime& rt, GameState& game);

}  // namespace game
