// SDL events as the window hands them over (a button, a move, a key, a
// minimise, the close), made for the tests that feed the runtime's window input.
#pragma once

#include <SDL.h>

namespace testing_support::window_events {

inline SDL_Event mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
        ev.motion.x = x;
        ev.motion.y = y;
    } else {
        ev.button.button = button;
        ev.button.x = x;
        ev.button.y = y;
    }
    return ev;
}

inline SDL_Event windowChange(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    return ev;
}

inline SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    ev.key.repeat = repeat;
    return ev;
}

inline SDL_Event quitEvent() {
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    return ev;
}

}  // namespace testing_support::window_events
