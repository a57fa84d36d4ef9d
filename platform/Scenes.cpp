#include "platform/Scenes.h"

#include <algorithm>

namespace eng {

const char* effectName(SceneEffect e) {
    switch (e) {
        case SceneEffect::fade: return "fade";
        case SceneEffect::flip: return "flip";
        case SceneEffect::none: break;
    }
    return "";
}

SceneManager::SceneManager(const HostRef& host, Tweens& tweens, std::function<void(const std::string&)> say)
    : tweens_(tweens), say_(std::move(say)), view_(newLooseGroup(host)) {
    view_->name = "sceneView";
}
SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, SceneFactory f) { factories_[name] = std::move(f); }

void SceneManager::gotoScene(const std::string& name, SceneEffect effect, double time) {
    // A repeat of the latest request (waiting, or under way when none waits) is dropped.
    const SceneChange* latest = !queue_.empty() ? &queue_.back() : inTransition_ ? &active_ : nullptr;
    if (latest && latest->name == name) return;
    queue_.push_back({name, effect, time < 0 ? 500 : time});
}

void SceneManager::process() {
    if (processing_) return;
    processing_ = true;
    while (!inTransition_ && !queue_.empty()) {
        SceneChange c = queue_.front();
        queue_.erase(queue_.begin());
        begin(c);
    }
    processing_ = false;
}

void SceneManager::begin(const SceneChange& c) {
    auto it = factories_.find(c.name);
    if (it == factories_.end()) {
        say_("No scene named " + c.name);
        return;
    }
    auto made = it->second();
    if (!made) {
        say_("Scene " + c.name + " could not be made");
        return;
    }
    ++changes_;
    last_ = c;
    if (observer_) observer_(c);
    leaving_ = std::move(current_);
    leavingGroup_ = currentGroup_;
    current_ = std::move(made);
    currentName_ = c.name;
    currentGroup_ = current_->newScene();
    if (!currentGroup_) currentGroup_ = newLooseGroup(view_->host());
    view_->insert(currentGroup_);
    active_ = c;
    // The transition brings the new group to the place and alpha its scene gave it.
    restX_ = currentGroup_->x;
    restAlpha_ = currentGroup_->alpha;

    const double half = std::max(1.0, c.time / 2);
    if (c.effect == SceneEffect::fade && c.time > 0) {
        inTransition_ = true;
        currentGroup_->alpha = 0;
        auto fadeIn = [this, half] {
            if (!currentGroup_) return finishTransition();
            transitionTweens_.push_back(tweens_.to(
                currentGroup_, {.time = half, .alpha = restAlpha_, .onComplete = [this] { finishTransition(); }}));
        };
        if (leavingGroup_)
            transitionTweens_.push_back(tweens_.to(leavingGroup_, {.time = half, .alpha = 0.0, .onComplete = fadeIn}));
        else fadeIn();
    } else if (c.effect == SceneEffect::flip && c.time > 0) {
        // Each group turns about the middle of the screen.
        inTransition_ = true;
        currentGroup_->xScale = 0;
        currentGroup_->x = kHalfWidth;
        auto flipIn = [this, half] {
            if (!currentGroup_) return finishTransition();
            transitionTweens_.push_back(
                tweens_.to(currentGroup_,
                           {.time = half, .x = restX_, .xScale = 1.0, .onComplete = [this] { finishTransition(); }}));
        };
        if (leavingGroup_)
            transitionTweens_.push_back(
                tweens_.to(leavingGroup_, {.time = half, .x = kHalfWidth, .xScale = 0.0, .onComplete = flipIn}));
        else flipIn();
    } else {
        finishTransition();
    }
}

void SceneManager::finishTransition() {
    inTransition_ = false;
    transitionTweens_.clear();
    // Only what the transition moved is set back, to what the scene gave it.
    if (currentGroup_ && active_.time > 0) {
        if (active_.effect == SceneEffect::fade) currentGroup_->alpha = restAlpha_;
        if (active_.effect == SceneEffect::flip) {
            currentGroup_->xScale = 1;
            currentGroup_->x = restX_;
        }
    }
    // This may run inside a tween's completion: the old scene is cleaned now
    // and freed at the next safe point, so whatever called us can finish.
    if (leaving_) {
        retired_.push_back(std::move(leaving_));
        retired_.back()->clean();
    }
    if (leavingGroup_) {
        leavingGroup_->removeSelf();
        leavingGroup_.reset();
    }
    // Changes asked for meanwhile run at the next safe point.
}

void SceneManager::reclaim() { retired_.clear(); }

void SceneManager::shutdown() {
    for (auto& t : transitionTweens_) tweens_.cancel(t);
    transitionTweens_.clear();
    queue_.clear();
    inTransition_ = false;
    if (leaving_) leaving_->clean();
    leaving_.reset();
    if (leavingGroup_) leavingGroup_->removeSelf();
    leavingGroup_.reset();
    if (current_) current_->clean();
    current_.reset();
    retired_.clear();
    if (currentGroup_) currentGroup_->removeSelf();
    currentGroup_.reset();
    currentName_.clear();
}

}  // namespace eng
