// Saving a level's result (each level's best-score file in the documents
// folder, the win save into the score store), called by the level scene at
// its start and end and, for the file operations, by its tests.
#pragma once

#include <string>

#include "app/ProgressSaving.h"
#include "levels/LevelRecord.h"
#include "platform/Runtime.h"

namespace game {

// The best-score file operations, in the documents folder; while the run
// saves nothing (saving.savesProgress) they neither read nor write.
// Writes a temporary file and renames it over the old one; nothing is written
// when it cannot be opened. Returns whether the file now holds the text.
bool writeDocumentText(const eng::Runtime& rt, const ProgressSaving& saving, const std::string& fileName,
                       const std::string& text);
// The file's text, of a few dozen bytes at the most: a longer file gives its
// first kScoreTextLimit + 1 bytes, enough to tell that it is longer. A
// missing file is created holding "0"; a file that exists but cannot be read
// is left as it is; both give "0".
std::string readDocumentText(const eng::Runtime& rt, const ProgressSaving& saving, const std::string& fileName);
// A best score from the file's text as readDocumentText gives it, counted as
// scoreValue counts it: a number (its whole part), one above what a score
// holds (or too long to read whole) a best no score reaches, below 0 or no
// number at all 0.
long long bestFromText(const std::string& text);

class LevelSaving {
public:
    // saving: whether and how the run saves (the game's state).
    LevelSaving(eng::Runtime& rt, ProgressSaving& saving, const LevelRecord& record)
        : rt_(rt), saving_(saving), record_(record) {}

    // The level's best so far, from its file.
    long long readBest() const;
    // A new best into the level's file, unless the file cannot be read or
    // already holds a best as high; a failure is said on the console.
    void writeBest(long long best) const;
    // A won level's total into the score store, which unlocks the next level.
    void saveWin(long long total) const;

private:
    std::string bestFile() const { return record_.thisLevelName + ".data"; }
    std::string savePath(const std::string& fileName) const { return rt_.documentsPath(fileName); }
    void say(const std::string& line) const { rt_.services().print(line); }
    eng::Runtime& rt_;
    ProgressSaving& saving_;
    const LevelRecord& record_;
};

}  // namespace game
