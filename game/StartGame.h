// The game made on a runtime: the table of scenes, then start-up, and the
// state of the game the scenes reach. The program (game/main.cpp), the tests,
// the soak, the tools and the benchmarks all make the game through it and own
// what they made.
#pragma once

#include "app/GameState.h"
#include "platform/Runtime.h"

namespace game {

class StartedGame {
public:
    // Registers every scene (game/SceneTable.h), then runs the start-up steps
    // (app/Startup.h), once, on a fresh runtime.
    explicit StartedGame(eng::Runtime& rt);
    // Ends the runtime's scenes, which reach this game's state: a game never
    // outlives its runtime.
    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    GameState& state() { return state_; }

private:
    eng::Runtime& rt_;
    GameState state_;
};

}  // namespace game
