#include "game/SceneTable.h"

#include <string>

#include "app/LevelCount.h"
#include "levels/LevelScene.h"
#include "menus/MenuScenes.h"

namespace game {

void registerAllScenes(eng::Runtime& rt) {
    eng::SceneManager& scenes = rt.scenes();
    auto loader = [&](const std::string& name, const std::string& target, eng::SceneEffect effect) {
        scenes.registerScene(name, [&rt, target, effect] { return makeLoadingScene(rt, target, effect); });
    };
    loader("loadmainmenu", "mainmenu", eng::SceneEffect::none);
    loader("loadStartAni", "startAni", eng::SceneEffect::fade);
    for (int n = 1; n <= kLevelCount; ++n)
        loader("loadlevel" + std::to_string(n), "level" + std::to_string(n), eng::SceneEffect::none);
    loader("loadstage1EndAni", "stage1EndAni", eng::SceneEffect::fade);

    scenes.registerScene("mainmenu", [&rt] { return makeMainMenu(rt); });
    scenes.registerScene("stage1Select", [&rt] { return makeStage1Select(rt); });
    scenes.registerScene("skinSelect", [&rt] { return makeSkinSelect(rt, 1); });
    for (int k = 2; k <= 8; ++k)
        scenes.registerScene("skinSelect" + std::to_string(k), [&rt, k] { return makeSkinSelect(rt, k); });
    scenes.registerScene("startAni", [&rt] { return makeStartAni(rt); });
    scenes.registerScene("stage1EndAni", [&rt] { return makeStage1EndAni(rt); });
    for (int n = 1; n <= kLevelCount; ++n)
        scenes.registerScene("level" + std::to_string(n), [&rt, n] { return makeLevel(rt, n); });
}

}  // namespace game
