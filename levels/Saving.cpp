#include <climits>
#include <cmath>

#include "app/ScoreStore.h"
#include "levels/Saving.h"
#include "platform/DocumentFiles.h"

namespace game {

namespace {

// A best read the way the level reads it: one byte more than is looked at,
// to tell that the text is longer.
eng::FileHead readBestHead(const std::string& path) { return eng::readFileHead(path, kScoreTextLimit + 1); }

}  // namespace

// The paths are only ever asked for while this run saves, so there is a
// documents folder.
bool writeDocumentText(const eng::Runtime& rt, const ProgressSaving& saving, const std::string& fileName,
                       const std::string& text) {
    return saving.savesProgress(rt) && eng::replaceFile(rt.documentsPath(fileName), text);
}

std::string readDocumentText(const eng::Runtime& rt, const ProgressSaving& saving, const std::string& fileName) {
    if (!saving.savesProgress(rt)) return "0";
    const eng::FileHead head = readBestHead(rt.documentsPath(fileName));
    // Only a file that is not there is made; one that exists and cannot be
    // read keeps what it holds.
    if (head.state == eng::FileRead::missing) writeDocumentText(rt, saving, fileName, "0");
    return head.state == eng::FileRead::read ? head.text : "0";
}

long long bestFromText(const std::string& text) {
    const StoredScore stored{text.substr(0, kScoreTextLimit), text.size() > kScoreTextLimit};
    // A whole number is taken exactly; any other number by its value, which
    // for a whole score compares as its whole part does.
    if (!stored.cut) {
        const size_t first = text.find_first_not_of(" \t\r\n");
        const size_t last = text.find_last_not_of(" \t\r\n");
        if (first != std::string::npos)
            if (const auto v = parseWholeNumber(text.substr(first, last - first + 1))) return std::max(*v, 0LL);
    }
    const double v = scoreValue(stored).value_or(0);
    // 2^63: a best no score reaches.
    if (v >= 9223372036854775808.0) return LLONG_MAX;
    return v > 0 ? static_cast<long long>(std::floor(v)) : 0;
}

long long LevelSaving::readBest() const { return bestFromText(readDocumentText(rt_, saving_, bestFile())); }

void LevelSaving::saveWin(long long total) const {
    const int n = record_.levelNumber;
    const bool saving = saving_.savesProgress(rt_);
    const WinSaveResult r = saving && saving_.readyForSave(rt_)
                                ? winSave(savePath(kScoreStoreFile), n, total, storeWait(rt_, StoreUse::save))
                                : WinSaveResult{};
    say("Win currentLevel: " + std::to_string(n));
    say("Win nextLevel: " + std::to_string(n + 1));
    if (record_.quirks.has(Quirk::reportsNextRow))
        say("Win nextLevelExists: " + std::string(r.ok && !r.insertedNext ? "1" : "-1"));
    if (saving && !r.ok) say("The win could not be saved in " + savePath(kScoreStoreFile));
}

void LevelSaving::writeBest(long long best) const {
    if (!saving_.savesProgress(rt_)) return;
    const std::string path = savePath(bestFile());
    // What the file holds now decides: one that cannot be read, or that holds
    // a best as high, is never replaced.
    const eng::FileHead held = readBestHead(path);
    if (held.state == eng::FileRead::unreadable) {
        say("The best score was not saved: " + path + " cannot be read");
        return;
    }
    if (held.state == eng::FileRead::read && bestFromText(held.text) >= best) return;
    if (!writeDocumentText(rt_, saving_, bestFile(), std::to_string(best)))
        say("The best score could not be saved in " + path);
}

}  // namespace game
