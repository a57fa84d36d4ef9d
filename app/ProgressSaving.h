// Whether and how one run of the game saves progress into the score store:
// start-up makes the store ready, a win's save asks whether it may save and
// makes the store ready when start-up could not (levels/Saving.cpp), and every
// use of the store waits as storeWait says. One lives in the game's state
// (app/GameState.h).
#pragma once

#include "app/ScoreStore.h"
#include "platform/Runtime.h"

namespace game {

class ProgressSaving {
public:
    // At start-up, on a runtime with a documents folder: makes the score store
    // ready there. What is not ready is said once.
    void start(eng::Runtime& rt);

    // Whether this run on rt saves progress. It does not when there is no
    // documents folder or start-up could make no score store in it (a
    // read-only or full disk); that is said once, at start-up, and every save
    // is then left out without a word. A store that another program held is
    // no reason.
    bool savesProgress(const eng::Runtime& rt) const;

    // Whether the score store is ready for a save now. When start-up found it
    // held by another program, each save makes it ready first, until once it is.
    bool readyForSave(eng::Runtime& rt);

private:
    enum class State {
        none,   // this run saves nothing
        ready,  // made ready at start-up or at a save since
        again,  // held by another program at start-up: each save makes it ready first
    };
    State state_ = State::none;
};

enum class StoreUse { start, save, read };
// How long a use of the store waits while another program holds it, on rt's
// blocking wait (which blocks the game's one thread): at start-up 3 s, while
// the first screen is not up yet; at a win's save and the grid's read 0.5 s,
// a hitch at a level's end or on opening the grid that a player barely sees.
// A store held longer is said on the console, and the next save tries again.
StoreWait storeWait(eng::Runtime& rt, StoreUse use);

}  // namespace game
