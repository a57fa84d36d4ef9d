// Asset lookup, owned by the runtime and called by the renderer, audio and the
// runtime's picture resolution: the asset folder, whether a file is there,
// the @2x picture chosen for a content scale, and the console report of a
// missing file.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/Display.h"

namespace eng {

class Assets {
public:
    // say hears each missing-file report.
    Assets(std::string dir, std::function<void(const std::string&)> say);

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& file) const;
    bool exists(const std::string& file) const;
    // The picture file drawn for file at a content scale: from scale 2 on,
    // its @2x twin when there is one.
    std::string pictureFor(const std::string& file, double scale) const;
    // Chooses the slot's file for scale; what was loaded for it is forgotten.
    void choose(PictureSlot& p, double scale) const;
    // Whether the picture is there; a missing one is reported the first time.
    bool findPicture(const std::string& file);
    // Reports a sound that could not be loaded (each time).
    void missingSound(const std::string& file);

private:
    std::string dir_;
    std::function<void(const std::string&)> say_;
    std::set<std::string> reported_;  // missing pictures already reported
};

}  // namespace eng
