// Reading and writing the score store's rows directly, for tests.
#pragma once

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using Rows = std::vector<std::pair<long long, std::string>>;

inline void execSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Every row in ascending id, the highscore as its text.
inline Rows readRows(const std::string& path) {
    Rows out;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, highscore FROM scores ORDER BY id", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 1);
        out.emplace_back(sqlite3_column_int64(st, 0), t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Replaces every row by these, inserted in the order given, highscores as text.
inline bool writeRows(const std::string& path, const Rows& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, highscore); DELETE FROM scores;",
                 nullptr, nullptr, nullptr);
    bool ok = true;
    for (auto& [id, text] : rows) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO scores (id, highscore) VALUES (?1, ?2)", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, id);
        sqlite3_bind_text(st, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE && ok;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

// Another program's exclusive transaction on a store (a second copy of the
// game, a backup tool), on a connection of the test's own: from construction
// until letGo, or the end. A store that is not there is made, empty.
class StoreHold {
public:
    explicit StoreHold(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        if (sqlite3_exec(db_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) != SQLITE_OK) letGo();
    }
    ~StoreHold() { letGo(); }
    StoreHold(const StoreHold&) = delete;
    StoreHold& operator=(const StoreHold&) = delete;
    bool holds() const { return db_ != nullptr; }
    void letGo() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace testing_support
