// The cutscenes as a player sees them: frames of the software renderer along
// their timelines show a picture across the whole screen, with no band of
// nothing (black, where the screen is cleared, or see-through) at any edge.
#include <gtest/gtest.h>

#include <string>

#include "MenuTestKit.h"
#include "support/Pixels.h"

using menu_tests::Screen;
using testing_support::Picture;
using testing_support::PictureDir;

namespace {

// The columns of the frame in which no pixel shows anything: every pixel is
// see-through or black.
std::vector<int> emptyColumns(const Picture& p) {
    std::vector<int> out;
    for (int x = 0; x < p.width(); ++x) {
        bool shows = false;
        for (int y = 0; y < p.height() && !shows; ++y) {
            const auto c = p.at(x, y);
            shows = c.a == 255 && std::max({c.r, c.g, c.b}) >= 8;
        }
        if (!shows) out.push_back(x);
    }
    return out;
}

struct Moment {
    const char* scene;
    double ms;  // after the scene was built
};

}  // namespace

TEST(CutsceneFrames, EveryFrameShowsAPictureFromEdgeToEdge) {
    // The closing cutscene's first picture alone, its cross-fade to the
    // second, and the later pictures; the opening cutscene's pan and slide.
    const Moment moments[] = {{"stage1EndAni", 500},  {"stage1EndAni", 2500}, {"stage1EndAni", 3500},
                              {"stage1EndAni", 6700}, {"stage1EndAni", 9000}, {"startAni", 500},
                              {"startAni", 2500},     {"startAni", 4500},     {"startAni", 6500}};
    const PictureDir dir("cutscenes");
    for (const Moment& m : moments) {
        const std::string name = std::string(m.scene) + "-" + std::to_string(int(m.ms));
        SCOPED_TRACE(name);
        Screen s;
        s.enter(m.scene);
        s.at(m.ms);
        ASSERT_EQ(s.rt().scenes().currentName(), m.scene);
        const Picture p = dir.frame(s.rt(), name + ".png");
        ASSERT_EQ(p.width(), 480);
        ASSERT_EQ(p.height(), 320);
        const std::vector<int> empty = emptyColumns(p);
        EXPECT_TRUE(empty.empty()) << empty.size() << " empty columns, from x " << empty.front() << " to "
                                   << empty.back();
    }
}
