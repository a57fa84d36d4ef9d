// Timers and tweens on the runtime's clock. The runtime owns one Timers and
// one Tweens and runs them once a frame; scenes start them through their Scope.
//
// A handle cancels its timer or tween. Cancelling is checked at the moment a
// callback would run, so a timer or completion cancelled by an earlier
// callback of the same frame never runs (see Runtime.h for the whole rule).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Display.h"

namespace eng {

// How many timers, tweens or free blocks the lists hold room for from the
// start, more than a screen runs at once, so that play never grows them.
constexpr size_t kListRoom = 64;

// Freed blocks of one size, kept for the next of their kind: the timers and
// tweens a scene starts every few frames come from them, not from the heap.
class BlockPool {
public:
    BlockPool() { free_.reserve(kListRoom); }
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();
    void* take(size_t bytes);
    void give(void* p, size_t bytes);

private:
    size_t size_ = 0;  // the size of the blocks kept, set by the first taken
    std::vector<void*> free_;
};

// An allocator over a shared BlockPool, for std::allocate_shared.
template <class T>
struct PoolAllocator {
    using value_type = T;
    std::shared_ptr<BlockPool> pool;
    explicit PoolAllocator(std::shared_ptr<BlockPool> p) : pool(std::move(p)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& o) : pool(o.pool) {}
    T* allocate(size_t n) { return static_cast<T*>(pool->take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { pool->give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>& o) const {
        return pool == o.pool;
    }
};

struct Timer {
    double due = 0;
    double delay = 0;
    int iterations = 1;  // 0: repeats forever
    int count = 0;       // expiries so far
    std::function<void()> fn;
    bool finished = false;  // fired its last time or cancelled
    int running = 0;        // calls of fn under way (a callback may run frames): let go when the last returns
};
using TimerHandle = std::shared_ptr<Timer>;

class Timers {
public:
    Timers() {
        timers_.reserve(kListRoom);
        due_.reserve(kListRoom);
    }
    // Starts a timer of delay ms that runs fn `iterations` times (0: forever).
    TimerHandle performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1);
    // Cancelling a null, fired or cancelled handle does nothing. A handle
    // cancels alone: no Timers needs to be at hand.
    static void cancel(const TimerHandle& h);
    void cancelAll();
    // Runs every timer due at nowMs, in order of due time; timers started by
    // a callback wait for a later frame.
    void update(double nowMs);
    size_t live() const;
    void setNow(double nowMs) { now_ = nowMs; }

private:
    std::vector<TimerHandle> timers_;
    std::vector<TimerHandle> due_;  // this frame's expiries (kept for its capacity)
    std::shared_ptr<BlockPool> pool_ = std::make_shared<BlockPool>();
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
    double end = 0;  // when it reached its end values
    bool begun = false;
    bool finished = false;  // at its end values, or cancelled: no longer live
    bool done = false;      // completed or cancelled: its completion has run or never will
    // start values, taken when the tween begins (after its delay)
    double x0 = 0, y0 = 0, a0 = 0, xs0 = 0, ys0 = 0, r0 = 0, w0 = 0, h0 = 0;
};
using TweenHandle = std::shared_ptr<Tween>;

class Tweens {
public:
    Tweens() {
        tweens_.reserve(kListRoom);
        ended_.reserve(kListRoom);
    }
    TweenHandle to(const ObjPtr& target, TweenParams p);
    // Stops the tween where it is; its completion never runs, also when it
    // reached its end in this frame and waits for its turn to complete. A
    // handle cancels alone: no Tweens needs to be at hand.
    static void cancel(const TweenHandle& h);
    void cancelAll();
    // Moves every tween to nowMs; those that reach their end complete after
    // all have moved, in the order they ended.
    void update(double nowMs);
    size_t live() const;
    void setNow(double nowMs) { now_ = nowMs; }

private:
    std::vector<TweenHandle> tweens_;
    std::vector<TweenHandle> ended_;  // this frame's completions (kept for its capacity)
    std::shared_ptr<BlockPool> pool_ = std::make_shared<BlockPool>();
    double now_ = 0;
};

}  // namespace eng
