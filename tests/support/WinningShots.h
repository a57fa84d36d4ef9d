// The winning shots kept as fixtures (tests/fixtures/winning_shots.tsv), by level.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/LevelPlay.h"

namespace level_play {

struct WinningShots {
    std::map<int, std::vector<Shot>> byLevel;
    std::vector<std::string> faults;  // lines that do not read as a shot
};

inline WinningShots readWinningShots() {
    WinningShots w;
    std::ifstream in(std::string(MV_SOURCE_DIR) + "/tests/fixtures/winning_shots.tsv");
    if (!in) {
        w.faults.push_back("no fixture file");
        return w;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        int level = 0, number = 0;
        Shot s;
        if (!(f >> level >> number >> s.rx >> s.ry >> s.waitMs)) {
            w.faults.push_back(line);
            continue;
        }
        auto& shots = w.byLevel[level];
        if (number != static_cast<int>(shots.size()) + 1) w.faults.push_back("out of order: " + line);
        shots.push_back(s);
    }
    return w;
}

}  // namespace level_play
