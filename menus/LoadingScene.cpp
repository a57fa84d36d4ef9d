// The one-second loading scenes that stand before the menu, every level and
// both cutscenes.
#include "app/Game.h"
#include "menus/MenuScenes.h"

namespace game {

namespace {

class LoadingScene : public eng::Scene {
public:
    LoadingScene(eng::Runtime& rt, std::string target, eng::SceneEffect effect)
        : rt_(rt), target_(std::move(target)), effect_(effect) {}

    eng::GroupPtr newScene() override {
        auto group = eng::newLooseGroup(rt_.displayHost());
        // On the stage, above every scene's group, until clean.
        loadingPicture_ = newScreenPicture(*rt_.stage(), "loading.png");
        changeTimer_ = rt_.timer(1000, [this] { rt_.scenes().gotoScene(target_, effect_); });
        return group;
    }

    void clean() override {
        cancelTimer(changeTimer_);
        changeTimer_.reset();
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

}  // namespace game
