// What the text of a stored score counts as, one rule for the score store's
// rows and the best-score files; used by the store, the level's saving and
// the level-select grid.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace game {

// Bytes of a stored high score or of a best-score file that are read; a
// longer text is cut there and never read whole.
constexpr std::size_t kScoreTextLimit = 32;

// A stored score as read: at most kScoreTextLimit bytes of it.
struct StoredScore {
    std::string text;
    bool cut = false;  // the stored text was longer
};

// Reads a whole decimal number; "12abc", "", "1.5e3" give nothing.
std::optional<long long> parseWholeNumber(const std::string& text);

// Reads a whole text as a number, in any of the decimal notations, of any
// size: "150000", "1.5e5", " 42 ", "160000.0"; "1e400" and "inf" are
// infinity. "12abc", "", "nan", "0x10" give nothing.
std::optional<double> readNumber(const std::string& text);

// What a stored score counts as when a score is compared with it or graded:
// the number its text reads as; when the text was cut while it still read as
// a number (too long to read whole), infinity, above any score (minus
// infinity after a minus sign); nothing when it is no number at all.
std::optional<double> scoreValue(const StoredScore& stored);

}  // namespace game
