/*
 * Turns a font name and size into an SDL_ttf handle in two cached steps: name to file through
 * fontconfig, then file and size to handle. Failures are cached too, as an empty path or a null
 * handle, so a missing font is not looked up again. The handles belong to the cache, and callers
 * must not close them.
 */
#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace eng {

Fonts::~Fonts() {
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
}

std::string Fonts::fileFor(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end()) return it->second;
    std::string pattern = name;
    // "Helvetica-Bold" is Helvetica in bold.
    auto dash = pattern.find('-');
    if (dash != std::string::npos) {
        std::string style = pattern.substr(dash + 1);
        pattern = pattern.substr(0, dash) + ":style=" + style;
    }
    std::string file;
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (pat) {
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res;
            FcPattern* match = FcFontMatch(nullptr, pat, &res);
            if (match) {
                FcChar8* f = nullptr;
                // f points into match, so the path is copied before match is destroyed.
                if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<char*>(f);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
    }
    files_[name] = file;
    return file;
}

TTF_Font* Fonts::open(const std::string& name, int size) {
    // Clamped before the key is built: sizes 0 and -3 share the entry of size 1.
    size = std::max(1, size);
    auto key = std::make_pair(name, size);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* f = nullptr;
    const std::string file = fileFor(name);
    if (!file.empty()) f = TTF_OpenFont(file.c_str(), size);
    open_[key] = f;
    return f;
}

}  // namespace eng
