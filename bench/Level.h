// A headless runtime with the game started and a level entered through the
// scene manager, as the benchmarks use it.
#pragma once

#include <memory>

#include "platform/Runtime.h"

namespace bench {

// Options of a quiet headless runtime whose frames are w x h pixels.
eng::RuntimeOptions headlessOptions(int w = 480, int h = 320);

// The game, started on its own runtime and past its loading scene.
std::unique_ptr<eng::Runtime> startedGame(const eng::RuntimeOptions& opt);

// Enters level n on a started game; the scene is built in this call's frame.
void enterLevel(eng::Runtime& rt, int n);

// A started game in level n, its stacks left to settle for settleMs.
std::unique_ptr<eng::Runtime> settledLevel(int n, int w = 480, int h = 320, double settleMs = 3000);


}  // namespace bench
