// The score store: "gameScores.db3", table `scores` (id INTEGER PRIMARY KEY,
// highscore), one row per unlocked level, highscore kept as decimal text.
// Every call opens the database, runs its statements and closes it again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ScoreText.h"

namespace game {

constexpr const char* kScoreStoreFile = "gameScores.db3";

// What start-up found at the store's place.
enum class StoreCheck {
    ready,    // the store, with its table and row 1
    foreign,  // something that is no store of ours: not a regular file, not a
              // database, damaged, or `scores` no table with `id` and `highscore`
    failed,   // it could not be made or written now (read-only, locked, full)
};

// Makes the table when it is missing and row 1 holding '0' when there is no
// row 1. Whatever is found is left as it is unless it is ready for use.
StoreCheck createScoreStore(const std::string& path);

// Each row's highscore placed at its level: entry k - 1 holds row k's, for
// ids 1 to levels; other ids are ignored, and a level without a row has no
// entry. An unreadable store gives no entries; nothing is ever made.
std::vector<std::optional<StoredScore>> readLevelScores(const std::string& path, int levels);

struct WinSaveResult {
    bool ok = false;
    bool insertedNext = false;
    bool raised = false;
};

// A win of level N with the level's total: adds row N + 1 holding '0' when it
// is missing and writes the total into row N when it beats the stored value,
// compared as numbers (scoreValue). One transaction, bound parameters.
WinSaveResult winSave(const std::string& path, int levelNumber, long long total);

}  // namespace game
