// Input, owned by the runtime, which feeds it the window's events and
// delivers it at the start of each frame (tests inject touches and keys into
// it): the SDL events translated into touches, keys and application events,
// the queue they wait in, and touch routing (hit tests, the object that took
// each touch, taps, the dialog layer that takes every touch while it shows).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Display.h"
#include "platform/Listeners.h"

union SDL_Event;
struct SDL_Window;

namespace eng {

// What a window event asks of the runtime beyond the input it queued:
// Suspended and Resumed are the window's minimise and its restore.
enum class WindowInput { Queued, Resized, Suspended, Resumed, Quit };

class Input {
public:
    // Touches go to objects under stage, or else to the listeners; while
    // dialogs holds anything, they go to the objects under it alone.
    Input(Group& stage, Group& dialogs, Listeners& listeners)
        : stage_(stage), dialogs_(dialogs), listeners_(listeners) {}

    // Input, queued and delivered at the start of the next frame.
    void injectTouch(TouchPhase phase, double x, double y, int id = 0);
    void injectSystem(SystemEventType type);
    void injectKey(Key key);
    // Translates one of the window's events (its size maps pixels to content).
    WindowInput windowEvent(const SDL_Event& ev, SDL_Window* window);
    // Delivers what was queued, calling afterEach after each event.
    void deliver(const std::function<void()>& afterEach);

private:
    void dispatchTouch(const TouchEvent& e);
    bool offerTouch(Group& root, const TouchEvent& e);
    bool dialogsUp() const { return !dialogs_.children().empty(); }
    bool underDialogs(const DisplayObject& o) const;
    void deliverTo(const ObjPtr& taker, const TouchEvent& e);

    Group& stage_;
    Group& dialogs_;
    Listeners& listeners_;
    enum class InputKind { touch, system, key };
    struct Queued {
        InputKind kind;
        TouchEvent touch;
        SystemEvent system;
        KeyEvent key;
    };
    std::vector<Queued> queue_;
    // Per touch id: start point, the object that took it, and whether a
    // dialog came over it (the rest of it then goes nowhere).
    struct TouchState {
        double xStart, yStart;
        std::weak_ptr<DisplayObject> focus;
        bool focused = false;
        bool dropped = false;
    };
    std::map<int, TouchState> touches_;
    bool mouseDown_ = false, minimized_ = false;  // the window's
};

}  // namespace eng
