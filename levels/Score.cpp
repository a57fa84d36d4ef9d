#include "levels/Score.h"

namespace game {

Grade gradeOf(long long total) {
    if (total > level::gradeAAbove) return Grade::a;
    if (total > level::gradeBAbove) return Grade::b;
    return Grade::c;
}

std::string gradeFor(long long total) {
    switch (gradeOf(total)) {
        case Grade::a: return "gradeA";
        case Grade::b: return "gradeB";
        case Grade::c: return "gradeC";
    }
    return "gradeC";
}

std::string groupThousands(long long n) {
    std::string s = std::to_string(n);
    // Put a comma before the last three digits of the leading run of digits,
    // for as long as that run has four or more.
    for (;;) {
        const size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
        size_t end = start;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
        if (end - start < 4) return s;
        s.insert(end - 3, ",");
    }
}

bool Score::raiseBest() {
    if (points_ <= best_) return false;
    best_ = points_;
    return true;
}

}  // namespace game
