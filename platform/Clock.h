// Timers and tweens on the runtime's clock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Display.h"

namespace eng {

struct Timer {
    double due = 0;
    double delay = 0;
    int iterations = 1;  // 0: repeats forever
    int count = 0;       // expiries so far
    std::function<void()> fn;
    bool finished = false;  // fired its last time or cancelled
};
using TimerHandle = std::shared_ptr<Timer>;

class Timers {
public:
    // Starts a timer of delay ms that runs fn `iterations` times (0: forever).
    TimerHandle performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1);
    // Cancelling a null, fired or cancelled handle does nothing.
    void cancel(const TimerHandle& h);
    void cancelAll();
    // Runs every timer due at nowMs, in order of due time.
    void update(double nowMs);
    size_t live() const;
    void setNow(double nowMs) { now_ = nowMs; }

private:
    std::vector<TimerHandle> timers_;
    double now_ = 0;
};

enum class Easing { linear, inQuad, outQuad, inOutQuad, inExpo, outExpo, inOutExpo };
double ease(Easing e, double t);  // t in 0..1

struct TweenParams {
    double time = 500;  // ms; the default duration
    double delay = 0;
    Easing transition = Easing::linear;
    std::optional<double> x, y, alpha, xScale, yScale, rotation, width, height;
    std::function<void()> onComplete;
};

struct Tween {
    ObjPtr target;
    TweenParams p;
    double start = 0;
    bool begun = false;
    bool finished = false;
    // start values, taken when the tween begins (after its delay)
    double x0 = 0, y0 = 0, a0 = 0, xs0 = 0, ys0 = 0, r0 = 0, w0 = 0, h0 = 0;
};
using TweenHandle = std::shared_ptr<Tween>;

class Tweens {
public:
    TweenHandle to(const ObjPtr& target, TweenParams p);
    void cancel(const TweenHandle& h);
    void cancelAll();
    void update(double nowMs);
    size_t live() const;
    void setNow(double nowMs) { now_ = nowMs; }

private:
    std::vector<TweenHandle> tweens_;
    double now_ = 0;
};

}  // namespace eng
