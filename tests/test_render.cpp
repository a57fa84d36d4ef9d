// The renderer draws what the display list holds now: texts redrawn when
// their content changes, also after the text cache let them go; objects at
// and past the edges; what an opaque full-screen picture hides; turned and
// mirrored pictures copied as a window copies them; turned and scaled ones
// smoothed, and those shown a texel to a pixel copied exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "platform/SmoothCopy.h"
#include "support/Harness.h"
#include "support/Pixels.h"

namespace {

using testing_support::Headless;
using testing_support::Picture;
using testing_support::PictureDir;

bool samePicture(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    const Picture::Difference d = a.against(b, a.whole());
    return d.inside == 0 && d.outside == 0;
}

TEST(Render, ATextIsRedrawnWhenWhatItShowsChanges) {
    struct Change {
        const char* what;
        std::function<void(eng::Text&)> apply, undo;
    };
    const Change changes[] = {
        {"words", [](eng::Text& t) { t.setText("BEST 4567"); }, [](eng::Text& t) { t.setText("BEST 1230"); }},
        {"colour",
         [](eng::Text& t) {
             t.color = {255, 40, 40, 255};
         },
         [](eng::Text& t) {
             t.color = {255, 255, 255, 255};
         }},
        {"font", [](eng::Text& t) { t.font = "Helvetica"; }, [](eng::Text& t) { t.font = "Helvetica-Bold"; }},
        {"size", [](eng::Text& t) { t.size = 40; }, [](eng::Text& t) { t.size = 30; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Headless h;
        PictureDir dir("text-change");
        auto t = eng::newText(*h->stage(), "BEST 1230", 240, 160, "Helvetica-Bold", 30);
        const Picture before = dir.frame(*h, "before.png");
        c.apply(*t);
        const Picture changed = dir.frame(*h, "changed.png");
        EXPECT_FALSE(samePicture(before, changed)) << "the frame still shows the old text";
        c.undo(*t);
        EXPECT_TRUE(samePicture(before, dir.frame(*h, "back.png")));
    }
}

// More texts than the cache keeps pass by; the first, shown again, shows its
// own words and not those of a text that took its place in the cache.
TEST(Render, ATextShownAgainAfterManyOthersShowsItsOwnWords) {
    Headless h;
    PictureDir dir("text-cache");
    auto first = eng::newText(*h->stage(), "FIRST", 240, 160, "Helvetica-Bold", 30);
    const Picture shown = dir.frame(*h, "first.png");
    first->isVisible = false;
    for (int i = 0; i < 700; ++i) {
        auto other = eng::newText(*h->stage(), "OTHER " + std::to_string(i), 240, 160, "Helvetica-Bold", 30);
        h->render();
        other->removeSelf();
    }
    first->isVisible = true;
    EXPECT_TRUE(samePicture(shown, dir.frame(*h, "first-again.png")));
}

// All the texts of one frame show, however many there are.
TEST(Render, MoreTextsInOneFrameThanTheCacheKeepsAllShow) {
    Headless h;
    PictureDir dir("text-many");
    std::vector<eng::TextPtr> texts;
    for (int i = 0; i < 600; ++i)
        texts.push_back(
            eng::newText(*h->stage(), std::to_string(i), 10 + (i % 30) * 16, 8 + (i / 30) * 16, "Helvetica", 8));
    const Picture all = dir.frame(*h, "all.png");
    EXPECT_TRUE(samePicture(all, dir.frame(*h, "again.png")));
    for (int i : {0, 299, 599}) {
        SCOPED_TRACE(i);
        texts[i]->isVisible = false;
        EXPECT_FALSE(samePicture(all, dir.frame(*h, "one-hidden.png")));
        texts[i]->isVisible = true;
    }
}

// A folder of pictures made by the test: "quarters.png" (four colours, so
// every turn and mirror of it looks different), "opaque.png" (one colour,
// every pixel opaque) and "holed.png" (the same with a transparent pixel).
class TestPictures {
public:
    TestPictures() : dir_(testing_support::freshDir("pictures")) {
        make("quarters.png", 80, 40, [](int x, int y) -> Uint32 {
            if (y < 20) return x < 40 ? 0xffff0000 : 0xff00ff00;
            return x < 40 ? 0xff0000ff : 0xffffff00;
        });
        make("opaque.png", 480, 320, [](int, int) -> Uint32 { return 0xff3060a0; });
        // Large and mostly see-through: two shown patches.
        make("patches.png", 480, 320, [](int x, int y) -> Uint32 {
            if (x >= 10 && x < 50 && y >= 10 && y < 30) return 0xffff0000;
            if (x >= 300 && x < 330 && y >= 250 && y < 300) return 0x8000ff00;
            return 0x00000000;
        });
        make("holed.png", 480, 320,
             [](int x, int y) -> Uint32 { return x == 200 && y == 100 ? 0x003060a0 : 0xff3060a0; });
        make("plank.png", 40, 10, [](int, int) -> Uint32 { return 0xffff8000; });
        // Two frames of a sheet: red, then green.
        make("sheet.png", 40, 20, [](int x, int) -> Uint32 { return x < 20 ? 0xffff0000 : 0xff00ff00; });
    }
    std::string path(const std::string& file) const { return dir_ + "/" + file; }
    ~TestPictures() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A headless runtime drawing from this folder.
    std::unique_ptr<eng::Runtime> runtime(bool copiesAsWindow = false) const {
        eng::RuntimeOptions o;
        o.headless = true;
        o.assetDir = dir_;
        o.documentsDir = dir_ + "/docs";
        o.echoConsole = false;
        o.headlessCopiesAsWindow = copiesAsWindow;
        return std::make_unique<eng::Runtime>(o);
    }

private:
    void make(const std::string& file, int w, int h, const std::function<Uint32(int, int)>& colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = colour(x, y);
        EXPECT_EQ(IMG_SavePNG(s, (dir_ + "/" + file).c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::string dir_;
};

// Turned and mirrored pictures land where the display's own transform puts
// them, whether copied as rectangles (a window) or drawn as triangles.
TEST(Render, TurnedAndMirroredPicturesLandWhereTheTransformPutsThem) {
    struct Look {
        double rotation, xScale, yScale;
    };
    const Look looks[] = {{0, 1, 1},    {30, 1, 1},    {90, 1, 1},     {90, -1, 1}, {180, 1, 1}, {200, 1, -1},
                          {270, 1, -1}, {-45, -1, -1}, {0, 1.5, -0.5}, {120, 2, 1}, {0, -1, 1},  {0, 1, -1}};
    struct Quarter {
        double lx, ly;
        testing_support::Rgba colour;
    };
    const Quarter quarters[] = {{20, 10, {255, 0, 0, 255}},
                                {60, 10, {0, 255, 0, 255}},
                                {20, 30, {0, 0, 255, 255}},
                                {60, 30, {255, 255, 0, 255}}};
    TestPictures pictures;
    for (const Look& l : looks)
        for (bool copies : {false, true}) {
            SCOPED_TRACE(testing::Message() << "rotation " << l.rotation << ", scale " << l.xScale << " x " << l.yScale
                                            << (copies ? ", copied" : ", painted"));
            auto rt = pictures.runtime(copies);
            PictureDir dir("turned");
            auto img = eng::newImage(*rt->stage(), "quarters.png", 80, 40, 240, 160);
            img->rotation = l.rotation;
            img->xScale = l.xScale;
            img->yScale = l.yScale;
            const Picture frame = dir.frame(*rt, "frame.png");
            for (const Quarter& q : quarters) {
                double cx, cy;
                img->localToContent(q.lx, q.ly, cx, cy);
                const testing_support::Rgba seen = frame.at(int(cx), int(cy));
                EXPECT_EQ(seen, q.colour) << "at " << cx << ", " << cy;
            }
        }
}

// The red levels a frame shows in a box: one opaque orange picture over the
// black clear gives 0 and 255 alone when sampled nearest.
struct Levels {
    int distinct = 0;  // different values of red
    long between = 0;  // pixels neither black nor the picture's red
};
Levels redLevels(const Picture& f, const testing_support::PixelBox& box) {
    bool seen[256] = {};
    Levels l;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, f.height()); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, f.width()); ++x) {
            const uint8_t r = f.at(x, y).r;
            if (!seen[r]) ++l.distinct;
            seen[r] = true;
            if (r != 0 && r != 255) ++l.between;
        }
    return l;
}

// A turned or scaled picture is smoothed, its edges too: the edge pixels
// step through levels between the picture and what is under it (a turned
// edge through many), where nearest sampling shows only the two.
TEST(Render, TurnedAndScaledPicturesAreSmoothed) {
    struct Look {
        const char* what;
        double x, y, rotation, xScale, yScale;
        int levels;  // at least, black and the picture's red among them
    };
    const Look looks[] = {
        {"turned", 240, 160, 30, 1, 1, 12},
        {"turned a little", 240, 160, 3, 1, 1, 12},
        {"scaled, off whole pixels", 240.3, 160.6, 0, 1.37, 1.37, 4},
        {"shrunk", 240, 160, 0, 0.63, 0.63, 4},
        {"mirrored and turned", 240, 160, 200, -1, 1.5, 12},
    };
    TestPictures pictures;
    for (const Look& l : looks) {
        SCOPED_TRACE(l.what);
        auto rt = pictures.runtime();
        PictureDir dir("smoothed");
        auto img = eng::newImage(*rt->stage(), "plank.png", 40, 10, l.x, l.y);
        img->rotation = l.rotation;
        img->xScale = l.xScale;
        img->yScale = l.yScale;
        const Picture frame = dir.frame(*rt, "frame.png");
        const Levels seen = redLevels(frame, testing_support::PixelBox{180, 110, 300, 210});
        EXPECT_GE(seen.distinct, l.levels);
        EXPECT_GE(seen.between, 20);
        EXPECT_EQ(frame.at(240, 160), (testing_support::Rgba{255, 128, 0, 255})) << "the middle is the picture's own";
    }
}

// A picture shown a texel to a pixel, unturned, is copied exactly: every
// pixel its texel, nothing around it. A turn too small to move its corners
// by a twentieth of a pixel (a piece at rest) leaves it so.
TEST(Render, APictureShownATexelToAPixelIsCopiedExactly) {
    struct Place {
        const char* what;
        double rotation;
        bool copies;
    };
    const Place places[] = {
        {"unturned, painted", 0, false}, {"unturned, copied", 0, true}, {"turned by a hair", 0.001, false}};
    TestPictures pictures;
    const Picture quarters = Picture::load(pictures.path("quarters.png"));
    ASSERT_EQ(quarters.width(), 80);
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        auto rt = pictures.runtime(p.copies);
        PictureDir dir("exact");
        auto img = eng::newImage(*rt->stage(), "quarters.png", 80, 40, 240, 160);
        img->rotation = p.rotation;
        const Picture frame = dir.frame(*rt, "frame.png");
        long wrong = 0;
        for (int y = 130; y < 190; ++y)
            for (int x = 190; x < 290; ++x) {
                const bool inside = x >= 200 && x < 280 && y >= 140 && y < 180;
                const testing_support::Rgba want =
                    inside ? quarters.at(x - 200, y - 140) : testing_support::Rgba{0, 0, 0, 255};
                if (!(frame.at(x, y) == want)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A smoothed picture keeps its tint and fade, and a frame of a sheet shows
// nothing of the frame beside it, also at its smoothed edges.
TEST(Render, SmoothedPicturesKeepTheirTintFadeAndFrame) {
    TestPictures pictures;
    for (bool copies : {false, true}) {
        SCOPED_TRACE(copies ? "copied" : "painted");
        auto rt = pictures.runtime(copies);
        PictureDir dir("smoothed-looks");
        auto plank = eng::newImage(*rt->stage(), "plank.png", 40, 10, 120, 160);
        plank->rotation = 30;
        plank->tint = {0, 255, 255, 255};
        plank->alpha = 0.5;
        eng::SpriteSheet sheet{"sheet.png", 20, 20, 40, 20, 2};
        auto red = eng::newSprite(*rt->stage(), sheet, {{"all", {1, 2}, 1000, 0}});
        red->x = 300, red->y = 160, red->rotation = 30;
        auto green = eng::newSprite(*rt->stage(), sheet, {{"all", {1, 2}, 1000, 0}});
        green->x = 400, green->y = 160, green->rotation = 30;
        green->setFrame(2);
        const Picture frame = dir.frame(*rt, "frame.png");
        const testing_support::Rgba mid = frame.at(120, 160);
        EXPECT_LE(mid.r, 2);
        EXPECT_NEAR(mid.g, 64, 2);
        EXPECT_LE(mid.b, 2);
        EXPECT_EQ(frame.at(300, 160), (testing_support::Rgba{255, 0, 0, 255}));
        EXPECT_EQ(frame.at(400, 160), (testing_support::Rgba{0, 255, 0, 255}));
        long redOverGreen = 0, greenOverRed = 0;
        for (int y = 140; y < 180; ++y)
            for (int x = 275; x < 425; ++x) {
                const testing_support::Rgba c = frame.at(x, y);
                if (x < 350 && c.g > 0) ++greenOverRed;
                if (x >= 350 && c.r > 0) ++redOverGreen;
            }
        EXPECT_EQ(greenOverRed, 0);
        EXPECT_EQ(redOverGreen, 0);
    }
}

// A smoothed picture paints the same colours into a window's pixels (no
// alpha) as into the headless renderer's, so that the tests' pictures are
// what a window shows: here a see-through, tinted and faded picture, turned.
TEST(Render, SmoothingPaintsAWindowsPixelsAsItPaintsHeadlessOnes) {
    std::vector<uint32_t> texels(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            texels[size_t(y) * 32 + x] = uint32_t(x * 8) << 24 | 0x00c08040u | uint32_t(y * 16) << 8;
    const eng::Premultiplied pic(texels.data(), 32 * 4, 32, 16, true);
    eng::SmoothPlace place;
    place.a = std::cos(0.5) * 1.7, place.b = std::sin(0.5) * 1.7, place.c = -std::sin(0.5) * 1.7,
    place.d = std::cos(0.5) * 1.7;
    place.tx = 30.3, place.ty = 5.6;
    place.srcW = 32, place.srcH = 16;
    place.tint = {200, 255, 120, 180};
    std::vector<std::vector<uint32_t>> painted;
    for (Uint32 format : {Uint32(SDL_PIXELFORMAT_ARGB8888), Uint32(SDL_PIXELFORMAT_RGB888)}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 64, 32, format);
        ASSERT_TRUE(s);
        ASSERT_TRUE(eng::paintable(s));
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 20, 90, 160));
        eng::paintSmooth(s, pic, place);
        painted.emplace_back();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                painted.back().push_back(
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] &
                    0xffffff);
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(painted[0], painted[1]);
    const auto background = 20u << 16 | 90u << 8 | 160u;
    EXPECT_GT(std::count_if(painted[0].begin(), painted[0].end(), [&](uint32_t p) { return p != background; }), 400);
}

// Smoothing paints nothing outside the picture's own box, whatever the place:
// edges a hair off the axes (a piece at rest on a window of no whole scale),
// scales far below or above a pixel a texel, places no int holds, no place.
TEST(Render, SmoothingPaintsNothingOutsideThePicturesBoxWhateverThePlace) {
    std::vector<uint32_t> texels(24 * 12, 0xffff0000u);
    const eng::Premultiplied pic(texels.data(), 24 * 4, 24, 12, true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct Case {
        const char* what;
        double turn, scale, tx, ty;
    } cases[] = {
        {"turned by a hair, scaled by 2.08", 3e-10, 1000.0 / 480, 20.3, 30.6},
        {"turned by a hair the other way", -5e-9, 1000.0 / 480, 20.3, 30.6},
        {"turned by a hair from a quarter turn", M_PI / 2 + 1e-10, 1.5, 60.2, 10.4},
        {"shrunk to almost nothing", 0.3, 6e-7, 40, 30},
        {"grown past any window", 0.3, 5e4, 40, 30},
        {"far off the surface", 0.2, 1.5, 1e12, -1e12},
        {"at no place", 0.2, 1.5, nan, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SmoothPlace place;
        const double k = std::cos(c.turn) * c.scale, s = std::sin(c.turn) * c.scale;
        place.a = k, place.b = s, place.c = -s, place.d = k, place.tx = c.tx, place.ty = c.ty;
        place.srcW = 24, place.srcH = 12;
        place.tint = {255, 255, 255, 255};
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(out);
        SDL_FillRect(out, nullptr, 0);
        eng::paintSmooth(out, pic, place);
        // The box the four corners span, a pixel's coverage around it allowed.
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const auto& [u, v] : {std::pair{0.0, 0.0}, {24.0, 0.0}, {0.0, 12.0}, {24.0, 12.0}}) {
            const double x = place.a * u + place.c * v + place.tx, y = place.b * u + place.d * v + place.ty;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        int outside = 0;
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                const uint32_t p =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(out->pixels) + y * out->pitch)[x];
                const bool inBox = x + 1 > x0 && x < x1 && y + 1 > y0 && y < y1;
                if (p != 0 && !inBox) ++outside;
            }
        EXPECT_EQ(outside, 0);
        SDL_FreeSurface(out);
    }
}

// A large picture that is mostly see-through shows its shown parts where
// they belong, also moved and scaled, and nothing of the rest.
TEST(Render, ALargeSeeThroughPictureShowsItsShownPartsWhereTheyBelong) {
    struct Place {
        double x, y, scale;
    };
    const Place places[] = {{240, 160, 1}, {250.5, 141.25, 1}, {200, 170, 0.75}, {245, 165, 1.1}};
    TestPictures pictures;
    for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y << ", scale " << p.scale);
        auto rt = pictures.runtime();
        PictureDir dir("patches");
        auto img = eng::newImage(*rt->stage(), "patches.png", 480, 320, p.x, p.y);
        img->xScale = img->yScale = p.scale;
        const Picture frame = dir.frame(*rt, "frame.png");
        auto seen = [&](double lx, double ly) {
            double cx, cy;
            img->localToContent(lx, ly, cx, cy);
            const bool inside = cx >= 0 && cy >= 0 && cx < frame.width() && cy < frame.height();
            EXPECT_TRUE(inside) << lx << ", " << ly << " is off the frame";
            return inside ? frame.at(int(cx), int(cy)) : testing_support::Rgba{};
        };
        EXPECT_EQ(seen(30, 20), (testing_support::Rgba{255, 0, 0, 255}));
        const testing_support::Rgba green = seen(315, 275);
        EXPECT_GT(green.g, 100);
        EXPECT_EQ(green.r, 0);
        for (auto [lx, ly] : {std::pair{240.0, 160.0}, {100.0, 20.0}, {315.0, 200.0}, {30.0, 300.0}})
            EXPECT_EQ(seen(lx, ly), (testing_support::Rgba{0, 0, 0, 255})) << lx << ", " << ly;
    }
}

// Under an opaque picture that covers the whole frame nothing shows, and the
// renderer may leave it out; under anything less it shows.
TEST(Render, OnlyAnOpaquePictureOverTheWholeFrameHidesWhatIsUnderIt) {
    struct Cover {
        const char* what;
        const char* file;
        double x, rotation, alpha;
        bool hides;
    };
    const Cover covers[] = {
        {"opaque over the frame", "opaque.png", 240, 0, 1, true}, {"half faded", "opaque.png", 240, 0, 0.5, false},
        {"a transparent pixel", "holed.png", 240, 0, 1, false},   {"turned a little", "opaque.png", 240, 3, 1, false},
        {"moved a little", "opaque.png", 244, 0, 1, false},
    };
    TestPictures pictures;
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.what);
        auto rt = pictures.runtime();
        PictureDir dir("cover");
        auto under = eng::newRect(*rt->stage(), 0, 0, 480, 320);
        under->fill = {250, 250, 250, 255};
        auto cover = eng::newImage(*rt->stage(), c.file, 480, 320, c.x, 160);
        cover->rotation = c.rotation;
        cover->alpha = c.alpha;
        const Picture with = dir.frame(*rt, "with.png");
        under->isVisible = false;
        const Picture without = dir.frame(*rt, "without.png");
        EXPECT_EQ(samePicture(with, without), c.hides);
    }
}

// What reaches into the frame is drawn, also when its box is mostly outside
// it, or only its stroke reaches in.
TEST(Render, ObjectsAtAndPastTheEdgesShowWhatReachesIn) {
    struct Place {
        const char* what;
        std::function<eng::ObjPtr(eng::Group& stage)> make;
    };
    const Place places[] = {
        {"picture over the left edge",
         [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, -36, 160); }},
        {"picture over the right edge",
         [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, 516, 160); }},
        {"picture over the top edge",
         [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, 240, -16); }},
        {"picture over the bottom edge",
         [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, 240, 336); }},
        {"turned picture with a corner in",
         [](eng::Group& stage) {
             auto i = eng::newImage(stage, "quarters.png", 80, 40, -38, -8);
             i->rotation = 45;
             return i;
         }},
        {"stroke of a box outside",
         [](eng::Group& stage) {
             auto r = eng::newRect(stage, -50, 100, 48, 40);
             r->fill = {0, 0, 0, 0};
             r->stroke = {255, 255, 255, 255};
             r->strokeWidth = 8;
             return r;
         }},
        {"ring of a circle outside",
         [](eng::Group& stage) {
             auto c = eng::newCircle(stage, 240, 335, 14);
             c->fill = {0, 0, 0, 0};
             c->stroke = {255, 255, 255, 255};
             c->strokeWidth = 6;
             return c;
         }},
        {"picture in a moved group",
         [](eng::Group& stage) {
             auto g = eng::newGroup(stage);
             g->x = -480;
             eng::newImage(*g, "quarters.png", 80, 40, 500, 160);
             return g;
         }},
    };
    TestPictures pictures;
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        auto rt = pictures.runtime();
        PictureDir dir("edges");
        auto o = p.make(*rt->stage());
        const Picture with = dir.frame(*rt, "with.png");
        o->isVisible = false;
        EXPECT_FALSE(samePicture(with, dir.frame(*rt, "without.png")));
    }
}

}  // namespace
