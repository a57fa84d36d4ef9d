// The score store: "gameScores.db3", table `scores` (id INTEGER PRIMARY KEY,
// highscore), one row per unlocked level, highscore kept as decimal text.
// Every call opens the database, runs its statements and closes it again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ScoreText.h"

namespace game {

constexpr const char* kScoreStoreFile = "gameScores.db3";

// How long a call waits on a store that another program holds in a
// transaction (a second copy of the game, a backup or sync tool) before it
// gives up, and how it waits: pause(ms) blocks the calling thread for ms.
// No wait at all by default.
struct StoreWait {
    int mostMs = 0;
    std::function<void(int ms)> pause;
};

// What start-up found at the store's place.
enum class StoreCheck {
    ready,    // the store, with its table and row 1
    foreign,  // something that is no store of ours: not a regular file, not a
              // database, damaged, or `scores` no table with `id` and `highscore`
    busy,     // another program held it for longer than the wait
    failed,   // it could not be made or written (read-only, full)
};

// Makes the table when it is missing and row 1 holding '0' when there is no
// row 1. Whatever is found is left as it is unless it is ready for use.
StoreCheck createScoreStore(const std::string& path, const StoreWait& wait = {});

enum class StoreRead { read, missing, unreadable };
struct LevelScores {
    StoreRead state = StoreRead::missing;
    // Entry k - 1 holds row k's highscore, for ids 1 to levels; other ids are
    // ignored, and a level without a row has no entry.
    std::vector<std::optional<StoredScore>> entries;
};
// Each row's highscore placed at its level. A store that is not there or
// cannot be read (held past the wait, damaged) gives no entries; nothing is
// ever made.
LevelScores readLevelScores(const std::string& path, int levels, const StoreWait& wait = {});

struct WinSaveResult {
    bool ok = false;
    bool insertedNext = false;
    bool raised = false;
};

// A win of level N with the level's total: adds row N + 1 holding '0' when it
// is missing and writes the total into row N when it beats the stored value,
// compared as numbers (scoreValue). One transaction, bound parameters.
WinSaveResult winSave(const std::string& path, int levelNumber, long long total, const StoreWait& wait = {});

}  // namespace game
