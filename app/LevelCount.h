// How many levels the stage has, numbered 1 to kLevelCount: the level
// records, the level-select grid, the table of scenes, the tools and the tests
// all count with it.
#pragma once

namespace game {

inline constexpr int kLevelCount = 15;

}  // namespace game
