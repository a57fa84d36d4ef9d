// The alert dialog as a player meets it: drawn in the window above
// everything, answered by a release on one of its buttons or by Enter and
// Escape, taking every touch while it shows, one alert at a time, and gone
// without a trace once answered or cancelled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Scope.h"
#include "support/Harness.h"
#include "support/Pixels.h"
#include "support/RuntimeHelpers.h"

namespace {

using testing_support::alertButtonCentre;
using testing_support::Headless;
using Point = std::pair<double, double>;

// The order is part of the tests: an answer is heard as the button's place counted from 1, and
// Escape takes the last place, so it gives 2 with kTwo and 3 with kThree.
const std::vector<std::string> kTwo{"Yes", "Cancel"}, kThree{"Save", "Discard", "Cancel"};

// The listener keeps a reference to heard, so the vector has to outlive the time in which the
// alert can still be answered.
eng::AlertHandle show(eng::Runtime& rt, std::vector<int>& heard, const std::vector<std::string>& buttons = kTwo) {
    return rt.services().showAlert("Are You Sure?", "Your current game will end.", buttons,
                                   [&heard](int i) { heard.push_back(i); });
}

// One frame runs after each event, so the phases of a press reach the dialog in separate frames.
// The id tells fingers apart; rows with a single finger leave it at 0.
void touch(eng::Runtime& rt, eng::TouchPhase phase, Point at, int id = 0) {
    rt.input().injectTouch(phase, at.first, at.second, id);
    rt.frame();
}

// Runs a frame for each key, so a test that needs two keys within one frame has to inject them
// itself.
void key(eng::Runtime& rt, eng::Key k) {
    rt.input().injectKey(k);
    rt.frame();
}

// Worked out anew from the pictures on screen at each call, so it only gives a usable point while
// the alert shows; after that it is (-1, -1).
Point button(eng::Runtime& rt, int i) { return alertButtonCentre(rt, i); }

// Each row of the table raises an alert in a runtime of its own, acts on it, and compares
// everything the listener heard with the row's list.
TEST(AlertDialog, ItsButtonsAnswerByTouchAndByKeys) {
    using P = eng::TouchPhase;
    // The first point is on the screen but clear of the buttons; the second lies off it on both
    // axes, x below 0 and y beyond 320.
    const Point off{240, 30}, outside{-10, 400};
    struct Case {
        const char* name;
        std::vector<std::string> buttons;
        std::function<void(eng::Runtime&)> act;
        // The complete list of answers expected. An empty one also means that the alert must still
        // be showing after the act.
        std::vector<int> heard;
    } cases[] = {
        {"a tap on the first button",
         kTwo,
         [](eng::Runtime& rt) { testing_support::touchTap(rt, button(rt, 1).first, button(rt, 1).second); },
         {1}},
        {"a tap on the last button",
         kTwo,
         [](eng::Runtime& rt) { testing_support::touchTap(rt, button(rt, 2).first, button(rt, 2).second); },
         {2}},
        {"a tap on the middle one of three",
         kThree,
         [](eng::Runtime& rt) { testing_support::touchTap(rt, button(rt, 2).first, button(rt, 2).second); },
         {2}},
        {"Enter chooses the first", kThree, [](eng::Runtime& rt) { key(rt, eng::Key::Enter); }, {1}},
        {"Escape chooses the last", kThree, [](eng::Runtime& rt) { key(rt, eng::Key::Escape); }, {3}},
        {"a press released off its button",
         kTwo,
         [&](eng::Runtime& rt) {
             // The press starts on a button, but the release decides: let go elsewhere, it answers
             // nothing and the alert stays.
             touch(rt, P::Began, button(rt, 1));
             touch(rt, P::Moved, off);
             touch(rt, P::Ended, off);
         },
         {}},
        {"a press dragged off and back on",
         kTwo,
         [&](eng::Runtime& rt) {
             // The same point serves the press, the return and the release, so leaving the button
             // for a while is the only difference from a plain tap.
             const Point yes = button(rt, 1);
             touch(rt, P::Began, yes);
             touch(rt, P::Moved, off);
             touch(rt, P::Moved, yes);
             touch(rt, P::Ended, yes);
         },
         {1}},
        {"a press on one button released on the other",
         kTwo,
         [](eng::Runtime& rt) {
             // Both ends of the touch are on buttons, yet neither answers, because press and
             // release must be on the same one.
             touch(rt, P::Began, button(rt, 1));
             touch(rt, P::Ended, button(rt, 2));
         },
         {}},
        {"a press beside the buttons released on one",
         kTwo,
         [&](eng::Runtime& rt) {
             touch(rt, P::Began, off);
             touch(rt, P::Ended, button(rt, 1));
         },
         {}},
        {"a touch from outside the screen",
         kTwo,
         [&](eng::Runtime& rt) {
             // A touch that began off the screen does not become a press by ending on a button.
             touch(rt, P::Began, outside);
             touch(rt, P::Ended, button(rt, 1));
         },
         {}},
        {"a cancelled press",
         kTwo,
         [](eng::Runtime& rt) {
             // The point is still over the button, so only the phase separates this from a tap: a
             // cancelled touch ends without choosing.
             touch(rt, P::Began, button(rt, 1));
             touch(rt, P::Cancelled, button(rt, 1));
         },
         {}},
        {"a second finger presses nothing while the first holds a button",
         kTwo,
         [](eng::Runtime& rt) {
             // Finger 1 makes a whole tap on Cancel while finger 0 holds Yes. That tap must go
             // unheard, and finger 0's release then answers 1.
             touch(rt, P::Began, button(rt, 1), 0);
             touch(rt, P::Began, button(rt, 2), 1);
             touch(rt, P::Ended, button(rt, 2), 1);
             touch(rt, P::Ended, button(rt, 1), 0);
         },
         {1}},
        {"an answer that names no button", kTwo, [](eng::Runtime& rt) { rt.headlessServices().answerAlert(3); }, {}},
        {"two keys in one frame answer once",
         kTwo,
         [](eng::Runtime& rt) {
             // Both keys wait for the same frame. Escape came first and answers 2; Enter then
             // finds no alert left to answer, so the list is {2} and not {2, 1}.
             rt.input().injectKey(eng::Key::Escape);
             rt.input().injectKey(eng::Key::Enter);
             rt.frame();
         },
         {2}},
        {"the tests' answer", kTwo, [](eng::Runtime& rt) { rt.headlessServices().answerAlert(1); }, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless h;
        std::vector<int> heard;
        show(*h, heard, c.buttons);
        h->frame();
        c.act(*h);
        h->frame();
        EXPECT_EQ(heard, c.heard);
        // Taken from the expected list, not from what was heard, so the checks on the dialog
        // itself do not lean on the listener's result.
        const bool answered = !c.heard.empty();
        EXPECT_EQ(h->services().shownAlert() == nullptr, answered);
        EXPECT_EQ(h->dialogLayer()->children().empty(), answered);
        // Nothing more answers it.
        key(*h, eng::Key::Enter);
        // An answered row stays at one answer. In an unanswered row this Enter is the first to
        // count, 0 + 1 = 1, which shows that the dialog was still working.
        EXPECT_EQ(heard.size(), answered ? 1u : c.heard.size() + 1);
    }
}

// A touch-taking object and the screen's listeners under the dialog hear
// nothing while it shows; the touches under way when it came end for them
// as cancelled.
TEST(AlertDialog, ItTakesEveryTouchWhileItShows) {
    Headless h;
    std::vector<std::string> log;
    // Indexed by the phase's numeric value, so the names must stand in the order of the enum.
    const char* phases[] = {"began", "moved", "ended", "cancelled"};
    // Covers the left half of the screen only. Its handler returns true to take the touch, so the
    // screen's listeners hear just the touches that begin on the right half.
    auto under = eng::newRect(*h->stage(), 0, 0, 240, 320);
    under->touch = [&](const eng::TouchEvent& e) {
        log.push_back(std::string("object ") + phases[static_cast<int>(e.phase)]);
        return true;
    };
    h->listeners().onTouch(
        [&](const eng::TouchEvent& e) { log.push_back(std::string("screen ") + phases[static_cast<int>(e.phase)]); });
    h->listeners().onTap([&](const eng::TapEvent&) { log.push_back("tap"); });
    const Point left{100, 40}, right{400, 40};

    // One finger is held by the object and one by the screen before the alert is asked for, so
    // both kinds of owner have a touch to lose.
    touch(*h, eng::TouchPhase::Began, left, 0);
    touch(*h, eng::TouchPhase::Began, right, 1);
    std::vector<int> heard;
    show(*h, heard);
    h->frame();
    // The fingers go on moving and lift under the dialog. None of this may be logged: each owner
    // has already heard its one cancel, and no tap may follow.
    touch(*h, eng::TouchPhase::Moved, left, 0);
    touch(*h, eng::TouchPhase::Moved, right, 1);
    touch(*h, eng::TouchPhase::Ended, left, 0);
    touch(*h, eng::TouchPhase::Ended, right, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"object began", "screen began", "object cancelled", "screen cancelled"}));

    log.clear();
    // The touches fall on the object, on the bare stage and outside the screen; the drag after
    // them starts over the bare half and ends over the object.
    for (Point p : {left, right, Point{-20, 500}}) testing_support::touchTap(*h, p.first, p.second);
    testing_support::touchDrag(*h, 400, 100, 100, 100);
    EXPECT_TRUE(log.empty()) << log.front();
    // Touches beside the buttons do not answer the alert either.
    EXPECT_TRUE(heard.empty());

    key(*h, eng::Key::Escape);
    EXPECT_EQ(heard, std::vector<int>{2});
    testing_support::touchTap(*h, left.first, left.second);
    testing_support::touchTap(*h, right.first, right.second);
    // With the alert gone touches arrive as before. Only the right one ends in a tap for the
    // screen, since the object took the left one.
    EXPECT_EQ(log, (std::vector<std::string>{"object began", "object ended", "screen began", "screen ended", "tap"}));
    under->removeSelf();
}

// However it ends, the dialog's objects and its key listener go, and what is
// left is what was there before it; a cancelled one hears nothing after.
TEST(AlertDialog, ItLeavesNothingBehind) {
    // byScope picks who raises the alert, the scope or the services directly; answered tells
    // whether the listener is to hear anything. The end function is given the runtime, handle and
    // scope, and uses what its way of ending needs.
    struct Case {
        const char* name;
        bool byScope, answered;
        std::function<void(eng::Runtime&, const eng::AlertHandle&, game::Scope&)> end;
    } cases[] = {
        {"a tap on a button", false, true,
         [](eng::Runtime& rt, auto&, auto&) {
             testing_support::touchTap(rt, button(rt, 2).first, button(rt, 2).second);
         }},
        {"Enter", false, true, [](eng::Runtime& rt, auto&, auto&) { key(rt, eng::Key::Enter); }},
        {"its handle cancelled", false, false,
         [](eng::Runtime& rt, const eng::AlertHandle& a, auto&) { rt.services().cancelAlert(a); }},
        {"its scope ended", true, false, [](eng::Runtime&, auto&, game::Scope& scope) { scope.endAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless h;
        h->frame();
        // The baseline is taken before the scope and the alert exist, so whatever either leaves
        // behind shows as a difference at the end.
        const testing_support::Counts before = testing_support::counts(*h);
        game::GameState notStarted;
        game::Scope scope(*h, notStarted);
        std::vector<int> heard;
        eng::AlertHandle handle;
        // On the scope's path handle keeps its default value; the row that ends the scope does not
        // use it.
        if (c.byScope)
            scope.showAlert("Are You Sure?", "Your current game will end.", kTwo,
                            [&heard](int i) { heard.push_back(i); });
        else handle = show(*h, heard);
        h->frame();
        // Read while the dialog still shows, because the tap after its end has to land where the
        // button was and the look-up would no longer find it.
        const Point at = button(*h, 1);
        EXPECT_GT(testing_support::counts(*h).objects, before.objects);
        EXPECT_EQ(testing_support::counts(*h).listeners, before.listeners + 1);
        c.end(*h, handle, scope);
        h->frame();
        EXPECT_EQ(testing_support::counts(*h), before);
        EXPECT_FALSE(h->services().shownAlert());
        key(*h, eng::Key::Enter);
        testing_support::touchTap(*h, at.first, at.second);
        // The late Enter and tap must add nothing: an answered alert stays at one answer, a
        // cancelled one at none.
        EXPECT_EQ(heard.size(), c.answered ? 1u : 0u);
    }
}

// Alerts asked for while one shows wait their turn; a waiting one that is
// cancelled never shows.
TEST(AlertDialog, OneAlertShowsAtATime) {
    Headless h;
    std::vector<std::string> heard;
    auto ask = [&](const std::string& title) {
        // title is copied into the listener because the string it refers to is a temporary that
        // ends with the call to ask, long before the answer comes.
        return h->services().showAlert(title, "", kTwo,
                                       [&heard, title](int i) { heard.push_back(title + " " + std::to_string(i)); });
    };
    ask("first");
    const eng::AlertHandle second = ask("second");
    ask("third");
    h->frame();
    ASSERT_TRUE(h->services().shownAlert());
    EXPECT_EQ(h->services().shownAlert()->title, "first");
    // Waiting alerts have no objects on the layer yet.
    EXPECT_EQ(h->dialogLayer()->numChildren(), 1u);
    // Cancelled while it still waits behind the first, so the answer to the first must pass the
    // turn straight to the third.
    h->services().cancelAlert(second);
    key(*h, eng::Key::Escape);
    ASSERT_TRUE(h->services().shownAlert());
    EXPECT_EQ(h->services().shownAlert()->title, "third");
    EXPECT_EQ(h->dialogLayer()->numChildren(), 1u);
    key(*h, eng::Key::Enter);
    // Escape gave the first alert its last button, 2, and Enter gave the third its first, 1. The
    // cancelled second is not heard at all.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "third 1"}));
    EXPECT_FALSE(h->services().shownAlert());

    // An alert without buttons still has one to answer it by.
    std::vector<int> answers;
    h->services().showAlert("Note", "", {}, [&answers](int i) { answers.push_back(i); });
    h->frame();
    EXPECT_EQ(h->services().shownAlert()->buttons, std::vector<std::string>{"OK"});
    testing_support::touchTap(*h, button(*h, 1).first, button(*h, 1).second);
    EXPECT_EQ(answers, std::vector<int>{1});
}

// A long message is broken into lines, a line break in it always breaks, and
// the panel with its lines and buttons stays on the screen; what cannot fit
// is cut, and the cut shows.
TEST(AlertDialog, ALongMessageWrapsInsideTheScreen) {
    // The shorter message has to fit whole; the longer one is too much for the panel and has to be
    // cut.
    for (int count : {40, 400}) {
        SCOPED_TRACE(std::to_string(count) + " words");
        Headless h;
        std::string words;
        // Numbered words make a lost or misplaced one show in the comparison. Each is followed by
        // a space, the last included, to match how the lines are joined below.
        for (int i = 0; i < count; ++i) words += "word" + std::to_string(i) + " ";
        h->services().showAlert("Are You Sure?", "First line\n" + words, kThree, {});
        h->frame();
        const eng::ObjPtr panel = testing_support::findOnDialogs(*h, "alertPanel");
        ASSERT_TRUE(panel);
        const testing_support::PixelBox box = testing_support::screenBox(*panel);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, 480);
        EXPECT_LE(box.bottom, 320);
        std::vector<std::string> lines;
        eng::forEachObject(panel, [&](const eng::ObjPtr& o) {
            // The message's lines are told from the panel's other texts by their font, so a change
            // of the message font has to be made here too.
            if (o->kind != eng::Kind::Text || static_cast<const eng::Text&>(*o).font != "Helvetica") return;
            lines.push_back(static_cast<const eng::Text&>(*o).text());
            const testing_support::PixelBox t = testing_support::screenBox(*o);
            EXPECT_GE(t.left, box.left) << lines.back();
            EXPECT_LE(t.right, box.right) << lines.back();
        });
        ASSERT_GT(lines.size(), 3u);
        EXPECT_EQ(lines.front(), "First line");
        std::string joined;
        // Starts at 1 to leave out "First line", which stands alone although more words would have
        // fitted beside it.
        for (size_t i = 1; i < lines.size(); ++i) joined += lines[i] + " ";
        if (count == 40) {
            EXPECT_EQ(joined, words) << "a word was lost or moved";
        } else {
            // The last five characters are the cut mark with its spaces: "word0 word1 ... " leaves
            // "word0 word1". What remains must be the beginning of the message, which rfind from
            // position 0 tests.
            EXPECT_EQ(words.rfind(joined.substr(0, joined.size() - 5), 0), 0u) << joined;
            EXPECT_EQ(joined.substr(joined.size() - 5), " ... ");
        }
        for (int i = 1; i <= 3; ++i) {
            const testing_support::PixelBox b =
                testing_support::screenBox(*testing_support::findOnDialogs(*h, "alertButton" + std::to_string(i)));
            EXPECT_GE(b.left, box.left);
            EXPECT_LE(b.right, box.right);
            EXPECT_LE(b.bottom, box.bottom);
        }
    }
}

// What a player sees: the shaded screen, the panel and its buttons drawn
// above everything, also above what the stage raises later, the title in its
// colour, and a pressed button's own look.
TEST(AlertDialog, ItIsDrawnAboveEverything) {
    Headless h;
    testing_support::PictureDir dir("alert-dialog");
    auto backdrop = eng::newRect(*h->stage(), 0, 0, 480, 320);
    backdrop->fill = {128, 128, 128, 255};
    const testing_support::Picture plain = dir.frame(*h, "plain.png");
    std::vector<int> heard;
    show(*h, heard);
    h->frame();
    auto late = eng::newRect(*h->stage(), 0, 0, 480, 320);  // raised on the stage after the dialog came
    late->fill = {0, 200, 0, 255};
    // Hidden for the first picture and visible for the second, so the two differ only by the green
    // rectangle; a difference within the panel would be the stage showing through.
    late->isVisible = false;
    const testing_support::Picture shown = dir.frame(*h, "shown.png");
    late->isVisible = true;
    const testing_support::Picture raised = dir.frame(*h, "raised.png");
    const eng::ObjPtr panel = testing_support::findOnDialogs(*h, "alertPanel");
    ASSERT_TRUE(panel);
    // Within its rounded corners.
    const testing_support::PixelBox inner = testing_support::screenBox(*panel).grown(-16);
    EXPECT_EQ(shown.against(raised, inner).inside, 0) << "the stage shows through the panel";
    // Has to go before the later pictures, which are compared with the one taken while it was
    // hidden.
    late->removeSelf();

    // The shade darkens the screen around the panel.
    const testing_support::Rgba corner = shown.at(10, 10);
    // The backdrop is an even grey of 128, so its red must drop below 98 here, and red equal to
    // green shows that the shade adds no tint.
    EXPECT_LT(corner.r, plain.at(10, 10).r - 30);
    EXPECT_EQ(corner.r, corner.g);

    testing_support::expectSeen(*h, dir, "panel", panel, 0.9);
    for (int i : {1, 2})
        testing_support::expectSeen(*h, dir, "button" + std::to_string(i),
                                    testing_support::findOnDialogs(*h, "alertButton" + std::to_string(i)), 0.7);

    // The title is drawn in its yellow.
    eng::ObjPtr title;
    // Matched by colour as well as by words, so another text with the same words in a different
    // colour is not taken for the title.
    eng::forEachObject(h->dialogLayer(), [&](const eng::ObjPtr& o) {
        if (o->kind == eng::Kind::Text && static_cast<const eng::Text&>(*o).text() == "Are You Sure?" &&
            static_cast<const eng::Text&>(*o).color.b == 106)
            title = o;
    });
    ASSERT_TRUE(title);
    const testing_support::PixelBox t = testing_support::screenBox(*title);
    long yellow = 0;
    for (int y = t.top; y < t.bottom; ++y)
        for (int x = t.left; x < t.right; ++x) {
            const testing_support::Rgba p = shown.at(x, y);
            yellow += p.r > 200 && p.g > 180 && p.b < 160;
        }
    // Letters fill only part of their box, so a tenth of it is enough: a box of 120 by 20 needs
    // more than 240 yellow pixels.
    EXPECT_GT(yellow, (t.right - t.left) * (t.bottom - t.top) / 10);

    // A pressed button shows its pressed look, and its own look again once the
    // touch leaves it.
    const eng::ObjPtr yes = testing_support::findOnDialogs(*h, "alertButton1");
    const testing_support::PixelBox b = testing_support::screenBox(*yes);
    touch(*h, eng::TouchPhase::Began, button(*h, 1));
    const testing_support::Picture pressed = dir.frame(*h, "pressed.png");
    // The press must change something within the button's box and nothing anywhere else.
    EXPECT_GT(pressed.against(shown, b).inside, 0);
    EXPECT_EQ(pressed.against(shown, b).outside, 0);
    // The finger moves off but does not lift, so the look must return on leaving alone, with the
    // whole picture the same as before the press.
    touch(*h, eng::TouchPhase::Moved, {240, 30});
    const testing_support::Picture released = dir.frame(*h, "released.png");
    EXPECT_EQ(released.against(shown, released.whole()).inside, 0);
    backdrop->removeSelf();
}

}  // namespace
