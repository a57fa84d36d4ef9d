/*
 * Turns point totals into grades and display text, and keeps the best score up to date. Both grade
 * limits are exclusive, so exactly 160000 is still a b and exactly 90000 a c.
 */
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
    const std::string s = std::to_string(n);
    // A comma before each group of three digits, counted from the right.
    const size_t start = s[0] == '-' ? 1 : 0;
    const size_t digits = s.size() - start;
    std::string out = s.substr(0, start);
    for (size_t i = 0; i < digits; ++i) {
        // For -1234567 the seven digits get commas at i = 1 and i = 4, giving -1,234,567; the i >
        // 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += s[start + i];
    }
    return out;
}

bool Score::raiseBest() {
    if (points_ <= best_) return false;
    best_ = points_;
    return true;
}

}  // namespace game
