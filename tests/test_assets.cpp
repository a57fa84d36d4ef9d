// Every picture and sound the game loads is in the built asset folder, at the
// size it is drawn for and twice that for "@2x"; the full-screen pictures
// cover the whole screen and no picture is blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "app/LevelCount.h"
#include "support/Harness.h"
#include "support/Pixels.h"

namespace fs = std::filesystem;

namespace {

// Compares the built asset folder with the manifest table, with the names quoted in the sources
// and with what running scenes report. Tests that need the table read it anew through manifest(),
// so no state passes between them and they can run in any order. Sizes come from the PNG header
// alone through pngSize(), while the opacity and blankness checks load the pixels as a Picture.
// scales() and twoX() turn one manifest path into its two built files, and blankness() judges
// whole pictures as well as single frames cut from the sheets. The last test tries blankness() on
// pictures it makes itself.
struct Size {
    int w = 0, h = 0;
};

// Width and height from a PNG's header.
std::optional<Size> pngSize(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    unsigned char b[24];
    // A file that is absent or shorter than 24 bytes fails this one read, so both end as nullopt.
    if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
    if (b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
    // PNG stores numbers with the high byte first. The 8-byte signature, then the first chunk's
    // 4-byte length and 4-byte type, put the width at byte 16 and the height at byte 20. Bytes 0,
    // 0, 1, 224 give 256 + 224 = 480.
    auto be = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    return Size{be(16), be(20)};
}

// Keyed by the path as written in the table; a path listed twice keeps its last size. A table that
// cannot be opened gives an empty map, not an error, so callers that loop over it would check
// nothing.
std::map<std::string, Size> manifest() {
    std::map<std::string, Size> out;
    std::ifstream f(fs::path(MV_SOURCE_DIR) / "assets" / "images.tsv");
    std::string line;
    std::getline(f, line);  // header
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string path, w, h;
        // A line with fewer than three tab-separated fields is skipped, and columns after the
        // third are ignored. A width or height that does not start with a number makes std::stoi
        // throw.
        if (std::getline(in, path, '\t') && std::getline(in, w, '\t') && std::getline(in, h, '\t'))
            out[path] = {std::stoi(w), std::stoi(h)};
    }
    return out;
}

std::string twoX(const std::string& f) { return f.substr(0, f.rfind('.')) + "@2x" + f.substr(f.rfind('.')); }

using testing_support::Picture;
using testing_support::PixelBox;

// The pictures drawn over the whole screen, with nothing of the game under
// them: the backdrop halves (the grid stands on one), the cutscene frames, the
// main menu's and the skin screen's backgrounds and the loading picture.
const char* const kFullScreen[] = {"altbackground1.png",
                                   "altbackground2.png",
                                   "background1.png",
                                   "background2.png",
                                   "ani1.png",
                                   "ani2.png",
                                   "ani3.png",
                                   "ani4.png",
                                   "ani5.png",
                                   "ani6.png",
                                   "morvane.png",
                                   "mainmenu.png",
                                   "Select Screen/background.png",
                                   "loading.png"};
// Screen-sized pictures laid over others, see-through by design.
const char* const kOverlays[] = {"clouds-left.png", "clouds-right.png", "trees-left.png", "trees-right.png",
                                 "graShade.png"};

// The sheets, drawn a frame at a time; frames fill the sheet row by row.
struct Sheet {
    std::string file;
    // In pixels of the normal-size picture; the "@2x" file has frames twice as wide and high.
    int frameW, frameH;
};
std::vector<Sheet> sheets() {
    std::vector<Sheet> out = {{"grade.png", 120, 40}, {"newGirl.png", 65, 40}};
    for (int k = 1; k <= 5; ++k) out.push_back({"Character/newGhost1-waiting" + std::to_string(k) + ".png", 26, 26});
    return out;
}

// Both built scales of a manifest picture, with their zoom.
std::vector<std::pair<std::string, int>> scales(const std::string& path) { return {{path, 1}, {twoX(path), 2}}; }

// Why a picture shows nothing a player could make out, or "" when it shows
// something: fewer than 1 % of its pixels are drawn at all, or every pixel is
// the same.
std::string blankness(const Picture& p) {
    long drawn = 0;
    bool flat = true;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            // Any alpha above 0 counts as drawn, however faint.
            if (p.at(x, y).a > 0) ++drawn;
            flat = flat && p.at(x, y) == p.at(0, 0);
        }
    const long all = long(p.width()) * p.height();
    if (all == 0) return "no pixels";
    // Whole-number form of "under 1 %": of 1024 pixels, 10 drawn give 1000 and are too few, 11
    // give 1100 and pass. It comes before the flat test, so a fully clear picture is reported by
    // its count.
    if (drawn * 100 < all) return std::to_string(drawn) + " of " + std::to_string(all) + " pixels drawn";
    if (flat) return "one flat colour";
    return "";
}

}  // namespace

TEST(Assets, EveryPictureHasItsSizeAtOneAndTwoTimes) {
    const auto m = manifest();
    // Keeps the loop from passing on an empty or badly cut table.
    ASSERT_GT(m.size(), 100u);
    for (auto& [path, size] : m) {
        SCOPED_TRACE(path);
        auto one = pngSize(fs::path(MV_ASSET_DIR) / path);
        auto two = pngSize(fs::path(MV_ASSET_DIR) / twoX(path));
        // Asserted, not expected, because the lines below dereference both values.
        ASSERT_TRUE(one);
        ASSERT_TRUE(two);
        EXPECT_EQ(one->w, size.w);
        EXPECT_EQ(one->h, size.h);
        EXPECT_EQ(two->w, 2 * size.w);
        EXPECT_EQ(two->h, 2 * size.h);
    }
}

TEST(Assets, EveryNameInTheCodeIsBuilt) {
    // Matches a whole string literal ending in one of the three extensions; group 1 is the name
    // without its quotes. Names put together at run time from pieces are not found here.
    const std::regex name("\"([^\"]+\\.(png|wav|mp3))\"");
    std::set<std::string> names;
    for (const char* dir : {"app", "levels", "menus"}) {
        for (auto& e : fs::recursive_directory_iterator(fs::path(MV_SOURCE_DIR) / dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path());
            std::stringstream ss;
            ss << f.rdbuf();
            // The match iterators point into this string, so it has to be a named object that
            // outlives the loop.
            const std::string text = ss.str();
            for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) names.insert((*it)[1]);
        }
    }
    EXPECT_GT(names.size(), 20u);
    const auto m = manifest();
    for (auto& n : names) {
        SCOPED_TRACE(n);
        // Some names are joined to the folder of the skin pictures or the skin screens.
        std::string found;
        // The first folder that holds the file wins, with the asset root tried first.
        for (std::string folder : {"", "Select Screen/", "Character/"})
            if (found.empty() && fs::is_regular_file(fs::path(MV_ASSET_DIR) / (folder + n))) found = folder + n;
        ASSERT_FALSE(found.empty());
        const bool isSound = n.ends_with(".wav") || n.ends_with(".mp3");
        // A picture must also be in the manifest, since that is what brings it under the size and
        // blankness tests.
        if (isSound) EXPECT_GT(fs::file_size(fs::path(MV_ASSET_DIR) / found), 100u);
        else EXPECT_TRUE(m.count(found)) << "not in the picture manifest";
    }
}

TEST(Assets, NoSceneAsksForAMissingFile) {
    testing_support::Headless h;
    h.start();
    h->advance(1500);
    std::vector<std::string> scenes = {"mainmenu", "stage1Select", "skinSelect", "startAni", "stage1EndAni"};
    for (int k = 2; k <= 8; ++k) scenes.push_back("skinSelect" + std::to_string(k));
    for (int n = 1; n <= game::kLevelCount; ++n) scenes.push_back("level" + std::to_string(n));
    for (auto& s : scenes) {
        h->scenes().gotoScene(s);
        h->advance(3000);  // long enough for a level's first round
    }
    for (auto& l : h->services().consoleLines()) {
        // rfind with position 0 can only match at the start of the line, so npos means the line
        // does not begin with this text.
        EXPECT_EQ(l.rfind("Missing image: ", 0), std::string::npos) << l;
        EXPECT_EQ(l.rfind("Missing sound: ", 0), std::string::npos) << l;
    }
}

TEST(Assets, EveryScreenSizedPictureIsKnownAsFullScreenOrOverlay) {
    std::set<std::string> known(std::begin(kFullScreen), std::end(kFullScreen));
    known.insert(std::begin(kOverlays), std::end(kOverlays));
    const auto m = manifest();
    for (const char* f : kFullScreen) EXPECT_TRUE(m.count(f)) << f;
    for (auto& [path, size] : m) {
        // Both sides must reach the screen's size; a wide but low strip is not asked about. A new
        // picture this large fails until it is put in one of the two lists, and only kFullScreen
        // is then held to full opacity.
        if (size.w >= 480 && size.h >= 320) { EXPECT_TRUE(known.count(path)) << path << ": full-screen or overlay?"; }
    }
}

TEST(Assets, EveryFullScreenPictureIsOpaqueInEveryPixel) {
    for (const char* f : kFullScreen)
        for (auto& [file, zoom] : scales(f)) {
            SCOPED_TRACE(file);
            const Picture p = Picture::load((fs::path(MV_ASSET_DIR) / file).string());
            // A picture with no pixels would otherwise pass with a count of 0.
            ASSERT_GT(p.width(), 0);
            long seeThrough = 0;
            int firstX = -1, firstY = -1;
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x)
                    if (p.at(x, y).a < 255) {
                        // Keeps the first hit in row order for the message; -1 means none so far.
                        if (firstX < 0) firstX = x, firstY = y;
                        ++seeThrough;
                    }
            EXPECT_EQ(seeThrough, 0) << "first at (" << firstX << ", " << firstY << ")";
        }
}

TEST(Assets, NoPictureIsBlankNorAnyFrameOfASheet) {
    std::map<std::string, Sheet> bySheet;
    for (auto& sh : sheets()) bySheet[sh.file] = sh;
    const auto m = manifest();
    for (auto& [path, size] : m)
        for (auto& [file, zoom] : scales(path)) {
            SCOPED_TRACE(file);
            const Picture p = Picture::load((fs::path(MV_ASSET_DIR) / file).string());
            ASSERT_GT(p.width(), 0);
            EXPECT_EQ(blankness(p), "");
            // Looked up by the manifest path, not the built file's name, so the "@2x" file finds
            // its sheet too.
            auto sheet = bySheet.find(path);
            if (sheet == bySheet.end()) continue;
            // For grade.png, 120 by 40 at zoom 1 and 240 by 80 at zoom 2.
            const int fw = sheet->second.frameW * zoom, fh = sheet->second.frameH * zoom;
            // Whole frames only: with a remainder, the last cut in a row or column would reach
            // past the picture's edge.
            ASSERT_EQ(p.width() % fw, 0);
            ASSERT_EQ(p.height() % fh, 0);
            for (int top = 0; top < p.height(); top += fh)
                for (int left = 0; left < p.width(); left += fw) {
                    SCOPED_TRACE("frame at (" + std::to_string(left) + ", " + std::to_string(top) + ")");
                    // One empty frame among drawn ones does not show in the check of the whole
                    // sheet.
                    EXPECT_EQ(blankness(p.cut({left, top, left + fw, top + fh})), "");
                }
        }
    // A sheet missing from the manifest is never reached by the loop above, so its frames would go
    // unchecked without notice.
    for (auto& sh : sheets()) EXPECT_TRUE(m.count(sh.file)) << sh.file;
}

// The rule itself, on pictures made for it.
TEST(Assets, TheBlankRuleTellsEmptyAndFlatPicturesFromDrawnOnes) {
    using testing_support::Rgba;
    const testing_support::PictureDir dir("blank");
    struct Case {
        const char* name;
        std::function<Rgba(int, int)> pixel;
        // Each picture has 1024 pixels. "one dot" draws 1, below 1 %; "a shade" draws 31 columns
        // of 32, or 992, with differing alpha; "a drawing" draws 23 by 23, or 529.
        bool blank;
    };
    // clang-format off
    const Case cases[] = {
        {"clear", [](int, int) { return Rgba{0, 0, 0, 0}; }, true},
        {"flat", [](int, int) { return Rgba{40, 80, 120, 255}; }, true},
        {"one dot", [](int x, int y) { return x == 5 && y == 5 ? Rgba{255, 255, 255, 255} : Rgba{}; }, true},
        {"a shade", [](int x, int) { return Rgba{0, 0, 0, uint8_t(x * 8)}; }, false},
        {"a drawing", [](int x, int y) { return x > 8 && y > 8 ? Rgba{200, 30, 30, 255} : Rgba{}; }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Rgba v = c.pixel(x, y);
                // Rows are stepped by pitch, which may be more than 4 bytes times the width.
                // RGBA32 keeps the bytes in the order r, g, b, a on every machine.
                auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
                px[0] = v.r, px[1] = v.g, px[2] = v.b, px[3] = v.a;
            }
        const std::string file = dir.path(std::string(c.name) + ".png");
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
        // blankness() gives an empty text for a picture that shows something, hence the negation.
        EXPECT_EQ(blankness(Picture::load(file)).empty(), !c.blank);
    }
}
