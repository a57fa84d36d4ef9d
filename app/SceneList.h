// Every scene of the game, by name.
#pragma once

#include <memory>
#include <string>

#include "platform/Scenes.h"

namespace game {

// Registers all scene names: "loadmainmenu", "mainmenu", "skinSelect",
// "skinSelect2" to "skinSelect8", "stage1Select", "loadStartAni", "startAni",
// "loadlevel1" to "loadlevel15", "level1" to "level15", "loadstage1EndAni",
// "stage1EndAni".
void registerAllScenes(eng::SceneManager& scenes);

// The modules' scene makers.
std::unique_ptr<eng::Scene> makeLoadingScene(const std::string& target, const std::string& effect);
std::unique_ptr<eng::Scene> makeMainMenu();
std::unique_ptr<eng::Scene> makeStage1Select();
std::unique_ptr<eng::Scene> makeSkinSelect(int skin);  // 1 to 8
std::unique_ptr<eng::Scene> makeStartAni();
std::unique_ptr<eng::Scene> makeStage1EndAni();
std::unique_ptr<eng::Scene> makeLevel(int levelNumber);  // 1 to 15

}  // namespace game
