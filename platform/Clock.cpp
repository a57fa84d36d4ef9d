#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double kEps = 1e-6;

// A stable sort of a frame's few expiries that needs no buffer (std::stable_sort
// takes one from the heap each time).
template <class T, class Less>
void insertionSort(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}
}  // namespace

BlockPool::~BlockPool() {
    for (void* b : free_) ::operator delete(b);
}

void* BlockPool::take(size_t bytes) {
    if (size_ == 0) size_ = bytes;
    if (bytes != size_ || free_.empty()) return ::operator new(bytes);
    void* b = free_.back();
    free_.pop_back();
    return b;
}

void BlockPool::give(void* p, size_t bytes) {
    if (bytes != size_) {
        ::operator delete(p);
        return;
    }
    free_.push_back(p);
}

TimerHandle Timers::performWithDelay(double delayMs, std::function<void()> fn, int iterations) {
    auto t = std::allocate_shared<Timer>(PoolAllocator<Timer>(pool_));
    t->delay = std::max(0.0, delayMs);
    t->due = now_ + t->delay;
    t->iterations = iterations;
    t->fn = std::move(fn);
    timers_.push_back(t);
    return t;
}

void Timers::cancel(const TimerHandle& h) {
    if (!h || h->finished) return;
    h->finished = true;
    if (h->running == 0) h->fn = nullptr;
}

void Timers::cancelAll() {
    for (auto& t : timers_) cancel(t);
    timers_.clear();
}

void Timers::update(double nowMs) {
    now_ = nowMs;
    due_.clear();
    for (auto& t : timers_)
        if (!t->finished && t->due <= nowMs + kEps) due_.push_back(t);
    insertionSort(due_, [](const TimerHandle& a, const TimerHandle& b) { return a->due < b->due; });
    // The list stays as it is while callbacks run; timers they start are new
    // entries of timers_ and wait for a later frame.
    auto due = std::move(due_);
    for (auto& t : due) {
        if (t->finished) continue;  // cancelled by an earlier callback of this frame
        ++t->count;
        const bool last = t->iterations > 0 && t->count >= t->iterations;
        if (last) t->finished = true;
        else t->due += std::max(t->delay, 1.0);
        if (!t->fn) continue;
        // The callable stays alive while it runs, even if it cancels its timer.
        ++t->running;
        t->fn();
        if (--t->running == 0 && t->finished) t->fn = nullptr;
    }
    due_ = std::move(due);
    due_.clear();
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const TimerHandle& t) { return t->finished; }),
                  timers_.end());
}

size_t Timers::live() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const TimerHandle& t) { return !t->finished; }));
}

double ease(Easing e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Easing::linear: return t;
        case Easing::inQuad: return t * t;
        case Easing::outQuad: return t * (2 - t);
        case Easing::inOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::inExpo: return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Easing::outExpo: return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case Easing::inOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? 0.5 * std::pow(2.0, 20 * t - 10) : 1 - 0.5 * std::pow(2.0, -20 * t + 10);
    }
    return t;
}

TweenHandle Tweens::to(const ObjPtr& target, TweenParams p) {
    auto tw = std::allocate_shared<Tween>(PoolAllocator<Tween>(pool_));
    tw->target = target;
    tw->p = std::move(p);
    tw->start = now_;
    if (!target) tw->finished = tw->done = true;
    tweens_.push_back(tw);
    return tw;
}

void Tweens::cancel(const TweenHandle& h) {
    if (!h || h->done) return;
    h->done = true;
    h->finished = true;
    h->p.onComplete = nullptr;
    h->target.reset();
}

void Tweens::cancelAll() {
    for (auto& t : tweens_) cancel(t);
    for (auto& t : ended_) cancel(t);
    tweens_.clear();
}

namespace {
void apply(Tween& t, double k) {
    DisplayObject& o = *t.target;
    auto lerp = [k](double a, double b) { return a + (b - a) * k; };
    if (t.p.x) o.x = lerp(t.x0, *t.p.x);
    if (t.p.y) o.y = lerp(t.y0, *t.p.y);
    if (t.p.alpha) o.alpha = lerp(t.a0, *t.p.alpha);
    if (t.p.xScale) o.xScale = lerp(t.xs0, *t.p.xScale);
    if (t.p.yScale) o.yScale = lerp(t.ys0, *t.p.yScale);
    if (t.p.rotation) o.rotation = lerp(t.r0, *t.p.rotation);
    if (t.p.width) o.width = lerp(t.w0, *t.p.width);
    if (t.p.height) o.height = lerp(t.h0, *t.p.height);
}
}  // namespace

void Tweens::update(double nowMs) {
    now_ = nowMs;
    ended_.clear();
    // No callback runs while the tweens move, so the list cannot change under us.
    for (auto& t : tweens_) {
        if (t->finished || t->start > nowMs + kEps) continue;
        const double begin = t->start + t->p.delay;
        if (nowMs + kEps < begin) continue;
        if (!t->begun) {
            t->begun = true;
            const DisplayObject& o = *t->target;
            t->x0 = o.x;
            t->y0 = o.y;
            t->a0 = o.alpha;
            t->xs0 = o.xScale;
            t->ys0 = o.yScale;
            t->r0 = o.rotation;
            t->w0 = o.width;
            t->h0 = o.height;
        }
        const double k = t->p.time > 0 ? (nowMs - begin) / t->p.time : 1.0;
        if (k >= 1 - kEps) {
            apply(*t, 1.0);
            t->finished = true;
            t->end = begin + t->p.time;
            t->target.reset();
            ended_.push_back(t);
        } else {
            apply(*t, ease(t->p.transition, std::max(0.0, k)));
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t->finished; }),
                  tweens_.end());
    // Tweens that ended within this frame complete in the order they ended.
    // Each completion is looked up when its turn comes: one that an earlier
    // completion cancelled (a scene cleaned by a transition's end, say) is
    // skipped.
    insertionSort(ended_, [](const TweenHandle& a, const TweenHandle& b) { return a->end < b->end; });
    for (size_t i = 0; i < ended_.size(); ++i) {
        TweenHandle t = ended_[i];
        if (t->done) continue;
        auto fn = std::move(t->p.onComplete);
        t->p.onComplete = nullptr;
        t->done = true;  // completed: a cancel from now on does nothing
        if (fn) fn();
    }
    ended_.clear();
}

size_t Tweens::live() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return !t->finished; }));
}

}  // namespace eng
