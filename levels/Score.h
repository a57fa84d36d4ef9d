// The score of one level visit (points, win bonus, grade, best) as pure
// numbers, owned by the level scene and read by the parts that show or save it.
#pragma once

#include <string>

namespace game {

namespace level {
constexpr int ghostContactPoints = 500;
constexpr double monsterPointsPerForce = 5000;
constexpr double plankPointsPerForce = 2000;
constexpr long long shotBonusPoints = 20000;
constexpr long long gradeAAbove = 160000;
constexpr long long gradeBAbove = 90000;
}  // namespace level

enum class Grade { a, b, c };

// The grade of a won level's total.
Grade gradeOf(long long total);
// The name of the grade's sprite sequence: "gradeA", "gradeB" or "gradeC".
std::string gradeFor(long long total);
// A number with a comma before each group of three digits.
std::string groupThousands(long long n);

class Score {
public:
    long long points() const { return points_; }
    long long best() const { return best_; }
    // Points below zero count as zero.
    void set(long long n) { points_ = n < 0 ? 0 : n; }
    void setBest(long long n) { best_ = n; }
    // Raises the best to the points; returns whether it rose.
    bool raiseBest();

    // The bonus a win earns for the shots left over.
    static long long bonusFor(int shotsLeft) { return shotsLeft * level::shotBonusPoints; }

private:
    long long points_ = 0;
    long long best_ = 0;
};

}  // namespace game
