// The renderer draws what the display list holds now: texts redrawn when
// their content changes, also after the text cache let them go; objects at
// and past the edges; what an opaque full-screen picture hides; turned and
// mirrored pictures copied as a window copies them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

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
        {"colour", [](eng::Text& t) { t.color = {255, 40, 40, 255}; }, [](eng::Text& t) { t.color = {255, 255, 255, 255}; }},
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
        texts.push_back(eng::newText(*h->stage(), std::to_string(i), 10 + (i % 30) * 16, 8 + (i / 30) * 16, "Helvetica", 8));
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
        make("holed.png", 480, 320, [](int x, int y) -> Uint32 { return x == 200 && y == 100 ? 0x003060a0 : 0xff3060a0; });
    }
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
    const Look looks[] = {{0, 1, 1},   {30, 1, 1},  {90, 1, 1},     {90, -1, 1},  {180, 1, 1},   {200, 1, -1},
                          {270, 1, -1}, {-45, -1, -1}, {0, 1.5, -0.5}, {120, 2, 1}, {0, -1, 1},   {0, 1, -1}};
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
                                            << (copies ? ", copied" : ", triangles"));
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
        {"opaque over the frame", "opaque.png", 240, 0, 1, true},
        {"half faded", "opaque.png", 240, 0, 0.5, false},
        {"a transparent pixel", "holed.png", 240, 0, 1, false},
        {"turned a little", "opaque.png", 240, 3, 1, false},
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
        {"picture over the left edge", [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, -36, 160); }},
        {"picture over the right edge", [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, 516, 160); }},
        {"picture over the top edge", [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, 240, -16); }},
        {"picture over the bottom edge", [](eng::Group& stage) { return eng::newImage(stage, "quarters.png", 80, 40, 240, 336); }},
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
