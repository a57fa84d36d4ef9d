/*
 * Sorts the fixture's lines into shots and win marks by level. A line that does not parse or
 * breaks a rule adds an entry to faults, and reading goes on, so one pass gathers them all.
 * Nothing is thrown here, so callers learn of trouble from faults.
 */
#include "play/WinningShots.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace level_play {

namespace {

bool isMarks(const std::string& m) { return !m.empty() && m.find_first_not_of("W.") == std::string::npos; }

// "LEVEL wins MARKS WON/RUNS", the rate counted from the marks.
void readWins(WinningShots& w, int level, std::istringstream& f, const std::string& line) {
    std::string m, rate, rest;
    if (!(f >> m >> rate) || (f >> rest) || !isMarks(m)) {
        w.faults.push_back(line);
    } else if (rate != std::to_string(std::count(m.begin(), m.end(), 'W')) + "/" + std::to_string(m.size())) {
        // Compared as text: W..W needs exactly 2/4, and 02/4 is a fault.
        w.faults.push_back("a rate that is not the marks': " + line);
    } else if (!w.winsByLevel.emplace(level, m).second) {
        w.faults.push_back("a second wins line: " + line);
    }
}

// "LEVEL SHOT RX RY WAIT"
void readShot(WinningShots& w, int level, const std::string& word, std::istringstream& f, const std::string& line) {
    std::istringstream n(word);
    int number = 0;
    Shot s;
    if (!(n >> number) || !(f >> s.rx >> s.ry >> s.waitMs)) {
        w.faults.push_back(line);
        return;
    }
    // Looked up only once the line has parsed, as operator[] adds an empty list for a new level.
    auto& shots = w.byLevel[level];
    // Numbers start at 1 in each level. If 3 follows 1, it is reported but still stored second, so
    // the next line must again be 3.
    if (number != static_cast<int>(shots.size()) + 1) w.faults.push_back("out of order: " + line);
    shots.push_back(s);
}

}  // namespace

WinningShots readWinningShots() {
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
            readWins(w, level, f, line);
        } else {
            readShot(w, level, word, f, line);
        }
    }
    return w;
}

}  // namespace level_play
