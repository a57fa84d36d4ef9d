// The one-second loading scenes that stand before the menu, every level and
// both cutscenes.
#include "app/Game.h"
#include "app/SceneList.h"

namespace game {

namespace {

// Shows one picture and starts one timer, which sends the scene manager on to target_ with
// effect_. The group newScene returns stays empty, since the picture is kept outside it.
class LoadingScene : public eng::Scene {
public:
    LoadingScene(eng::Runtime& rt, std::string target, eng::SceneEffect effect)
        : rt_(rt), target_(std::move(target)), effect_(effect) {}

    eng::GroupPtr newScene() override {
        auto group = std::make_shared<eng::Group>();
        // On the stage, above every scene's group, until clean.
        loadingPicture_ = eng::newImage(nullptr, "loading.png", 480, 320, 240, 160);
        // The callback captures this, so it must not run once the scene is gone; clean cancels the
        // timer for that reason.
        changeTimer_ = rt_.timer(1000, [this] { rt_.scenes().gotoScene(target_, effect_); });
        return group;
    }

    void clean() override {
        cancelTimer(changeTimer_);
        changeTimer_.reset();
        // The picture was made without a parent group, so it is not among the children of the
        // scene's group and has to be removed by itself.
        removeObject(loadingPicture_);
        loadingPicture_.reset();
    }

private:
    eng::Runtime& rt_;
    std::string target_;
    eng::SceneEffect effect_;
    eng::ImagePtr loadingPicture_;
    eng::TimerHandle changeTimer_;
};

}  // namespace

std::unique_ptr<eng::Scene> makeLoadingScene(eng::Runtime& rt, const std::string& target, eng::SceneEffect effect) {
    return std::make_unique<LoadingScene>(rt, target, effect);
}

void registerAllScenes(eng::Runtime& rt) {
    eng::SceneManager& scenes = rt.scenes();
    auto loader = [&](const std::string& name, const std::string& target, eng::SceneEffect effect) {
        // The maker copies target and effect, because the loader's parameters end with this call
        // while the maker runs later; rt is held by reference and must outlive the registered
        // makers.
        scenes.registerScene(name, [&rt, target, effect] { return makeLoadingScene(rt, target, effect); });
    };
    loader("loadmainmenu", "mainmenu", eng::SceneEffect::none);
    loader("loadStartAni", "startAni", eng::SceneEffect::fade);
    // n = 3 registers "loadlevel3", which leads to "level3". The target is only a name here, so
    // loaders can be registered before their scenes.
    for (int n = 1; n <= 15; ++n) loader("loadlevel" + std::to_string(n), "level" + std::to_string(n), eng::SceneEffect::none);
    loader("loadstage1EndAni", "stage1EndAni", eng::SceneEffect::fade);

    scenes.registerScene("mainmenu", [&rt] { return makeMainMenu(rt); });
    scenes.registerScene("stage1Select", [&rt] { return makeStage1Select(rt); });
    // The first skin screen has no number in its name, so the loop for the others starts at 2.
    scenes.registerScene("skinSelect", [&rt] { return makeSkinSelect(rt, 1); });
    for (int k = 2; k <= 8; ++k)
        scenes.registerScene("skinSelect" + std::to_string(k), [&rt, k] { return makeSkinSelect(rt, k); });
    scenes.registerScene("startAni", [&rt] { return makeStartAni(rt); });
    scenes.registerScene("stage1EndAni", [&rt] { return makeStage1EndAni(rt); });
    for (int n = 1; n <= 15; ++n)
        scenes.registerScene("level" + std::to_string(n), [&rt, n] { return makeLevel(rt, n); });
}

}  // namespace game
