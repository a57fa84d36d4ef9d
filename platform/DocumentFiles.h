// Files of the documents folder, for the game's saves: reads that take a few
// bytes at the most, writes that replace a file whole or not at all, and
// moving a file the game cannot use out of its way. Called by the runtime
// (making the folder) and by the game's start-up and saving code.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Makes the folder and its parents when missing; whether it is a folder now.
bool makeFolder(const std::string& dir);

enum class PathKind { missing, file, other };
// What stands at path: nothing, a regular file (links followed), or anything
// else (a folder, a FIFO, a device, a link to nothing).
PathKind pathKind(const std::string& path);

enum class FileRead { read, missing, unreadable };
struct FileHead {
    FileRead state = FileRead::missing;
    std::string text;  // at most the bytes asked for
};
// The first `most` bytes of a regular file. Anything else that is there is
// never opened (a FIFO or a device could block) and counts as unreadable.
FileHead readFileHead(const std::string& path, std::size_t most);

// Writes text into a temporary file beside path and renames that over path,
// so the old content stays until the new one is whole. The temporary file is
// made fresh, never one that was there: path + ".tmp-" + the process id, or
// with "-2", "-3" ... behind it when that name is taken (by a folder, a link,
// a file), up to kTempNameTries names. Its bytes reach the disk before the
// rename and the rename before the call returns, so even a crash of the
// machine leaves the old content or the new one. Whether path now holds text.
bool replaceFile(const std::string& path, const std::string& text);
constexpr int kTempNameTries = 100;

// For the name of a temporary file that replaceFile left behind in a process
// that was stopped (or "NAME.tmp", of earlier versions), the name of the file
// it was to replace. Nothing for any other name, or while the process that
// made it still runs (another copy of the game, whose write may be under way).
std::optional<std::string> strayTempTarget(const std::string& name);

// Renames path, whatever it is, to path + stem + "1" (or "2", "3" ... the first
// name not taken), never replacing anything; each file path + suffix for the
// given suffixes goes along under the new name + suffix. The new path, or
// empty when it could not be moved.
std::string moveAside(const std::string& path, const std::string& stem, const std::vector<std::string>& suffixes);

// Removes the regular files of dir whose names `matches` accepts.
void removeFilesIn(const std::string& dir, const std::function<bool(const std::string&)>& matches);

}  // namespace eng
