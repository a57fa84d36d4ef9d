// Named scenes and the changes between them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Display.h"

namespace eng {

class Scene {
public:
    virtual ~Scene() = default;
    // The scene's `new`: builds the screen and returns its group.
    virtual GroupPtr newScene() = 0;
    // Ends what newScene started.
    virtual void clean() = 0;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

struct SceneChange {
    std::string name;
    std::string effect;  // "", "fade", "flip"
    double time = 500;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    void registerScene(const std::string& name, SceneFactory f);
    // Asks for a change. It is carried out at the runtime's next safe point;
    // one asked for while another is under way follows it; a repeat of a
    // request that is waiting or under way is dropped.
    void gotoScene(const std::string& name, const std::string& effect = "", double time = -1);
    // Runs waiting changes (called by the runtime between event phases).
    void process();
    // Leaves the current scene for nothing (program end).
    void shutdown();
    const std::string& currentName() const { return currentName_; }
    Scene* current() const { return current_.get(); }
    GroupPtr view() const { return view_; }
    bool changing() const { return inTransition_; }
    // Every change carried out: name and effect, for tests.
    const std::vector<SceneChange>& history() const { return history_; }

private:
    void begin(const SceneChange& c);
    void finishTransition();
    std::map<std::string, SceneFactory> factories_;
    std::vector<SceneChange> queue_;
    GroupPtr view_;
    std::unique_ptr<Scene> current_, leaving_;
    GroupPtr currentGroup_, leavingGroup_;
    std::string currentName_;
    SceneChange active_;
    bool inTransition_ = false;
    bool processing_ = false;
    std::vector<TweenHandle> transitionTweens_;
    std::vector<SceneChange> history_;
    static constexpr double kHalfWidth = 240;
    double restX_ = 0, restAlpha_ = 1;
};

}  // namespace eng
