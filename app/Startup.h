// Start-up: adverts, status bar, globals, the score store and the first scene;
// and, for the run, whether and how progress is saved into the store.
#pragma once

#include "app/ScoreStore.h"
#include "platform/Runtime.h"

namespace game {

// Runs the start-up steps once on a fresh runtime whose scenes are registered
// (startGame in game/StartGame.h does both), ending with the change to the
// first scene.
void startUp(eng::Runtime& rt);

// The root group made before the first scene; it holds the scene manager's view.
eng::GroupPtr rootGroup();

// Whether this run on rt saves progress. It does not when there is no
// documents folder or start-up could make no score store in it (a read-only
// or full disk); that is said once, at start-up, and every save is then left
// out without a word. A store that another program held is no reason.
bool savesProgress(const eng::Runtime& rt);

// Whether the score store is ready for a save now. When start-up found it
// held by another program, each save makes it ready first, until once it is.
bool storeReadyForSave(eng::Runtime& rt);

enum class StoreUse { start, save, read };
// How long a use of the store waits while another program holds it, on rt's
// blocking wait (which blocks the game's one thread): at start-up 3 s, while
// the first screen is not up yet; at a win's save and the grid's read 0.5 s,
// a hitch at a level's end or on opening the grid that a player barely sees.
// A store held longer is said on the console, and the next save tries again.
StoreWait storeWait(eng::Runtime& rt, StoreUse use);

}  // namespace game
