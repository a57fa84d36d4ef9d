/*
 * Fills the runtime's scene manager with a maker for each scene name; the manager can later call
 * it to build that scene. Names that start with "load" lead to a loading scene that carries the
 * name of its target and an effect. The makers keep references to rt and game, so both must
 * outlive the registered scenes.
 */
#include "game/SceneTable.h"

#include <string>

#include "app/LevelCount.h"
#include "levels/LevelScene.h"
#include "menus/MenuScenes.h"

namespace game {

void registerAllScenes(eng::Runtime& rt, GameState& game) {
    eng::SceneManager& scenes = rt.scenes();
    auto loader = [&](const std::string& name, const std::string& target, eng::SceneEffect effect) {
        // target and effect are copied, since the parameters end with this call and the maker runs
        // later.
        scenes.registerScene(name, [&rt, target, effect] { return makeLoadingScene(rt, target, effect); });
    };
    loader("loadmainmenu", "mainmenu", eng::SceneEffect::none);
    loader("loadStartAni", "startAni", eng::SceneEffect::fade);
    for (int n = 1; n <= kLevelCount; ++n)
        loader("loadlevel" + std::to_string(n), "level" + std::to_string(n), eng::SceneEffect::none);
    loader("loadstage1EndAni", "stage1EndAni", eng::SceneEffect::fade);

    scenes.registerScene("mainmenu", [&rt, &game] { return makeMainMenu(rt, game); });
    scenes.registerScene("stage1Select", [&rt, &game] { return makeStage1Select(rt, game); });
    scenes.registerScene("skinSelect", [&rt, &game] { return makeSkinSelect(rt, game, 1); });
    // Plain "skinSelect" passes 1, so the numbered names begin at 2.
    for (int k = 2; k <= 8; ++k)
        scenes.registerScene("skinSelect" + std::to_string(k), [&rt, &game, k] { return makeSkinSelect(rt, game, k); });
    scenes.registerScene("startAni", [&rt, &game] { return makeStartAni(rt, game); });
    scenes.registerScene("stage1EndAni", [&rt, &game] { return makeStage1EndAni(rt, game); });
    for (int n = 1; n <= kLevelCount; ++n)
        scenes.registerScene("level" + std::to_string(n), [&rt, &game, n] { return makeLevel(rt, game, n); });
}

}  // namespace game
