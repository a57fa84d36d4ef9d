#include "app/ScoreStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/DocumentFiles.h"

namespace game {

namespace {

// One open of the store, for one call. While another program holds the
// store, the call's statements wait for it in steps of kStepMs, as long as
// the call's wait in all; then the statement gives SQLITE_BUSY.
class Db {
public:
    enum class Open {
        orMake,    // a store that is not there is made
        existing,  // never made; still opened for writing where it may be, so
                   // that SQLite can undo what a program killed in the middle
                   // of a transaction left (a read-only open could not)
    };
    Db(const std::string& path, const StoreWait& wait, Open open = Open::orMake) : wait_(wait) {
        const int flags = SQLITE_OPEN_READWRITE | (open == Open::orMake ? SQLITE_OPEN_CREATE : 0);
        const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_busy_handler(db_, &Db::onBusy, this);
        // Each commit is on the disk when it returns: the store keeps SQLite's
        // rollback journal (journal_mode DELETE, the default, never changed
        // here) and syncs it and the database at every commit (synchronous
        // FULL, the default of the SQLite this game is built with, set again
        // in case another build's default is lower).
        exec("PRAGMA synchronous = FULL;");
    }
    ~Db() {
        if (db_) sqlite3_close(db_);
    }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    sqlite3* get() const { return db_; }
    int exec(const char* sql) { return db_ ? sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) : SQLITE_CANTOPEN; }

private:
    static constexpr int kStepMs = 25;
    static int onBusy(void* self, int) {
        Db& d = *static_cast<Db*>(self);
        if (!d.wait_.pause || d.waited_ >= d.wait_.mostMs) return 0;
        const int step = std::min(kStepMs, d.wait_.mostMs - d.waited_);
        d.wait_.pause(step);
        d.waited_ += step;
        return 1;
    }
    sqlite3* db_ = nullptr;
    const StoreWait& wait_;
    int waited_ = 0;
};

struct Stmt {
    sqlite3_stmt* st = nullptr;
    int rc = SQLITE_MISUSE;  // what preparing it gave
    Stmt(sqlite3* db, const char* sql) {
        if (db) rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    }
    ~Stmt() { sqlite3_finalize(st); }
    explicit operator bool() const { return st != nullptr; }
};

// Whether an error says the file is no sound database, rather than that it
// cannot be used at the moment (locked, read-only, out of space).
bool damaged(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

// Whether another connection holds the store.
bool held(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

StoreCheck readFailure(int rc) {
    if (damaged(rc)) return StoreCheck::foreign;
    return held(rc) ? StoreCheck::busy : StoreCheck::failed;
}

std::string columnString(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// At most kScoreTextLimit bytes of a column's text, cut where no character is
// split. The statements ask for one character more than that, so a longer
// text is seen without being read whole.
StoredScore boundedText(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    const char* p = t ? reinterpret_cast<const char*>(t) : "";
    size_t n = t ? static_cast<size_t>(sqlite3_column_bytes(st, col)) : 0;
    StoredScore s;
    if (n > kScoreTextLimit) {
        s.cut = true;
        n = kScoreTextLimit;
        while (n > 0 && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) --n;
    }
    s.text.assign(p, n);
    return s;
}

// The highscore of row id, bounded; nothing when the row is missing.
std::optional<StoredScore> rowText(sqlite3* db, int id, bool& failed) {
    Stmt s(db, "SELECT substr(highscore, 1, ?2) FROM scores WHERE id = ?1");
    if (!s) {
        failed = true;
        return std::nullopt;
    }
    sqlite3_bind_int(s.st, 1, id);
    sqlite3_bind_int(s.st, 2, static_cast<int>(kScoreTextLimit + 1));
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) return boundedText(s.st, 0);
    if (rc != SQLITE_DONE) failed = true;
    return std::nullopt;
}

// The database reads whole: its own check passes.
StoreCheck checkIntact(sqlite3* db) {
    Stmt check(db, "PRAGMA quick_check(1)");
    if (!check) return readFailure(check.rc);
    const int rc = sqlite3_step(check.st);
    if (rc != SQLITE_ROW) return readFailure(rc);
    return columnString(check.st, 0) == "ok" ? StoreCheck::ready : StoreCheck::foreign;
}

// The table `scores`, made when there is none; anything else of that name
// (a view, an index) is not ours.
StoreCheck checkTable(Db& d) {
    Stmt kind(d.get(), "SELECT type FROM sqlite_master WHERE name = 'scores' COLLATE NOCASE");
    if (!kind) return readFailure(kind.rc);
    const int rc = sqlite3_step(kind.st);
    if (rc == SQLITE_ROW) return columnString(kind.st, 0) == "table" ? StoreCheck::ready : StoreCheck::foreign;
    if (rc != SQLITE_DONE) return readFailure(rc);
    const int made = d.exec("CREATE TABLE scores (id INTEGER PRIMARY KEY, highscore);");
    if (made == SQLITE_OK) return StoreCheck::ready;
    return held(made) ? StoreCheck::busy : StoreCheck::failed;
}

// Row 1, made holding '0' when it is missing (a first start, or one that
// stopped between the table and its first row). A table without the columns
// `id` and `highscore`, or one that refuses the row, is not ours.
StoreCheck checkFirstRow(sqlite3* db) {
    Stmt first(db, "SELECT id, highscore FROM scores WHERE id = 1");
    if (!first) return (first.rc & 0xff) == SQLITE_ERROR ? StoreCheck::foreign : readFailure(first.rc);
    const int rc = sqlite3_step(first.st);
    if (rc == SQLITE_ROW) return StoreCheck::ready;
    if (rc != SQLITE_DONE) return readFailure(rc);
    Stmt add(db, "INSERT INTO scores (id, highscore) VALUES (1, '0')");
    const int added = add ? sqlite3_step(add.st) : add.rc;
    if (added == SQLITE_DONE) return StoreCheck::ready;
    if ((added & 0xff) == SQLITE_CONSTRAINT) return StoreCheck::foreign;
    return held(added) ? StoreCheck::busy : StoreCheck::failed;
}

}  // namespace

StoreCheck createScoreStore(const std::string& path, const StoreWait& wait) {
    const eng::PathKind there = eng::pathKind(path);
    if (there == eng::PathKind::other) return StoreCheck::foreign;
    Db d(path, wait);
    if (!d.get()) return there == eng::PathKind::file ? StoreCheck::foreign : StoreCheck::failed;
    StoreCheck c = checkIntact(d.get());
    if (c == StoreCheck::ready) c = checkTable(d);
    if (c == StoreCheck::ready) c = checkFirstRow(d.get());
    return c;
}

LevelScores readLevelScores(const std::string& path, int levels, const StoreWait& wait) {
    LevelScores out;
    const size_t count = static_cast<size_t>(std::max(levels, 0));
    out.entries.resize(count);
    const eng::PathKind there = eng::pathKind(path);
    if (there == eng::PathKind::missing) return out;
    out.state = StoreRead::unreadable;
    if (there != eng::PathKind::file) return out;
    Db d(path, wait, Db::Open::existing);
    // A database without the table (one that another copy of the game is
    // making) holds no rows yet.
    Stmt table(d.get(), "SELECT count(*) FROM sqlite_master WHERE name = 'scores' COLLATE NOCASE");
    if (!table || sqlite3_step(table.st) != SQLITE_ROW) return out;
    if (sqlite3_column_int(table.st, 0) == 0) {
        out.state = StoreRead::read;
        return out;
    }
    Stmt s(d.get(),
           "SELECT id, substr(highscore, 1, ?1) FROM scores"
           " WHERE typeof(id) = 'integer' AND id BETWEEN 1 AND ?2 ORDER BY id");
    if (!s) return out;
    sqlite3_bind_int(s.st, 1, static_cast<int>(kScoreTextLimit + 1));
    sqlite3_bind_int(s.st, 2, levels);
    std::vector<std::optional<StoredScore>> entries(count);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        auto& entry = entries[static_cast<size_t>(sqlite3_column_int64(s.st, 0) - 1)];
        if (!entry) entry = boundedText(s.st, 1);
    }
    // Rows read before a failure are not the store's whole content.
    if (rc != SQLITE_DONE) return out;
    out.state = StoreRead::read;
    out.entries = std::move(entries);
    return out;
}

WinSaveResult winSave(const std::string& path, int levelNumber, long long total, const StoreWait& wait) {
    WinSaveResult r;
    Db d(path, wait);
    if (!d.get()) return r;
    if (d.exec("BEGIN IMMEDIATE;") != SQLITE_OK) return r;
    bool failed = false;
    const auto stored = rowText(d.get(), levelNumber, failed);
    const auto next = rowText(d.get(), levelNumber + 1, failed);
    if (!failed && !next) {
        Stmt ins(d.get(), "INSERT INTO scores (id, highscore) VALUES (?1, '0')");
        sqlite3_bind_int(ins.st, 1, levelNumber + 1);
        if (!ins || sqlite3_step(ins.st) != SQLITE_DONE) failed = true;
        else r.insertedNext = true;
    }
    // A missing row N counts as 0 (its update then changes nothing), and so
    // does a stored text that is no number; a number too long to read whole
    // is above any total.
    const double old = stored ? scoreValue(*stored).value_or(0) : 0;
    if (!failed && stored && static_cast<double>(total) > old) {
        Stmt up(d.get(), "UPDATE scores SET highScore = ?1 WHERE id = ?2");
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
    r.ok = d.exec("COMMIT;") == SQLITE_OK;
    if (!r.ok) {
        d.exec("ROLLBACK;");
        return WinSaveResult{};
    }
    return r;
}

}  // namespace game
