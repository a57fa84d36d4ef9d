// The table of scenes: which maker serves which scene name. It sits in the
// program's composition root, above the levels and the menus whose makers it
// names; StartedGame (game/StartGame.h) registers it.
#pragma once

#include "app/GameState.h"
#include "platform/Runtime.h"

namespace game {

// Registers all scene names with the runtime's scene manager: "loadmainmenu",
// "mainmenu", "skinSelect", "skinSelect2" to "skinSelect8", "stage1Select",
// "loadStartAni", "startAni", "loadlevel1" to "loadlevel15", "level1" to
// "level15" (15 is kLevelCount), "loadstage1EndAni", "stage1EndAni". Each scene is made with the
// runtime it runs on and the state of the game it belongs to.
void registerAllScenes(eng::Runtime& rt, GameState& game);

}  // namespace game
