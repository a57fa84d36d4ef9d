/*
 * Turns asset names into paths under one folder, picks the picture file for a content scale and
 * passes reports of missing files to say_.
 */
#include "platform/Assets.h"

#include <filesystem>

namespace eng {

namespace {
namespace fs = std::filesystem;

std::string twoX(const std::string& file) {
    auto dot = file.rfind('.');
    if (dot == std::string::npos) return file + "@2x";
    return file.substr(0, dot) + "@2x" + file.substr(dot);
}
}  // namespace

Assets::Assets(std::string dir, std::function<void(const std::string&)> say)
    : dir_(dir.empty() ? "assets" : std::move(dir)), say_(std::move(say)) {}

std::string Assets::path(const std::string& file) const { return (fs::path(dir_) / file).string(); }

bool Assets::exists(const std::string& file) const {
    std::error_code ec;
    // An empty name would give the folder's own path; the error code keeps a failed lookup from
    // throwing.
    return !file.empty() && fs::is_regular_file(path(file), ec);
}

std::string Assets::pictureFor(const std::string& file, double scale) const {
    if (scale >= 2) {
        const std::string hi = twoX(file);
        if (exists(hi)) return hi;
    }
    return file;
}

void Assets::choose(PictureSlot& p, double scale) const {
    p.file = pictureFor(p.source, scale);
    p.scale = scale;
    p.loaded = nullptr;
    p.renderer = 0;
}

bool Assets::findPicture(const std::string& file) {
    if (exists(file)) return true;
    // The insert succeeds only for a name not yet in the set, so repeats stay silent.
    if (reported_.insert(file).second && say_) say_("Missing image: " + file);
    return false;
}

void Assets::missingSound(const std::string& file) {
    if (say_) say_("Missing sound: " + file);
}

}  // namespace eng
