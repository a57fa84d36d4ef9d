// The window's events as a player makes them, translated into the game's input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/WindowEvents.h"

namespace {

using testing_support::Headless;
using namespace testing_support::window_events;

// The left button is the finger, in content units (the window is twice the
// content's size); Enter (either) and Escape are keys, held keys count once;
// a minimise suspends and only its own restore resumes (a restore also
// follows an un-maximise), and both tell the runtime; closing the window ends
// with an exit event for the listeners.
TEST(Input, WindowEventsBecomeTouchesAndApplicationEvents) {
    Headless h;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();

    std::vector<std::string> heard;
    const char* phases[] = {"began", "moved", "ended", "cancelled"};
    h->listeners().onTouch([&](const eng::TouchEvent& e) {
        heard.push_back(std::string(phases[static_cast<int>(e.phase)]) + " " + std::to_string(int(e.x)) + "," +
                        std::to_string(int(e.y)));
    });
    const char* systems[] = {"suspend", "resume", "exit"};
    h->listeners().onSystem([&](const eng::SystemEvent& e) { heard.push_back(systems[static_cast<int>(e.type)]); });
    h->listeners().onKey(
        [&](const eng::KeyEvent& e) { heard.push_back(e.key == eng::Key::Enter ? "enter" : "escape"); });

    using W = eng::WindowInput;
    const struct Case {
        const char* what;
        SDL_Event ev;
        W result;
        std::vector<std::string> heard;
    } cases[] = {
        {"a move with no button down", mouse(SDL_MOUSEMOTION, 0, 100, 100), W::Queued, {}},
        {"the right button", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), W::Queued, {}},
        {"the left button down", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 300), W::Queued, {"began 100,150"}},
        {"a drag", mouse(SDL_MOUSEMOTION, 0, 220, 310), W::Queued, {"moved 110,155"}},
        {"the left button up", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 240, 320), W::Queued, {"ended 120,160"}},
        {"a second button up", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 240, 320), W::Queued, {}},
        {"Enter", keyDown(SDLK_RETURN), W::Queued, {"enter"}},
        {"the keypad's Enter", keyDown(SDLK_KP_ENTER), W::Queued, {"enter"}},
        {"Escape", keyDown(SDLK_ESCAPE), W::Queued, {"escape"}},
        {"Enter held down", keyDown(SDLK_RETURN, 1), W::Queued, {}},
        {"another key", keyDown(SDLK_SPACE), W::Queued, {}},
        {"a restore with no minimise", windowChange(SDL_WINDOWEVENT_RESTORED), W::Queued, {}},
        {"a minimise", windowChange(SDL_WINDOWEVENT_MINIMIZED), W::Suspended, {"suspend"}},
        {"a second minimise", windowChange(SDL_WINDOWEVENT_MINIMIZED), W::Queued, {}},
        {"its restore", windowChange(SDL_WINDOWEVENT_RESTORED), W::Resumed, {"resume"}},
        {"a new size", windowChange(SDL_WINDOWEVENT_SIZE_CHANGED), W::Resized, {}},
        {"the window closed", quitEvent(), W::Quit, {"exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        EXPECT_EQ(h->input().windowEvent(c.ev, window), c.result);
        EXPECT_TRUE(heard.empty()) << "delivered before the frame";
        h->frame();
        EXPECT_EQ(heard, c.heard);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
