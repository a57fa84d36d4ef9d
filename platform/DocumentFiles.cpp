#include "platform/DocumentFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Closes the descriptor it holds.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; whether everything written reached the file.
    bool close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

constexpr const char* kTempMark = ".tmp";

// The attempt-th name for a temporary file replacing the file called name.
std::string tempName(const std::string& name, int attempt) {
    std::string temp = name + kTempMark + "-" + std::to_string(::getpid());
    if (attempt > 1) temp += "-" + std::to_string(attempt);
    return temp;
}

// A temporary file for the file called name in the folder dir, made fresh:
// never a name that is there, never through a link. Its descriptor (or -1),
// its name in temp.
int openFreshTemp(int dir, const std::string& name, std::string& temp) {
    for (int k = 1; k <= kTempNameTries; ++k) {
        temp = tempName(name, k);
        const int fd =
            ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool allDigits(const std::string& s) {
    constexpr size_t kMostDigits = 9;
    return !s.empty() && s.size() <= kMostDigits && s.find_first_not_of("0123456789") == std::string::npos;
}

// The process id in the tail of a temporary file's name ("-123" or
// "-123-2"), or 0 when the tail is no such thing.
pid_t tempWriter(const std::string& tail) {
    if (tail.empty() || tail[0] != '-') return 0;
    const size_t dash = tail.find('-', 1);
    const std::string pid = tail.substr(1, dash == std::string::npos ? std::string::npos : dash - 1);
    if (!allDigits(pid) || (dash != std::string::npos && !allDigits(tail.substr(dash + 1)))) return 0;
    return static_cast<pid_t>(std::stol(pid));
}

// Whether a process other than this one runs under pid.
bool runsElsewhere(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

// The file's data on the disk. A file system that cannot flush a file at all
// (some shared folders) has still been written as far as it can be.
bool flushed(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS; }

bool taken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames from to to unless something is already called to.
bool renameNew(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the no-replace rename: the game is the folder's
    // one writer, so looking first is enough.
    return !taken(to) && std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool makeFolder(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

PathKind pathKind(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return PathKind::missing;
    return fs::is_regular_file(fs::status(path, ec)) ? PathKind::file : PathKind::other;
}

FileHead readFileHead(const std::string& path, std::size_t most) {
    FileHead head;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        head.state = errno == ENOENT || errno == ENOTDIR ? FileRead::missing : FileRead::unreadable;
        return head;
    }
    head.state = FileRead::unreadable;
    if (!S_ISREG(st.st_mode)) return head;
    // Non-blocking and checked again once open: what was looked at may have
    // been swapped for a FIFO since.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return head;
    std::string text(most, '\0');
    size_t got = 0;
    while (got < most) {
        const ssize_t n = ::read(fd.get(), text.data() + got, most - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return head;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    head.state = FileRead::read;
    head.text = std::move(text);
    return head;
}

bool replaceFile(const std::string& path, const std::string& text) {
    const fs::path p(path);
    const std::string name = p.filename().string();
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    std::string temp;
    Fd fd(openFreshTemp(dir.get(), name, temp));
    if (fd.get() < 0) return false;
    const bool whole = writeAll(fd.get(), text) && flushed(fd.get()) && fd.close();
    if (!whole || ::renameat(dir.get(), temp.c_str(), dir.get(), name.c_str()) != 0) {
        ::unlinkat(dir.get(), temp.c_str(), 0);  // the file this call made, and no other
        return false;
    }
    // The rename on the disk as well. A file system that cannot sync a folder
    // has still renamed the file.
    ::fsync(dir.get());
    return true;
}

std::optional<std::string> strayTempTarget(const std::string& name) {
    const size_t at = name.rfind(kTempMark);
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::string tail = name.substr(at + std::string(kTempMark).size());
    if (!tail.empty()) {
        const pid_t writer = tempWriter(tail);
        if (writer <= 0 || runsElsewhere(writer)) return std::nullopt;
    }
    return name.substr(0, at);
}

std::string moveAside(const std::string& path, const std::string& stem, const std::vector<std::string>& suffixes) {
    constexpr int kMostTries = 10000;
    for (int k = 1; k <= kMostTries; ++k) {
        const std::string aside = path + stem + std::to_string(k);
        bool free = !taken(aside);
        for (const auto& s : suffixes) free = free && !taken(aside + s);
        if (!free) continue;
        if (!renameNew(path, aside)) {
            if (taken(aside)) continue;  // taken since it was looked at
            return "";
        }
        // Side files (a journal) belong to the file and go with it.
        for (const auto& s : suffixes)
            if (taken(path + s)) renameNew(path + s, aside + s);
        return aside;
    }
    return "";
}

void removeFilesIn(const std::string& dir, const std::function<bool(const std::string&)>& matches) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_symlink(kind) && it->is_regular_file(kind) && matches(it->path().filename().string()))
            fs::remove(it->path(), kind);
    }
}

}  // namespace eng
