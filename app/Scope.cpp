/*
 * Passes each request on to the runtime and records the handle or id that comes back, so that
 * endAll can end the lot. Timers and tweens are pruned at each new one, which keeps their lists
 * short in a long scene. Listeners can leave early through removeListener, while sounds, plays and
 * alerts stay recorded until endAll.
 */
#include "app/Scope.h"

#include <algorithm>

namespace game {

namespace {
// Drops the handles whose callbacks have run for the last time or never will.
void prune(std::vector<eng::TimerHandle>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const eng::TimerHandle& h) { return h->finished; }), v.end());
}
// A tween that reached its end may still wait for its completion in this frame.
void prune(std::vector<eng::TweenHandle>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const eng::TweenHandle& h) { return h->done; }), v.end());
}
}  // namespace

eng::TimerHandle Scope::timer(double ms, std::function<void()> fn, int iterations) {
    prune(timers_);
    auto h = rt_.timer(ms, std::move(fn), iterations);
    timers_.push_back(h);
    return h;
}

eng::TweenHandle Scope::tween(const eng::ObjPtr& o, eng::TweenParams p) {
    prune(tweens_);
    auto h = rt_.tween(o, std::move(p));
    tweens_.push_back(h);
    return h;
}

eng::ListenerId Scope::onTouch(std::function<void(const eng::TouchEvent&)> fn) {
    return kept(rt_.listeners().onTouch(std::move(fn)));
}

eng::ListenerId Scope::onTap(std::function<void(const eng::TapEvent&)> fn) {
    return kept(rt_.listeners().onTap(std::move(fn)));
}

eng::ListenerId Scope::onSystem(std::function<void(const eng::SystemEvent&)> fn) {
    return kept(rt_.listeners().onSystem(std::move(fn)));
}

eng::ListenerId Scope::onEnterFrame(std::function<void()> fn, eng::DisplayObject* owner) {
    return kept(rt_.listeners().onEnterFrame(std::move(fn), owner));
}

eng::ListenerId Scope::kept(eng::ListenerId id) {
    listeners_.push_back(id);
    return id;
}

void Scope::removeListener(eng::ListenerId id) {
    rt_.listeners().remove(id);
    // The id is dropped from the list too, so endAll does not remove it a second time.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), id), listeners_.end());
}

eng::SoundHandle Scope::loadSound(const std::string& file) {
    auto s = rt_.audio().loadSound(file);
    sounds_.push_back(s);
    return s;
}

eng::SoundHandle Scope::loadStream(const std::string& file) {
    auto s = rt_.audio().loadStream(file);
    sounds_.push_back(s);
    return s;
}

int Scope::play(const eng::SoundHandle& s, eng::PlayOptions opt) {
    const int id = rt_.audio().play(s, std::move(opt));
    // A negative id is handed back to the caller but not recorded, so endAll stops only plays that
    // have a valid id.
    if (id >= 0) plays_.push_back(id);
    return id;
}

void Scope::showAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
                      std::function<void(int)> onComplete) {
    // The handle stays listed after the alert is answered, so endAll may cancel one that is
    // already over.
    alerts_.push_back(rt_.services().showAlert(title, text, buttons, std::move(onComplete)));
}

void Scope::endAll() {
    // Each list is cleared after its loop, which is what makes a second call, such as the
    // destructor's after a scene's clean, find nothing to do.
    for (auto& t : timers_) eng::Timers::cancel(t);
    timers_.clear();
    for (auto& t : tweens_) eng::Tweens::cancel(t);
    tweens_.clear();
    for (auto id : listeners_) rt_.listeners().remove(id);
    listeners_.clear();
    // Plays are stopped before the sounds are disposed, so that no sound is disposed while a play
    // started here still uses it.
    for (int id : plays_) rt_.audio().stop(id);
    plays_.clear();
    for (auto& s : sounds_) rt_.audio().dispose(s);
    sounds_.clear();
    for (auto& a : alerts_) rt_.services().cancelAlert(a);
    alerts_.clear();
}

}  // namespace game
