// Named scenes and the changes between them. The runtime owns the one scene
// manager; scenes ask it for changes by name, and the runtime carries them out
// at its safe points.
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
    // Ends what newScene started. It may run inside a callback (the end of a
    // transition); the scene's memory goes later, at the next safe point.
    virtual void clean() = 0;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// How a change shows: at once, or the old scene fading out and the new one
// in, or the old one flipping shut and the new one open.
enum class SceneEffect { none, fade, flip };
const char* effectName(SceneEffect e);  // for traces

struct SceneChange {
    std::string name;
    SceneEffect effect = SceneEffect::none;
    double time = 500;
};

class SceneManager {
public:
    // The view is made under host; transitions run on tweens; say reports a
    // scene that cannot be made.
    SceneManager(const HostRef& host, Tweens& tweens, std::function<void(const std::string&)> say);
    ~SceneManager();
    void registerScene(const std::string& name, SceneFactory f);
    // Asks for a change. It is carried out at the runtime's next safe point;
    // one asked for while another is under way follows it; a repeat of a
    // request that is waiting or under way is dropped.
    void gotoScene(const std::string& name, SceneEffect effect = SceneEffect::none, double time = -1);
    // Runs waiting changes (called by the runtime at its safe points).
    void process();
    // Frees the scenes cleaned since the last call (called at safe points only).
    void reclaim();
    // Leaves the current scene for nothing (program end).
    void shutdown();
    const std::string& currentName() const { return currentName_; }
    Scene* current() const { return current_.get(); }
    GroupPtr view() const { return view_; }
    bool changing() const { return inTransition_; }
    // How many changes have been carried out, and the latest one.
    size_t changeCount() const { return changes_; }
    const SceneChange& lastChange() const { return last_; }
    // Hears every change as it is carried out (one observer; empty: none).
    void setChangeObserver(std::function<void(const SceneChange&)> fn) { observer_ = std::move(fn); }

private:
    void begin(const SceneChange& c);
    void finishTransition();
    Tweens& tweens_;
    std::function<void(const std::string&)> say_;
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
    std::vector<std::unique_ptr<Scene>> retired_;  // cleaned, freed at the next safe point
    size_t changes_ = 0;
    SceneChange last_;
    std::function<void(const SceneChange&)> observer_;
    static constexpr double kHalfWidth = 240;
    double restX_ = 0, restAlpha_ = 1;
};

}  // namespace eng
