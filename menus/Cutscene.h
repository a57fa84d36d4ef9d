// What both cutscenes share: pictures on the stage above the scene manager's
// view, their sound, the pulsing skip hint, and leaving once, by the leave
// timer or by the first touch anywhere.
#pragma once

#include <vector>

#include "app/Game.h"
#include "app/Scope.h"
#include "menus/ScreenKit.h"

namespace game::menus {

class Cutscene : public eng::Scene {
public:
    Cutscene(eng::Runtime& rt, GameState& game) : scope_(rt, game), change_(rt.scenes()) {}

    void clean() override {
        // Ends the touch listener, the sound, the leave timer and every step,
        // fade and pulse still under way.
        scope_.endAll();
        for (auto& p : pictures_) removeObject(p);
        pictures_.clear();
    }

protected:
    // Asks for the cutscene's one change; byTimer tells the two ways out apart.
    virtual void leave(bool byTimer) = 0;

    eng::ImagePtr picture(const std::string& file, double w, double h, double cx, double cy, double alpha) {
        auto p = eng::newImage(*scope_.runtime().stage(), file, w, h, cx, cy);
        p->alpha = alpha;
        pictures_.push_back(p);
        return p;
    }

    void playSound(const std::string& file) { scope_.play(scope_.loadStream(file)); }

    void listenForSkip() {
        // Any phase counts: the first event of any touch leaves.
        touchListener_ = scope_.onTouch([this](const eng::TouchEvent&) { leaveOnce(false); });
    }

    void startLeaveTimer(double ms) {
        leaveTimer_ = scope_.timer(ms, [this] { leaveOnce(true); });
    }

    // From alpha 0 to 0.01 in 1000 ms, then to 1 in 1000 ms, and back and
    // forth without end.
    void pulse(const eng::ImagePtr& hint, double toAlpha = kPulseLow) {
        const double next = toAlpha == kPulseLow ? 1.0 : kPulseLow;
        playTrans = scope_.tween(
            hint, {.time = kPulseLegMs, .alpha = toAlpha, .onComplete = [this, hint, next] { pulse(hint, next); }});
    }

    Scope scope_;
    OneChange change_;
    eng::TweenHandle playTrans;

private:
    void leaveOnce(bool byTimer) {
        if (change_.leaving()) return;
        scope_.removeListener(touchListener_);
        cancelTimer(leaveTimer_);
        leave(byTimer);
    }

    static constexpr double kPulseLow = 0.01, kPulseLegMs = 1000;
    eng::ListenerId touchListener_ = 0;
    eng::TimerHandle leaveTimer_;
    std::vector<eng::ImagePtr> pictures_;
};

}  // namespace game::menus
