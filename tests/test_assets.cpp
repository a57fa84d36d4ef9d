// Every picture and sound the game loads is in the built asset folder, at the
// size it is drawn for and twice that for "@2x".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

struct Size {
    int w = 0, h = 0;
};

// Width and height from a PNG's header.
std::optional<Size> pngSize(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    unsigned char b[24];
    if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
    if (b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
    auto be = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    return Size{be(16), be(20)};
}

std::map<std::string, Size> manifest() {
    std::map<std::string, Size> out;
    std::ifstream f(fs::path(MV_SOURCE_DIR) / "assets" / "images.tsv");
    std::string line;
    std::getline(f, line);  // header
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string path, w, h;
        if (std::getline(in, path, '\t') && std::getline(in, w, '\t') && std::getline(in, h, '\t'))
            out[path] = {std::stoi(w), std::stoi(h)};
    }
    return out;
}

std::string twoX(const std::string& f) { return f.substr(0, f.rfind('.')) + "@2x" + f.substr(f.rfind('.')); }

}  // namespace

TEST(Assets, EveryPictureHasItsSizeAtOneAndTwoTimes) {
    const auto m = manifest();
    ASSERT_GT(m.size(), 100u);
    for (auto& [path, size] : m) {
        SCOPED_TRACE(path);
        auto one = pngSize(fs::path(MV_ASSET_DIR) / path);
        auto two = pngSize(fs::path(MV_ASSET_DIR) / twoX(path));
        ASSERT_TRUE(one);
        ASSERT_TRUE(two);
        EXPECT_EQ(one->w, size.w);
        EXPECT_EQ(one->h, size.h);
        EXPECT_EQ(two->w, 2 * size.w);
        EXPECT_EQ(two->h, 2 * size.h);
    }
}

TEST(Assets, EveryNameInTheCodeIsBuilt) {
    const std::regex name("\"([^\"]+\\.(png|wav|mp3))\"");
    std::set<std::string> names;
    for (const char* dir : {"app", "levels", "menus"}) {
        for (auto& e : fs::recursive_directory_iterator(fs::path(MV_SOURCE_DIR) / dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path());
            std::stringstream ss;
            ss << f.rdbuf();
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
        for (std::string folder : {"", "Select Screen/", "Character/"})
            if (found.empty() && fs::is_regular_file(fs::path(MV_ASSET_DIR) / (folder + n))) found = folder + n;
        ASSERT_FALSE(found.empty());
        const bool isSound = n.ends_with(".wav") || n.ends_with(".mp3");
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
    for (int n = 1; n <= 15; ++n) scenes.push_back("level" + std::to_string(n));
    for (auto& s : scenes) {
        h->scenes().gotoScene(s);
        h->advance(3000);  // long enough for a level's first round
    }
    for (auto& l : h->consoleLines()) {
        EXPECT_EQ(l.rfind("Missing image: ", 0), std::string::npos) << l;
        EXPECT_EQ(l.rfind("Missing sound: ", 0), std::string::npos) << l;
    }
}
