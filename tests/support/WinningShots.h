// The winning shots kept as fixtures (tests/fixtures/winning_shots.tsv), by
// level, with the runs over the bob cycle each sequence wins in; read by the
// level tests.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/LevelPlay.h"

namespace level_play {

struct WinningShots {
    std::map<int, std::vector<Shot>> byLevel;
    // One mark a run of the search (shot k of run i let go hoverFramesOf(i, k)
    // frames into its hover): W where the run wins, . where it does not.
    std::map<int, std::string> winsByLevel;
    std::vector<std::string> faults;  // lines that do not read as a shot or a wins line
};

namespace detail {

inline bool isMarks(const std::string& m) {
    return !m.empty() && m.find_first_not_of("W.") == std::string::npos;
}

// "LEVEL wins MARKS WON/RUNS", the rate counted from the marks.
inline void readWins(WinningShots& w, int level, std::istringstream& f, const std::string& line) {
    std::string m, rate, rest;
    if (!(f >> m >> rate) || (f >> rest) || !isMarks(m)) {
        w.faults.push_back(line);
    } else if (rate != std::to_string(std::count(m.begin(), m.end(), 'W')) + "/" + std::to_string(m.size())) {
        w.faults.push_back("a rate that is not the marks': " + line);
    } else if (!w.winsByLevel.emplace(level, m).second) {
        w.faults.push_back("a second wins line: " + line);
    }
}

// "LEVEL SHOT RX RY WAIT"
inline void readShot(WinningShots& w, int level, const std::string& word, std::istringstream& f,
                     const std::string& line) {
    std::istringstream n(word);
    int number = 0;
    Shot s;
    if (!(n >> number) || !(f >> s.rx >> s.ry >> s.waitMs)) {
        w.faults.push_back(line);
        return;
    }
    auto& shots = w.byLevel[level];
    if (number != static_cast<int>(shots.size()) + 1) w.faults.push_back("out of order: " + line);
    shots.push_back(s);
}

}  // namespace detail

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
        int level = 0;
        std::string word;
        if (!(f >> level >> word)) {
            w.faults.push_back(line);
        } else if (word == "wins") {
            detail::readWins(w, level, f, line);
        } else {
            detail::readShot(w, level, word, f, line);
        }
    }
    return w;
}

}  // namespace level_play
