// The renderer draws what the display list holds now: texts redrawn when
// their content changes, also after the text cache let them go.
#include <gtest/gtest.h>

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
        auto t = eng::newText(nullptr, "BEST 1230", 240, 160, "Helvetica-Bold", 30);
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
    auto first = eng::newText(nullptr, "FIRST", 240, 160, "Helvetica-Bold", 30);
    const Picture shown = dir.frame(*h, "first.png");
    first->isVisible = false;
    for (int i = 0; i < 700; ++i) {
        auto other = eng::newText(nullptr, "OTHER " + std::to_string(i), 240, 160, "Helvetica-Bold", 30);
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
        texts.push_back(eng::newText(nullptr, std::to_string(i), 10 + (i % 30) * 16, 8 + (i / 30) * 16, "Helvetica", 8));
    const Picture all = dir.frame(*h, "all.png");
    EXPECT_TRUE(samePicture(all, dir.frame(*h, "again.png")));
    for (int i : {0, 299, 599}) {
        SCOPED_TRACE(i);
        texts[i]->isVisible = false;
        EXPECT_FALSE(samePicture(all, dir.frame(*h, "one-hidden.png")));
        texts[i]->isVisible = true;
    }
}

}  // namespace
