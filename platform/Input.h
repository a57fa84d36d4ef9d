// Input, owned by the runtime, which feeds it the window's events and
// delivers it at the start of each frame (tests inject touches into it): the
// SDL events translated into touches and application events, the queue they
// wait in, and touch routing (hit tests, the object that took each touch,
// taps).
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

// What a window event asks of the runtime beyond the input it queued.
enum class WindowInput { Queued, Resized, Quit };

class Input {
public:
    // Touches go to objects under stage, or else to the listeners.
    Input(Group& stage, Listeners& listeners) : stage_(stage), listeners_(listeners) {}

    // Input, queued and delivered at the start of the next frame.
    void injectTouch(TouchPhase phase, double x, double y, int id = 0);
    void injectSystem(SystemEventType type);
    // Translates one of the window's events (its size maps pixels to content).
    WindowInput windowEvent(const SDL_Event& ev, SDL_Window* window);
    // Delivers what was queued, calling afterEach after each event.
    void deliver(const std::function<void()>& afterEach);

private:
    void dispatchTouch(const TouchEvent& e);

    Group& stage_;
    Listeners& listeners_;
    struct Queued {
        bool isTouch;
        TouchEvent touch;
        SystemEvent system;
    };
    std::vector<Queued> queue_;
    // Per touch id: start point and the object that took it.
    struct TouchState {
        double xStart, yStart;
        std::weak_ptr<DisplayObject> focus;
        bool focused = false;
    };
    std::map<int, TouchState> touches_;
    bool mouseDown_ = false, minimized_ = false;  // the window's
};

}  // namespace eng
