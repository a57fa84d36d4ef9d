#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

void Input::injectTouch(TouchPhase phase, double x, double y, int id) {
    Queued in{InputKind::touch, {}, {}, {}};
    in.touch.phase = phase;
    in.touch.x = x;
    in.touch.y = y;
    in.touch.id = id;
    queue_.push_back(in);
}

void Input::injectSystem(SystemEventType type) { queue_.push_back({InputKind::system, {}, {type}, {}}); }

void Input::injectKey(Key key) { queue_.push_back({InputKind::key, {}, {}, {key}}); }

WindowInput Input::windowEvent(const SDL_Event& ev, SDL_Window* window) {
    auto toContent = [window](int px, int py, double& cx, double& cy) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        cx = px * kContentWidth / std::max(1, w);
        cy = py * kContentHeight / std::max(1, h);
    };
    double cx, cy;
    switch (ev.type) {
        case SDL_QUIT:
            // The exit event reaches the listeners before the loop ends.
            injectSystem(SystemEventType::ApplicationExit);
            return WindowInput::Quit;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                toContent(ev.button.x, ev.button.y, cx, cy);
                injectTouch(TouchPhase::Began, cx, cy);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                toContent(ev.motion.x, ev.motion.y, cx, cy);
                injectTouch(TouchPhase::Moved, cx, cy);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                toContent(ev.button.x, ev.button.y, cx, cy);
                injectTouch(TouchPhase::Ended, cx, cy);
            }
            break;
        case SDL_KEYDOWN:
            if (ev.key.repeat) break;
            if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) injectKey(Key::Enter);
            if (ev.key.keysym.sym == SDLK_ESCAPE) injectKey(Key::Escape);
            break;
        case SDL_WINDOWEVENT:
            // A new size can change the content scale and so the pictures chosen.
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowInput::Resized;
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                minimized_ = true;
                injectSystem(SystemEventType::ApplicationSuspend);
                return WindowInput::Suspended;
            }
            // Restored also follows an un-maximise: only a minimise is resumed.
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                minimized_ = false;
                injectSystem(SystemEventType::ApplicationResume);
                return WindowInput::Resumed;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: injectSystem(SystemEventType::ApplicationSuspend); break;
        case SDL_APP_DIDENTERFOREGROUND: injectSystem(SystemEventType::ApplicationResume); break;
        default: break;
    }
    return WindowInput::Queued;
}

void Input::deliver(const std::function<void()>& afterEach) {
    auto in = std::move(queue_);
    queue_.clear();
    for (auto& i : in) {
        switch (i.kind) {
            case InputKind::touch: dispatchTouch(i.touch); break;
            case InputKind::system: listeners_.system(i.system); break;
            case InputKind::key: listeners_.key(i.key); break;
        }
        afterEach();
    }
}

namespace {
// The topmost visible object under (x, y) that has a listener chosen by has().
// An object shown at no alpha (itself or through its groups) takes nothing.
ObjPtr hitTest(const ObjPtr& o, double x, double y, const std::function<bool(const DisplayObject&)>& has,
               double alpha = 1) {
    if (!o->isVisible || o->removed()) return nullptr;
    alpha *= o->alpha;
    if (alpha <= 0) return nullptr;
    if (o->kind == Kind::Group) {
        auto g = std::static_pointer_cast<Group>(o);
        const auto kids = g->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto hit = hitTest(*it, x, y, has, alpha)) return hit;
        // A group with a listener of its own (a button) is hit through its own box.
        if (has(*o) && o->contains(x, y)) return o;
        return nullptr;
    }
    if (has(*o) && o->contains(x, y)) return o;
    return nullptr;
}
}  // namespace

bool Input::underDialogs(const DisplayObject& o) const {
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (p == &dialogs_) return true;
    return false;
}

// Offers a beginning touch to the object under root that listens, topmost
// first; true when it took the touch, which is then its taker's alone.
bool Input::offerTouch(Group& root, const TouchEvent& e) {
    ObjPtr hit =
        hitTest(root.shared_from_this(), e.x, e.y, [](const DisplayObject& o) { return static_cast<bool>(o.touch); });
    if (!hit) return false;
    auto fn = hit->touch;  // a copy: the handler may remove its object
    if (!(fn && fn(e))) return false;
    TouchState& ts = touches_[e.id];
    ts.focus = hit;
    ts.focused = true;
    return true;
}

void Input::deliverTo(const ObjPtr& taker, const TouchEvent& e) {
    if (!taker || taker->removed() || !taker->touch) return;
    auto fn = taker->touch;
    fn(e);
}

// While a dialog shows, every touch is its own: one that began under it is
// dropped, and one that was under way when it came ends for its taker (an
// object or the listeners) as cancelled and goes nowhere after.
void Input::dispatchTouch(const TouchEvent& raw) {
    TouchEvent e = raw;
    const bool known = touches_.count(e.id) > 0;
    // A touch starts where it began, or where it was first heard of.
    if (e.phase == TouchPhase::Began || !known) touches_[e.id] = {e.x, e.y, {}, false, false};
    TouchState& ts = touches_[e.id];
    e.xStart = ts.xStart;
    e.yStart = ts.yStart;
    const bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
    TouchEvent cancelled = e;
    cancelled.phase = TouchPhase::Cancelled;

    bool taken = true;
    if (ts.dropped) {
        // Goes nowhere.
    } else if (e.phase == TouchPhase::Began || !known) {
        if (dialogsUp()) {
            ts.dropped = e.phase != TouchPhase::Began || !offerTouch(dialogs_, e);
        } else {
            taken = e.phase == TouchPhase::Began && offerTouch(stage_, e);
        }
    } else if (ts.focused) {
        // The rest of a taken touch belongs to its taker alone, even once it is gone.
        auto f = ts.focus.lock();
        if (dialogsUp() && f && !underDialogs(*f)) {
            deliverTo(f, cancelled);
            ts.dropped = true;
        } else {
            deliverTo(f, e);
        }
    } else if (dialogsUp()) {
        listeners_.touch(cancelled);
        ts.dropped = true;
    } else {
        taken = false;
    }
    if (!taken) listeners_.touch(e);
    // A short touch that ends near its start is also a tap.
    if (e.phase == TouchPhase::Ended && !taken && std::abs(e.x - e.xStart) < 10 && std::abs(e.y - e.yStart) < 10) {
        TapEvent t{e.x, e.y, 1};
        ObjPtr hit = hitTest(stage_.shared_from_this(), e.x, e.y,
                             [](const DisplayObject& o) { return static_cast<bool>(o.tap); });
        bool tapTaken = false;
        if (hit) {
            auto fn = hit->tap;
            tapTaken = fn && fn(t);
        }
        if (!tapTaken) listeners_.tap(t);
    }
    if (ends) touches_.erase(e.id);
}

}  // namespace eng
