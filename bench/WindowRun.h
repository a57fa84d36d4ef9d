// The real window for the side-by-side script: the game started as the
// program starts it, a level entered through the scene manager, and one
// stretch of its frames measured (CPU and wall per frame, peak resident
// memory, presents per loop turn, wake-ups, allocations and file calls).
#pragma once

namespace bench {

// Arguments: LEVEL FRAMES [rest|shot]. Prints one line of key=value figures.
int windowRun(int argc, char** argv);

}  // namespace bench
