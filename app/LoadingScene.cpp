// The one-second loading scenes that stand before the menu, every level and
// both cutscenes.
#include "app/Game.h"
#include "app/SceneList.h"

namespace game {

namespace {

class LoadingScene : public eng::Scene {
public:
    LoadingScene(std::string target, std::string effect) : target_(std::move(target)), effect_(std::move(effect)) {}

    eng::GroupPtr newScene() override {
        auto group = std::make_shared<eng::Group>();
        // On the stage, above every scene's group, until clean.
        loadingPicture_ = eng::newImage(nullptr, "loading.png", 480, 320, 240, 160);
        changeTimer_ = eng::Runtime::current().timer(1000, [this] {
            eng::Runtime::current().scenes().gotoScene(target_, effect_);
        });
        return group;
    }

    void clean() override {
        cancelTimer(changeTimer_);
        changeTimer_.reset();
        removeObject(loadingPicture_);
        loadingPicture_.reset();
    }

private:
    std::string target_, effect_;
    eng::ImagePtr loadingPicture_;
    eng::TimerHandle changeTimer_;
};

}  // namespace

std::unique_ptr<eng::Scene> makeLoadingScene(const std::string& target, const std::string& effect) {
    return std::make_unique<LoadingScene>(target, effect);
}

void registerAllScenes(eng::SceneManager& scenes) {
    auto loader = [&scenes](const std::string& name, const std::string& target, const std::string& effect) {
        scenes.registerScene(name, [target, effect] { return makeLoadingScene(target, effect); });
    };
    loader("loadmainmenu", "mainmenu", "");
    loader("loadStartAni", "startAni", "fade");
    for (int n = 1; n <= 15; ++n) loader("loadlevel" + std::to_string(n), "level" + std::to_string(n), "");
    loader("loadstage1EndAni", "stage1EndAni", "fade");

    scenes.registerScene("mainmenu", [] { return makeMainMenu(); });
    scenes.registerScene("stage1Select", [] { return makeStage1Select(); });
    scenes.registerScene("skinSelect", [] { return makeSkinSelect(1); });
    for (int k = 2; k <= 8; ++k)
        scenes.registerScene("skinSelect" + std::to_string(k), [k] { return makeSkinSelect(k); });
    scenes.registerScene("startAni", [] { return makeStartAni(); });
    scenes.registerScene("stage1EndAni", [] { return makeStage1EndAni(); });
    for (int n = 1; n <= 15; ++n)
        scenes.registerScene("level" + std::to_string(n), [n] { return makeLevel(n); });
}

}  // namespace game
