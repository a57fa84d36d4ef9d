// The winning shots kept as fixtures (tests/fixtures/winning_shots.tsv, the
// lines tools/find_shots prints), by level, with the runs over the bob cycle
// each sequence wins in; read by the level tests, the soak and the behaviour
// trace.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "play/LevelPlay.h"

namespace level_play {

struct WinningShots {
    std::map<int, std::vector<Shot>> byLevel;
    // One mark a run of the search (shot k of run i let go hoverFramesOf(i, k)
    // frames into its hover): W where the run wins, . where it does not.
    std::map<int, std::string> winsByLevel;
    std::vector<std::string> faults;  // lines that do not read as a shot or a wins line
};

// The fixture file of the source tree this was built from.
WinningShots readWinningShots();

}  // namespace level_play
