// The game made on a runtime: the table of scenes, then start-up. The program
// (game/main.cpp), the tests, the soak, the tools and the benchmarks all make
// the game through it.
#pragma once

#include "platform/Runtime.h"

namespace game {

// Registers every scene (game/SceneTable.h), then runs the start-up steps
// (app/Startup.h), once, on a fresh runtime.
void startGame(eng::Runtime& rt);

}  // namespace game
