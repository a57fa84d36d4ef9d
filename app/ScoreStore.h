// The score store: "gameScores.db3", table `scores` (id INTEGER PRIMARY KEY,
// highscore), one row per unlocked level, highscore kept as decimal text.
// Every call opens the database, runs its statements and closes it again.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

constexpr const char* kScoreStoreFile = "gameScores.db3";

// Makes the table when it is missing and row 1 holding '0' when there is no
// row 1. Returns false when the database cannot be opened or written.
bool createScoreStore(const std::string& path);

// Every row's highscore text in ascending id ("SELECT * FROM scores").
// An unreadable store gives no rows.
std::vector<std::string> readHighScores(const std::string& path);

// Reads a whole decimal number; "12abc", "", "1.5e3" give nothing.
std::optional<long long> parseWholeNumber(const std::string& text);

// Reads a stored high score as a number when the whole text is one
// ("150000", "1.5e5", " 42 "); "12abc", "", "inf" give nothing.
std::optional<double> readNumber(const std::string& text);

struct WinSaveResult {
    bool ok = false;
    bool insertedNext = false;
    bool raised = false;
};

// A win of level N with the level's total: adds row N + 1 holding '0' when it
// is missing and writes the total into row N when it beats the stored value,
// compared as numbers. One transaction, bound parameters.
WinSaveResult winSave(const std::string& path, int levelNumber, long long total);

}  // namespace game
