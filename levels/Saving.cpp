// Saving a level's result: the best-score file, read at the start and raised
// at the end, and the win save into the score store.
#include <climits>

#include "app/ScoreStore.h"
#include "app/Startup.h"
#include "levels/LevelScene.h"
#include "platform/DocumentFiles.h"

namespace game {

namespace {

// Only ever asked for while this run saves, so there is a documents folder.
std::string savePath(const std::string& fileName) { return eng::Runtime::current().documentsPath(fileName); }

void say(const std::string& line) { eng::Runtime::current().print(line); }

// A best read the way the level reads it: enough bytes to tell that a longer
// text is no number.
eng::FileHead readBest(const std::string& path) { return eng::readFileHead(path, kScoreTextLimit + 1); }

}  // namespace

bool writeDocumentText(const std::string& fileName, const std::string& text) {
    return savesProgress() && eng::replaceFile(savePath(fileName), text);
}

std::string readDocumentText(const std::string& fileName) {
    if (!savesProgress()) return "0";
    const eng::FileHead head = readBest(savePath(fileName));
    // Only a file that is not there is made; one that exists and cannot be
    // read keeps what it holds.
    if (head.state == eng::FileRead::missing) writeDocumentText(fileName, "0");
    return head.state == eng::FileRead::read ? head.text : "0";
}

long long bestFromText(const std::string& text) {
    if (text.size() > kScoreTextLimit) return 0;
    // Surrounding blanks are forgiven; anything else that is not a whole
    // decimal number counts as 0.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string core = text.substr(first, last - first + 1);
    if (const auto v = parseWholeNumber(core)) return *v > 0 ? *v : 0;
    // Digits beyond what a score can hold: a best no score reaches.
    const bool digits = core.find_first_not_of("0123456789", core[0] == '+' ? 1 : 0) == std::string::npos;
    return digits && core != "+" ? LLONG_MAX : 0;
}

void LevelScene::readLevelBest() { levelBest = bestFromText(readDocumentText(thisLevelName + ".data")); }

void LevelScene::saveWin() {
    const int n = record.levelNumber;
    const bool saving = savesProgress();
    const WinSaveResult r = saving ? winSave(savePath(kScoreStoreFile), n, levelScore) : WinSaveResult{};
    say("Win currentLevel: " + std::to_string(n));
    say("Win nextLevel: " + std::to_string(n + 1));
    if (n == 2) say("Win nextLevelExists: " + std::string(r.ok && !r.insertedNext ? "1" : "-1"));
    if (saving && !r.ok) say("The win could not be saved in " + savePath(kScoreStoreFile));
}

void LevelScene::updateBest() {
    if (levelScore <= levelBest) return;
    levelBest = levelScore;
    if (!savesProgress()) return;
    const std::string file = thisLevelName + ".data";
    const std::string path = savePath(file);
    // What the file holds now decides: one that cannot be read, or that holds
    // a best as high, is never replaced.
    const eng::FileHead held = readBest(path);
    if (held.state == eng::FileRead::unreadable) {
        say("The best score was not saved: " + path + " cannot be read");
        return;
    }
    if (held.state == eng::FileRead::read && bestFromText(held.text) >= levelBest) return;
    if (!writeDocumentText(file, std::to_string(levelBest))) say("The best score could not be saved in " + path);
}

}  // namespace game
