// The makers of the screens around the levels: the loading scenes, the main
// menu, the level-select grid, the skin screens and the two cutscenes. Each
// scene is made with the runtime it runs on; the table of scenes
// (game/SceneTable.cpp) names them.
#pragma once

#include <memory>
#include <string>

#include "platform/Runtime.h"

namespace game {

// A one-second loading scene that then changes to target with effect.
std::unique_ptr<eng::Scene> makeLoadingScene(eng::Runtime& rt, const std::string& target, eng::SceneEffect effect);
std::unique_ptr<eng::Scene> makeMainMenu(eng::Runtime& rt);
std::unique_ptr<eng::Scene> makeStage1Select(eng::Runtime& rt);
std::unique_ptr<eng::Scene> makeSkinSelect(eng::Runtime& rt, int skin);  // 1 to 8
std::unique_ptr<eng::Scene> makeStartAni(eng::Runtime& rt);
std::unique_ptr<eng::Scene> makeStage1EndAni(eng::Runtime& rt);

}  // namespace game
