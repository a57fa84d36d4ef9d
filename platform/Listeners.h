// The registry of touch, tap, key, application-event and per-frame
// listeners, each with an id that removes it, owned by the runtime: input
// tells the event listeners, the frame the per-frame ones, and scenes add
// theirs through their Scope (the runtime's alert dialog hears the keys).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Display.h"

namespace eng {

enum class SystemEventType { ApplicationSuspend, ApplicationResume, ApplicationExit };

struct SystemEvent {
    SystemEventType type = SystemEventType::ApplicationSuspend;
};

// The keys the game answers: a dialog's first and last button.
enum class Key { Enter, Escape };

struct KeyEvent {
    Key key = Key::Enter;
};

using ListenerId = long;

class Listeners {
public:
    ListenerId onTouch(std::function<void(const TouchEvent&)> fn);
    ListenerId onTap(std::function<void(const TapEvent&)> fn);
    ListenerId onSystem(std::function<void(const SystemEvent&)> fn);
    ListenerId onKey(std::function<void(const KeyEvent&)> fn);
    // A per-frame listener; owner (optional) ties it to a display object.
    ListenerId onEnterFrame(std::function<void()> fn, const DisplayObject* owner = nullptr);
    // The listener hears no more, from this moment on.
    void remove(ListenerId id);
    void removeFrameListenersOf(const DisplayObject* owner);
    size_t live() const;
    void clear() { all_.clear(); }

    // Tell each live listener of the kind, in the order they were added; one
    // added meanwhile waits for the next event, one removed meanwhile hears
    // no more. Each listener stays where it is while it runs.
    void touch(const TouchEvent& e);
    void tap(const TapEvent& e);
    void system(const SystemEvent& e);
    void key(const KeyEvent& e);
    // Runs the per-frame listeners, then drops the removed ones.
    void runFrame();

private:
    enum class Kind { touch, tap, system, key, frame };
    struct Listener {
        ListenerId id = 0;
        Kind kind = Kind::touch;
        std::function<void(const TouchEvent&)> touch;
        std::function<void(const TapEvent&)> tap;
        std::function<void(const SystemEvent&)> system;
        std::function<void(const KeyEvent&)> key;
        std::function<void()> frame;
        const DisplayObject* owner = nullptr;
        bool dead = false;
    };
    ListenerId add(Listener l);
    template <class Fn>
    void each(Kind kind, Fn&& fn) {
        const size_t n = all_.size();
        for (size_t i = 0; i < n && i < all_.size(); ++i) {
            const Listener& l = *all_[i];
            if (!l.dead && l.kind == kind) fn(l);
        }
    }
    std::vector<std::unique_ptr<Listener>> all_;  // dead ones are dropped after the frame's listeners ran
    ListenerId next_ = 1;
};

}  // namespace eng
