// Saves that reach the disk: the calls that put a save there, seen through
// fsync, fdatasync, rename and renameat interposed in this test binary. Each
// forwards to the C library's own; while a test records, each also notes the
// file it was called on, so the order of flushes and renames can be checked.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/ScoreStore.h"
#include "levels/LevelRecord.h"
#include "levels/Saving.h"
#include "support/Files.h"
#include "support/LevelParts.h"
#include "support/Store.h"

namespace fs = std::filesystem;

namespace {

enum class CallKind { sync, rename };
struct Call {
    CallKind kind;
    std::string path;  // the file synced, or renamed from
    std::string to;    // renamed to
};

std::atomic<bool> gRecording{false};
std::mutex gMutex;
std::vector<Call> gCalls;

std::string fdPath(int fd) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

// A path given to a call relative to a folder's descriptor, made whole.
std::string atPath(int dir, const char* p) {
    if (p[0] == '/') return p;
    return (dir == AT_FDCWD ? fs::current_path().string() : fdPath(dir)) + "/" + p;
}

void note(Call c) {
    std::lock_guard<std::mutex> lock(gMutex);
    gCalls.push_back(std::move(c));
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Notes the calls made while it lives.
class Recording {
public:
    Recording() {
        gCalls.clear();
        gRecording = true;
    }
    ~Recording() { gRecording = false; }
    std::vector<Call> calls() const {
        std::lock_guard<std::mutex> lock(gMutex);
        return gCalls;
    }
};

// The first call from `from` on of the kind on a path that pred accepts, or -1.
template <class Pred>
int firstCall(const std::vector<Call>& calls, CallKind kind, int from, Pred pred) {
    for (int i = std::max(from, 0); i < static_cast<int>(calls.size()); ++i)
        if (calls[static_cast<size_t>(i)].kind == kind && pred(calls[static_cast<size_t>(i)])) return i;
    return -1;
}

std::string whole(const std::string& path) { return fs::weakly_canonical(path).string(); }

}  // namespace

extern "C" {
int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    if (gRecording) note({CallKind::sync, fdPath(fd), ""});
    return next(fd);
}
int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    if (gRecording) note({CallKind::sync, fdPath(fd), ""});
    return next(fd);
}
int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (gRecording) note({CallKind::rename, atPath(AT_FDCWD, from), atPath(AT_FDCWD, to)});
    return next(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (gRecording) note({CallKind::rename, atPath(fromDir, from), atPath(toDir, to)});
    return next(fromDir, from, toDir, to);
}
}

// A best is flushed into its temporary file before the rename puts it in the
// old one's place, and the folder after it: a crash of the machine at any
// moment leaves the old best or the new one, never an empty file.
TEST(FileSyncs, ABestIsOnTheDiskBeforeItsNameAndItsNameBeforeTheCallReturns) {
    testing_support::PartsBench b;
    const std::string file = b.rt().documentsPath("level1.data");
    testing_support::writeFile(file, "5000");
    const std::string best = whole(file), folder = whole(b.rt().documentsDir());
    std::vector<Call> calls;
    {
        Recording rec;
        game::LevelSaving(b.rt(), b.game().saving, *game::levelRecord(1)).writeBest(7000);
        calls = rec.calls();
    }
    EXPECT_EQ(testing_support::readFile(file), "7000");
    const int renamed = firstCall(calls, CallKind::rename, 0, [&](const Call& c) { return c.to == best; });
    ASSERT_GE(renamed, 0) << "the best was not renamed into place";
    const std::string temp = calls[static_cast<size_t>(renamed)].path;
    EXPECT_NE(temp, best);
    const int flushed = firstCall(calls, CallKind::sync, 0, [&](const Call& c) { return c.path == temp; });
    EXPECT_GE(flushed, 0) << "the temporary file was never flushed";
    EXPECT_LT(flushed, renamed) << "the temporary file was flushed after the rename";
    EXPECT_GE(firstCall(calls, CallKind::sync, renamed + 1, [&](const Call& c) { return c.path == folder; }), 0)
        << "the folder was not flushed after the rename";
}

// A win's commit flushes the store's journal and then the store before it
// returns.
TEST(FileSyncs, AWinIsOnTheDiskWhenItsSaveReturns) {
    testing_support::PartsBench b;
    const std::string store = b.rt().documentsPath(game::kScoreStoreFile);
    std::vector<Call> calls;
    {
        Recording rec;
        ASSERT_TRUE(game::winSave(store, 1, 165784).ok);
        calls = rec.calls();
    }
    EXPECT_EQ(testing_support::readRows(store), (testing_support::Rows{{1, "165784"}, {2, "0"}}));
    const std::string db = whole(store), journal = db + "-journal";
    const int journalFlushed = firstCall(calls, CallKind::sync, 0, [&](const Call& c) { return c.path == journal; });
    EXPECT_GE(journalFlushed, 0) << "the journal was never flushed";
    EXPECT_GE(firstCall(calls, CallKind::sync, journalFlushed + 1, [&](const Call& c) { return c.path == db; }), 0)
        << "the store was not flushed after its journal";
}
