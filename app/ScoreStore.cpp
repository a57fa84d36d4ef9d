#include "app/ScoreStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

struct Db {
    sqlite3* db = nullptr;
    // Read-only opens a store that is there and never makes one.
    explicit Db(const std::string& path, bool readOnly = false) {
        const int rc = readOnly ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                                : sqlite3_open(path.c_str(), &db);
        if (rc != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        } else {
            sqlite3_busy_timeout(db, 1000);
        }
    }
    ~Db() {
        if (db) sqlite3_close(db);
    }
    bool exec(const char* sql) { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    }
    ~Stmt() { sqlite3_finalize(st); }
    explicit operator bool() const { return st != nullptr; }
};

// The highscore of row id, as stored text; nothing when the row is missing.
std::optional<std::string> rowText(sqlite3* db, int id, bool& failed) {
    Stmt s(db, "SELECT highscore FROM scores WHERE id = ?1");
    if (!s) {
        failed = true;
        return std::nullopt;
    }
    sqlite3_bind_int(s.st, 1, id);
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s.st, 0);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (rc != SQLITE_DONE) failed = true;
    return std::nullopt;
}

}  // namespace

bool createScoreStore(const std::string& path) {
    Db d(path);
    if (!d.db) return false;
    if (!d.exec("CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, highscore);")) return false;
    // Row 1 is made once; a store left empty by an interrupted first start is repaired.
    return d.exec("INSERT INTO scores (id, highscore) SELECT 1, '0' WHERE NOT EXISTS (SELECT 1 FROM scores WHERE id = 1);");
}

std::vector<std::string> readHighScores(const std::string& path) {
    std::vector<std::string> out;
    Db d(path, true);
    if (!d.db) return out;
    Stmt s(d.db, "SELECT * FROM scores ORDER BY id");
    if (!s) return out;
    while (sqlite3_step(s.st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s.st, 1);
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    return out;
}

std::optional<long long> parseWholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    if (text[0] == '-' || text[0] == '+') i = 1;
    if (i >= text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return std::nullopt;
    return v;
}

std::optional<double> readNumber(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string core = text.substr(first, last - first + 1);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(core.c_str(), &end);
    if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    // strtod also reads hexadecimal and "nan"; a stored score is decimal.
    for (char ch : core)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E'))
            return std::nullopt;
    return v;
}

WinSaveResult winSave(const std::string& path, int levelNumber, long long total) {
    WinSaveResult r;
    Db d(path);
    if (!d.db) return r;
    if (!d.exec("BEGIN IMMEDIATE;")) return r;
    bool failed = false;
    const auto stored = rowText(d.db, levelNumber, failed);
    const auto next = rowText(d.db, levelNumber + 1, failed);
    if (!failed && !next) {
        Stmt ins(d.db, "INSERT INTO scores (id, highscore) VALUES (?1, '0')");
        sqlite3_bind_int(ins.st, 1, levelNumber + 1);
        if (!ins || sqlite3_step(ins.st) != SQLITE_DONE) failed = true;
        else r.insertedNext = true;
    }
    // A missing row N counts as 0 (its update then changes nothing), and so
    // does a stored text that is no number.
    const double old = stored ? readNumber(*stored).value_or(0) : 0;
    if (!failed && stored && static_cast<double>(total) > old) {
        Stmt up(d.db, "UPDATE scores SET highScore = ?1 WHERE id = ?2");
        const std::string text = std::to_string(total);
        sqlite3_bind_text(up.st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(up.st, 2, levelNumber);
        if (!up || sqlite3_step(up.st) != SQLITE_DONE) failed = true;
        else r.raised = true;
    }
    if (failed) {
        d.exec("ROLLBACK;");
        return WinSaveResult{};
    }
    r.ok = d.exec("COMMIT;");
    if (!r.ok) {
        d.exec("ROLLBACK;");
        return WinSaveResult{};
    }
    return r;
}

}  // namespace game
