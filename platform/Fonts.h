// The fonts texts are measured and drawn with: each name found through
// fontconfig once, each size opened once and closed with the Fonts. The
// runtime owns the one Fonts and hands it to its text measuring and to the
// renderer.
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font ("Helvetica", "Helvetica-Bold") at a point size (at least 1);
    // nullptr when no font is found.
    TTF_Font* open(const std::string& name, int size);

private:
    // The font file for a name; empty when fontconfig finds none.
    std::string fileFor(const std::string& name);

    std::map<std::string, std::string> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace eng
