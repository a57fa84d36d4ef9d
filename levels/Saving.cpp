#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "app/ScoreStore.h"
#include "levels/Saving.h"

namespace game {

namespace fs = std::filesystem;

bool writeDocumentText(const std::string& fileName, const std::string& text) {
    // The old content stays until the new one is whole on disk: the text goes
    // into a temporary file that is then renamed over the old one.
    const std::string path = documentsPath(fileName);
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::string readDocumentText(const std::string& fileName) {
    const std::string path = documentsPath(fileName);
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (!fs::exists(status)) {
        // Only a file that is not there is made; one that exists and cannot be
        // read keeps what it holds.
        writeDocumentText(fileName, "0");
        return "0";
    }
    // Only a regular file is opened: a FIFO or a device could block the
    // start for good. Anything else counts as unreadable and is left alone.
    if (!fs::is_regular_file(status)) return "0";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "0";
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return "0";
    return s.str();
}

long long bestFromText(const std::string& text) {
    // Surrounding blanks are forgiven; anything else that is not a whole
    // decimal number counts as 0.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const auto last = text.find_last_not_of(" \t\r\n");
    const auto v = parseWholeNumber(text.substr(first, last - first + 1));
    return v && *v > 0 ? *v : 0;
}

long long LevelSaving::readBest() const { return bestFromText(readDocumentText(bestFile())); }

void LevelSaving::writeBest(long long best) const { writeDocumentText(bestFile(), std::to_string(best)); }

void LevelSaving::saveWin(long long total) const {
    auto& rt = eng::Runtime::current();
    const int n = record_.levelNumber;
    const WinSaveResult r = winSave(documentsPath(kScoreStoreFile), n, total);
    rt.print("Win currentLevel: " + std::to_string(n));
    rt.print("Win nextLevel: " + std::to_string(n + 1));
    if (record_.reportsNextRow)
        rt.print("Win nextLevelExists: " + std::string(r.ok && !r.insertedNext ? "1" : "-1"));
}

}  // namespace game
