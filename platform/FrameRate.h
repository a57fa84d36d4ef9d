// The frame rate the game runs at, in a window and on the virtual clock of the
// tests: the runtime's frames, the physics step and the frames of a sprite
// whose sequence gives no time all follow it, and the tests and benchmarks
// count time in its frames.
#pragma once

namespace eng {

inline constexpr double kFramesPerSecond = 30;
inline constexpr double kFrameMs = 1000.0 / kFramesPerSecond;

}  // namespace eng
