// Every scene of the game, by name.
#pragma once

#include <memory>
#include <string>

#include "platform/Runtime.h"

namespace game {

// Registers all scene names with the runtime's scene manager: "loadmainmenu",
// "mainmenu", "skinSelect", "skinSelect2" to "skinSelect8", "stage1Select",
// "loadStartAni", "startAni", "loadlevel1" to "loadlevel15", "level1" to
// "level15", "loadstage1EndAni", "stage1EndAni". Each scene is made with the
// runtime it runs on.
void registerAllScenes(eng::Runtime& rt);

// The modules' scene makers.
std::unique_ptr<eng::Scene> makeLoadingScene(eng::Runtime& rt, const std::string& target, eng::SceneEffect effect);
std::unique_ptr<eng::Scene> makeMainMenu(eng::Runtime& rt);
std::unique_ptr<eng::Scene> makeStage1Select(eng::Runtime& rt);
std::unique_ptr<eng::Scene> makeSkinSelect(eng::Runtime& rt, int skin);  // 1 to 8
std::unique_ptr<eng::Scene> makeStartAni(eng::Runtime& rt);
std::unique_ptr<eng::Scene> makeStage1EndAni(eng::Runtime& rt);
std::unique_ptr<eng::Scene> makeLevel(eng::Runtime& rt, int levelNumber);  // 1 to 15

}  // namespace game
