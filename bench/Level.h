// A headless runtime with the game started and a level entered through the
// scene manager, as the benchmarks use it.
#pragma once

#include <memory>

#include "game/StartGame.h"
#include "platform/Runtime.h"

namespace bench {

// Options of a quiet headless runtime whose frames are w x h pixels.
eng::RuntimeOptions headlessOptions(int w = 480, int h = 320);

// A runtime and the game started on it, which ends first; used as the runtime.
struct GameRun {
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<game::StartedGame> game;
    eng::Runtime& operator*() const { return *runtime; }
    eng::Runtime* operator->() const { return runtime.get(); }
};

// The game, started on its own runtime and past its loading scene.
GameRun startedGame(const eng::RuntimeOptions& opt);

// Enters level n on a started game; the scene is built in this call's frame.
void enterLevel(eng::Runtime& rt, int n);

// A started game in level n, its stacks left to settle for settleMs.
GameRun settledLevel(int n, int w = 480, int h = 320, double settleMs = 3000);

}  // namespace bench
