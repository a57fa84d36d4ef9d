// The player module: the empty global table `Singleton` and `Player`, which
// makes the third skin's waiting ghost. No scene and no start-up step loads
// it; it is kept for whoever builds on it.
#pragma once

#include "platform/Display.h"

namespace game::player {

// The module's empty global table.
struct Table {};
extern Table Singleton;

// The module's value, as loading it gives it: `Singleton`.
Table& load();

// Makes the picture "Character/ghost1-waiting3.png" (26 x 26) centred at
// (x, y) on the stage it is given and returns it.
eng::ImagePtr Player(eng::Group& stage, double x, double y);

}  // namespace game::player
