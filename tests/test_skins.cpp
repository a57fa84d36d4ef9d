// The ring of eight skin screens, Export, Select and the skin globals.
#include <gtest/gtest.h>

#include <set>

#include "MenuTestKit.h"
#include "Settings.h"
#include "app/Game.h"
#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"

using namespace menu_tests;

namespace {

// Skin 1's scene has no number: 1 gives "skinSelect", 3 gives "skinSelect3", and "skinSelect1" is
// never produced. The tests use k from 1 to 8; nothing here checks the range.
std::string sceneOf(int k) { return k == 1 ? "skinSelect" : "skinSelect" + std::to_string(k); }

// A snapshot of the four skin globals. An empty optional means the global was never written, which
// is not the same as holding the default skin's file name. The defaulted comparison covers all
// four fields, so one EXPECT_EQ catches a skin that writes only some of them.
struct Globals {
    std::optional<std::string> skinSelected, skinFly, menuSkin, waitChar;
    bool operator==(const Globals&) const = default;
};

// Returns copies, so a snapshot taken before a tap can still be compared with the globals after
// it.
Globals skinGlobals(Screen& s) {
    const auto& g = s.globals();
    return {g.skinSelected, g.skinFly, g.menuSkin, g.waitChar};
}

// The values that skin 1, the default skin, writes.
const Globals kDefaultSkin{"ghost1-waiting.png", "ghost1.png", "menughost.png", "Character/newGhost1-waiting1.png"};

// Releases Select on skin k once its buttons are shown and lets the popup run out.
void choose(Screen& s, int k) {
    // Goes straight to the scene instead of paging round the ring, so one Screen can make several
    // choices in a row and keep its globals between them.
    s.go(sceneOf(k));
    // The buttons stay hidden until 201 ms; a tap before that would reach nothing.
    s.at(250);
    tapOn(s.rt(), button(s.rt(), "SelectButton"));
    // The popup takes 500 + 1000 + 500 = 2000 ms; the other 600 ms let the fade to the menu finish
    // when the skin can be chosen. For a skin that cannot, the screen simply stays.
    s.rt().advance(2600);
}

}  // namespace

// Runs each of the eight screens twice, once per direction. The neighbours are written out rather
// than computed, so the wrap from 8 to 1 and back is checked against plain names, including the
// missing number of skin 1.
TEST(Skins, RingOfEightScreens) {
    struct Row {
        int skin;
        const char* scene;
        const char* left;
        const char* right;
    } rows[] = {
        {1, "skinSelect", "skinSelect8", "skinSelect2"},  {2, "skinSelect2", "skinSelect", "skinSelect3"},
        {3, "skinSelect3", "skinSelect2", "skinSelect4"}, {4, "skinSelect4", "skinSelect3", "skinSelect5"},
        {5, "skinSelect5", "skinSelect4", "skinSelect6"}, {6, "skinSelect6", "skinSelect5", "skinSelect7"},
        {7, "skinSelect7", "skinSelect6", "skinSelect8"}, {8, "skinSelect8", "skinSelect7", "skinSelect"},
    };
    for (const Row& r : rows) {
        // The first element is spelled as std::pair to fix the type of the list; the second can
        // then be bare braces.
        for (auto [id, target] : {std::pair{"LeftButton", r.left}, {"RightButton", r.right}}) {
            SCOPED_TRACE(std::string(r.scene) + " " + id);
            Screen s;
            s.enter(r.scene);
            auto picture = imageIn(sceneGroup(s.rt()), "Character/Select" + std::to_string(r.skin) + ".png");
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width, 113);
            EXPECT_EQ(picture->height, 139);
            EXPECT_EQ(picture->x, 240);
            s.at(250);
            tapOn(s.rt(), button(s.rt(), id));
            // The change is looked at in two stages: after one frame the request with its effect
            // is recorded, and only after the fade, 600 ms later, is the target the current scene.
            s.rt().frame();
            EXPECT_EQ(lastChange(s.rt()).name, target);
            EXPECT_EQ(lastChange(s.rt()).effect, eng::SceneEffect::fade);
            s.rt().advance(600);
            EXPECT_EQ(s.rt().scenes().currentName(), target);
        }
    }
}

// The order of the rows matters: row i must be child 2 + i of the scene group, behind the
// background and the picture. The positions also serve as touch points further down, where the
// buttons are still hidden.
TEST(Skins, FiveButtonsShownAfter201Ms) {
    struct Row {
        const char* id;
        const char* image;
        const char* pressed;
        double w, h, x, y;
    } rows[] = {
        {"LeftButton", "Select Screen/L_Bt.png", "Select Screen/L_Push_Bt.png", 64, 94, 48, 160},
        {"RightButton", "Select Screen/R_Bt.png", "Select Screen/R_Push_Bt.png", 64, 94, 432, 160},
        {"MainButton", "Select Screen/Main_Bt.png", "Select Screen/Main_Push_Bt.png", 91, 30, 62.4, 30},
        {"ExportButton", "Select Screen/Export_Bt.png", "Select Screen/Export_Push_Bt.png", 91, 30, 417.6, 30},
        {"SelectButton", "Select Screen/Select_Bt.png", "Select Screen/Select_Push_Bt.png", 120, 39, 408, 259.2},
    };
    Screen s;
    s.enter("skinSelect4");
    auto g = sceneGroup(s.rt());
    ASSERT_TRUE(imageIn(g, "Select Screen/background.png"));
    // Stacking: background, picture, then the buttons in this order.
    EXPECT_EQ(std::static_pointer_cast<eng::Image>(g->children()[0])->file, "Select Screen/background.png");
    EXPECT_EQ(std::static_pointer_cast<eng::Image>(g->children()[1])->file, "Character/Select4.png");
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.id);
        auto b = button(s.rt(), r.id);
        ASSERT_TRUE(b);
        EXPECT_EQ(g->children()[2 + i], b);
        EXPECT_EQ(b->defaultImage->file, r.image);
        EXPECT_EQ(b->overImage->file, r.pressed);
        EXPECT_EQ(b->buttonWidth, r.w);
        EXPECT_EQ(b->buttonHeight, r.h);
        EXPECT_NEAR(b->x, r.x, 1e-9);
        EXPECT_NEAR(b->y, r.y, 1e-9);
        EXPECT_FALSE(b->isVisible);
    }
    // Nothing to press before they are shown.
    const size_t changes = testing_support::sceneHistory().size();
    // One frame lasts 1000/30 ms, so the two frames of the loop below end near 167 ms, still short
    // of 201. The check on since() after the loop guards this margin.
    s.at(100);
    // All five touches begin in one frame and end in the next. Each has its own id, i + 1, so that
    // they count as five separate fingers and not as one that jumps about.
    for (int phase = 0; phase < 2; ++phase) {
        for (size_t i = 0; i < std::size(rows); ++i)
            s.rt().input().injectTouch(phase == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Ended, rows[i].x,
                                       rows[i].y, static_cast<int>(i + 1));
        s.rt().frame();
    }
    EXPECT_LT(s.since(), 201);
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);
    EXPECT_TRUE(callsOf(s.rt(), "openURL").empty());
    // Select would have written this global at its release, so an empty one shows that it did not
    // act either; the two checks before it cover the page changes and Export.
    EXPECT_FALSE(s.globals().skinSelected);
    // All five wait for 201 ms: still hidden in the frame at 200 ms, shown in the next.
    s.at(200);
    EXPECT_NEAR(s.since(), 200, 1e-6);
    for (const Row& r : rows) EXPECT_FALSE(button(s.rt(), r.id)->isVisible) << r.id;
    s.rt().frame();
    // Frames fall at 200 and 233.3 ms (700 / 3), so a delay of 201 ms is only seen to have passed
    // at the later one.
    EXPECT_NEAR(s.since(), 700.0 / 3, 1e-6);
    for (const Row& r : rows) EXPECT_TRUE(button(s.rt(), r.id)->isVisible) << r.id;
}

TEST(Skins, PictureBobsAboveAndBelowItsRest) {
    Screen s;
    s.enter("skinSelect2");
    auto picture = imageIn(sceneGroup(s.rt()), "Character/Select2.png");
    ASSERT_TRUE(picture);
    // The first leg covers 5 units, every later one 10, each in 800 ms.
    struct {
        double t, y;
    } rows[] = {{0, 172.8}, {400, 170.3}, {800, 167.8}, {1200, 172.8}, {1600, 177.8}, {2400, 167.8}, {3200, 177.8}};
    // The times are multiples of 100 ms, which is three whole frames, so each sample falls on a
    // frame and can be compared almost exactly.
    for (auto r : rows) {
        s.at(r.t);
        EXPECT_NEAR(picture->y, r.y, 1e-9) << "t = " << r.t;
    }
}

TEST(Skins, MainFlipsStraightToTheMenu) {
    Screen s;
    s.enter("skinSelect6");
    s.at(250);
    tapOn(s.rt(), button(s.rt(), "MainButton"));
    s.rt().frame();
    EXPECT_EQ(lastChange(s.rt()).name, "mainmenu");
    EXPECT_EQ(lastChange(s.rt()).effect, eng::SceneEffect::flip);
    // Start-up passes through this scene once. A Main button that went by way of it would make the
    // count 2.
    EXPECT_EQ(timesEntered(s.rt(), "loadmainmenu"), 1);  // start-up's only
}

TEST(Skins, AReleaseOutsideTheButtonDoesNothing) {
    Screen s;
    s.enter("skinSelect3");
    s.at(250);
    auto& rt = s.rt();
    const size_t changes = testing_support::sceneHistory().size();
    rt.input().injectTouch(eng::TouchPhase::Began, 48, 160);
    rt.frame();
    // LeftButton is 64 wide around x = 48, so it reaches from 16 to 80; a finger at 200 has
    // clearly left it.
    rt.input().injectTouch(eng::TouchPhase::Moved, 200, 160);
    rt.frame();
    rt.input().injectTouch(eng::TouchPhase::Ended, 200, 160);
    rt.frame();
    rt.frame();
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);
    // The abandoned press must not use the button up: it stays active, and the full tap that
    // follows still pages to skin 2.
    EXPECT_TRUE(button(rt, "LeftButton")->isActive);
    tapOn(rt, button(rt, "LeftButton"));
    rt.frame();
    EXPECT_EQ(lastChange(rt).name, "skinSelect2");
}

// Takes both ends of the ring and a screen in between; from skin 8, the trip right and back left
// also crosses the wrap.
TEST(Skins, ExportOpensTheSkinPageOncePerVisit) {
    for (int k : {1, 4, 8}) {
        SCOPED_TRACE(k);
        Screen s;
        s.enter(sceneOf(k));
        s.at(250);
        auto& rt = s.rt();
        // The skins count from 1 but the array from 0, so skin 4 exports kSkinImages[3]. The image
        // address is appended as it is, without escaping.
        const std::string address =
            std::string(settings::kSkinPage) + "/profile/skin/remote?url=" + settings::kSkinImages[k - 1];
        tapOn(rt, button(rt, "ExportButton"));
        tapOn(rt, button(rt, "ExportButton"));
        auto opened = callsOf(rt, "openURL");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].args, std::vector<std::string>{address});
        EXPECT_EQ(rt.scenes().currentName(), sceneOf(k));  // the screen stays
        EXPECT_FALSE(button(rt, "ExportButton")->isActive);

        // Paging away and back makes Export usable again.
        tapOn(rt, button(rt, "RightButton"));
        rt.advance(600);
        // at() counts from t0, so t0 has to move to the arrival on the new screen. Otherwise 250
        // ms would already be past and the tap would come before the buttons are shown.
        s.t0 = rt.now();
        s.at(250);
        tapOn(rt, button(rt, "LeftButton"));
        rt.advance(600);
        ASSERT_EQ(rt.scenes().currentName(), sceneOf(k));
        s.t0 = rt.now();
        s.at(250);
        tapOn(rt, button(rt, "ExportButton"));
        opened = callsOf(rt, "openURL");
        // The list of calls grows over the life of the Screen: the first visit's call is still in
        // it, and the new one is at index 1.
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[1].args, std::vector<std::string>{address});
    }
}

TEST(Skins, SkinAddressSettingsFitTheExportAddress) {
    // The skin page is a scheme and a host; the image addresses go into the
    // query whole, so they must not carry anything that would end or change it.
    const std::string page = settings::kSkinPage;
    const auto scheme = page.find("://");
    ASSERT_NE(scheme, std::string::npos);
    // The search starts behind "://". A further slash, even one at the end, is refused because
    // Export adds its own path, which starts with a slash.
    EXPECT_EQ(page.find('/', scheme + 3), std::string::npos) << page;
    std::set<std::string> distinct;
    for (const char* a : settings::kSkinImages) {
        const std::string address = a;
        SCOPED_TRACE(address);
        // In a query, & starts another parameter, # ends the query, and % and + can be decoded
        // into other characters.
        EXPECT_EQ(address.find_first_of("&#+% ?"), std::string::npos);
        EXPECT_EQ(address.rfind("http", 0), 0u);
        EXPECT_TRUE(address.size() > 4 && address.substr(address.size() - 4) == ".png");
        distinct.insert(address);
    }
    // An address entered twice would shrink the set, and two skins would then export the same
    // picture.
    EXPECT_EQ(distinct.size(), 8u);
}

TEST(Skins, SelectTimeline) {
    // The popup grows in over the default 500 ms on out-exponential easing,
    // holds for 1000 ms and shrinks away over 500 ms on in-exponential easing;
    // a choosable skin then fades to the menu.
    struct Case {
        int skin;
        // Empty for a skin that cannot be chosen: the globals must then stay as they were, and no
        // change of scene may follow the popup.
        std::optional<Globals> written;
        const char* popup;
        bool eventLine;
    } cases[] = {
        {1, kDefaultSkin, "Select Screen/popup1.png", true},
        {3,
         Globals{"Character/ghost1-waiting3.png", "Character/ghost3.png", "Character/menughost_2.png",
                 "Character/newGhost1-waiting3.png"},
         "Select Screen/popup1.png", false},
        {5,
         Globals{"Character/ghost1-waiting5.png", "Character/ghost5.png", "Character/menughost_4.png",
                 "Character/newGhost1-waiting5.png"},
         "Select Screen/popup1.png", false},
        {6, std::nullopt, "Select Screen/popup2.png", false},
        {8, std::nullopt, "Select Screen/popup2.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        Screen s;
        s.enter(sceneOf(c.skin));
        auto& rt = s.rt();
        const Globals before = skinGlobals(s);
        s.at(250);
        // Drops what start-up and entering the screen have logged, so the event line can only come
        // from this tap.
        rt.services().clearConsole();
        auto select = button(rt, "SelectButton");
        tapOn(rt, select);
        s.t0 = rt.now();  // the release
        // The globals are already written at the release, before the popup has grown; leaving the
        // screen early therefore cannot lose the choice.
        EXPECT_EQ(skinGlobals(s), c.written ? *c.written : before);
        EXPECT_EQ(testing_support::consoleHas(rt, "event.id: SelectButton"), c.eventLine);
        auto g = sceneGroup(rt);
        auto popup = imageIn(g, c.popup);
        ASSERT_TRUE(popup);
        EXPECT_EQ(g->children().back(), popup);  // on top of everything
        EXPECT_EQ(popup->width, 231);
        EXPECT_EQ(popup->height, 137);
        const size_t changes = testing_support::sceneHistory().size();

        struct Moment {
            double t, scale, alpha;
        } moments[] = {
            {0, 0.8, 0},
            {300, 0.8 + 0.2 * 0.984375, 0.984375},  // out-exponential: 1 - 2^-6 at 0.6 of the time
            {500, 1, 1},
            {1000, 1, 1},
            {1400, 1, 1},                          // still holding
            {1800, 1 - 0.2 * 0.0625, 1 - 0.0625},  // in-exponential: 2^-4 at 0.6 of the time
            {2000, 0.8, 0},
        };
        // The shrinking starts at 500 + 1000 = 1500 ms, so 1800 is 300 of its 500 ms.
        // In-exponential easing gives 2^(10 * (0.6 - 1)) = 0.0625 there: the scale is 0.9875 and
        // the alpha 0.9375.
        for (const Moment& m : moments) {
            if (m.t > 0) s.at(m.t);
            SCOPED_TRACE("t = " + std::to_string(m.t));
            EXPECT_NEAR(popup->xScale, m.scale, 1e-9);
            EXPECT_NEAR(popup->yScale, m.scale, 1e-9);
            EXPECT_NEAR(popup->alpha, m.alpha, 1e-9);
            EXPECT_EQ(popup->x, 240);
            EXPECT_EQ(popup->y, 160);
            // The request for the menu may come only when the popup is gone: one more change at
            // 2000 ms, none at 1800, and none at all for a skin that cannot be chosen.
            EXPECT_EQ(testing_support::sceneHistory().size(), changes + (m.t >= 2000 && c.written ? 1 : 0));
        }
        if (c.written) {
            EXPECT_EQ(lastChange(rt).name, "mainmenu");
            EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::fade);
            rt.advance(600);
            EXPECT_EQ(rt.scenes().currentName(), "mainmenu");
        } else {
            // The screen stays, the faded popup with it; Select is spent, the rest still work.
            rt.advance(1000);
            EXPECT_EQ(rt.scenes().currentName(), sceneOf(c.skin));
            EXPECT_FALSE(popup->removed());
            tapOn(rt, select);
            rt.advance(3000);
            // The first popup is faded but still in the group, so exactly one match means that the
            // second tap added none. The kind is tested before the cast, which is valid only for
            // an Image.
            EXPECT_EQ(findAllIn(g,
                                [&](const eng::DisplayObject& o) {
                                    return o.name.empty() && o.kind == eng::Kind::Image &&
                                           static_cast<const eng::Image&>(o).file == c.popup;
                                })
                          .size(),
                      1u);
            EXPECT_EQ(testing_support::sceneHistory().size(), changes);
            tapOn(rt, button(rt, "ExportButton"));
            EXPECT_EQ(callsOf(rt, "openURL").size(), 1u);
            tapOn(rt, button(rt, "MainButton"));
            rt.frame();
            EXPECT_EQ(lastChange(rt).name, "mainmenu");
        }
    }
}

TEST(Skins, LeavingDuringThePopupKeepsTheChoiceAndAsksNoMore) {
    Screen s;
    s.enter("skinSelect2");
    auto& rt = s.rt();
    s.at(250);
    tapOn(rt, button(rt, "SelectButton"));
    rt.advance(700);  // the popup holds
    tapOn(rt, button(rt, "LeftButton"));
    rt.frame();
    EXPECT_EQ(lastChange(rt).name, "skinSelect");
    EXPECT_EQ(lastChange(rt).effect, eng::SceneEffect::fade);
    // Counted after the page change was recorded. Any later increase would be the old popup's own
    // request for the menu, due 2000 ms after the release.
    const size_t changes = testing_support::sceneHistory().size();
    rt.advance(5000);
    EXPECT_EQ(testing_support::sceneHistory().size(), changes);
    EXPECT_EQ(rt.scenes().currentName(), "skinSelect");
    EXPECT_EQ(s.globals().skinSelected, "Character/ghost1-waiting2.png");
    // The menu pictures are numbered one below the skin: skin 2 has menughost_1, skin 5 has
    // menughost_4, and skin 1 has no number.
    EXPECT_EQ(s.globals().menuSkin, "Character/menughost_1.png");
}

// During a fade two scene groups exist, with the same button ids in both. The buttons are
// therefore looked up in a given group; sceneGroup(rt) is the new screen and sceneGroup(rt, 1) the
// one fading out.
TEST(Skins, DuringAFadeEachScreenKeepsItsOwnButtons) {
    Screen s;
    s.enter("skinSelect3");
    auto& rt = s.rt();
    s.at(250);
    auto oldScreen = sceneGroup(rt);
    tapOn(rt, buttonIn(oldScreen, "RightButton"));
    rt.advance(300);  // the fade is under way and the new screen's buttons are shown
    ASSERT_TRUE(rt.scenes().changing());
    auto newScreen = sceneGroup(rt);
    ASSERT_NE(newScreen, oldScreen);
    ASSERT_EQ(sceneGroup(rt, 1), oldScreen);
    ASSERT_TRUE(imageIn(newScreen, "Character/Select4.png"));

    // The old screen has asked for its change: none of its buttons acts.
    release(buttonIn(oldScreen, "ExportButton"));
    release(buttonIn(oldScreen, "SelectButton"));
    EXPECT_TRUE(callsOf(rt, "openURL").empty());
    // Still active: the release was ignored as a whole, not spent without opening the page.
    EXPECT_TRUE(buttonIn(oldScreen, "ExportButton")->isActive);
    EXPECT_FALSE(s.globals().skinSelected);
    // The new screen's own buttons are fresh and act for skin 4.
    auto exportNew = buttonIn(newScreen, "ExportButton");
    EXPECT_TRUE(exportNew->isActive);
    EXPECT_TRUE(buttonIn(newScreen, "RightButton")->isActive);
    release(exportNew);
    auto opened = callsOf(rt, "openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].args[0].find(settings::kSkinImages[3]), std::string::npos);
    rt.advance(1000);
    EXPECT_EQ(rt.scenes().currentName(), "skinSelect4");
    EXPECT_TRUE(oldScreen->removed());
    // The end of the fade must not make a button usable again that was spent while the fade was
    // running.
    EXPECT_FALSE(exportNew->isActive);
}

TEST(Skins, ChoicesStandForTheRunOnly) {
    {
        Screen s;
        s.start();
        EXPECT_EQ(skinGlobals(s), Globals{});
        choose(s, 3);
        EXPECT_EQ(s.rt().scenes().currentName(), "mainmenu");
        // The menu that the popup leads to shows the chosen ghost.
        EXPECT_TRUE(imageIn(sceneGroup(s.rt()), "Character/menughost_2.png"));
        EXPECT_FALSE(imageIn(sceneGroup(s.rt()), "menughost.png"));
        // What every level built from now on reads.
        EXPECT_EQ(s.globals().skinSelected, "Character/ghost1-waiting3.png");
        EXPECT_EQ(s.globals().skinFly, "Character/ghost3.png");
        EXPECT_EQ(s.globals().waitChar, "Character/newGhost1-waiting3.png");

        choose(s, 7);  // not choosable: skin 3 stays
        EXPECT_EQ(s.globals().skinSelected, "Character/ghost1-waiting3.png");
        // Choosing skin 1 writes its file names; it does not empty the globals again, so the
        // result differs from the Globals{} seen at the start.
        choose(s, 1);  // the default skin back
        EXPECT_EQ(skinGlobals(s), kDefaultSkin);
        choose(s, 4);
        EXPECT_EQ(s.globals().skinFly, "Character/ghost4.png");
    }
    // A new start of the program begins with the default skin.
    Screen s;
    s.enter("mainmenu");
    EXPECT_FALSE(s.globals().skinSelected);
    EXPECT_FALSE(s.globals().skinFly);
    EXPECT_FALSE(s.globals().waitChar);
    // Right after start() this global was empty too, so it gets its default on the way to the
    // menu, while the other three stay empty until a skin is chosen.
    EXPECT_EQ(s.globals().menuSkin, "menughost.png");
    EXPECT_TRUE(imageIn(sceneGroup(s.rt()), "menughost.png"));
}

TEST(Skins, MenuEntersTheRingAtTheFirstSkin) {
    Screen s;
    s.enter("mainmenu");
    s.at(1700);
    tapOn(s.rt(), button(s.rt(), "SelectCharacterButton"));
    s.rt().advance(600);
    EXPECT_EQ(s.rt().scenes().currentName(), "skinSelect");
    EXPECT_TRUE(imageIn(sceneGroup(s.rt()), "Character/Select1.png"));
}

TEST(Skins, AChosenSkinShowsInTheNextLevel) {
    // The ghost's two frames (waiting, flying) and the reserve icons' sheet.
    auto expectSkin = [](const game::LevelProbe& level, const std::vector<std::string>& frames,
                         const std::string& sheet) {
        EXPECT_EQ(level.shot.ghost()->files, frames);
        // Frames count from 1 here, so frame 1 is the first file of the list, the waiting picture.
        EXPECT_EQ(level.shot.ghost()->currentFrame, 1);  // waiting at the launch point
        for (const auto& icon :
             {level.overlay.reserveIcon(1), level.overlay.reserveIcon(2), level.overlay.reserveIcon(3)})
            EXPECT_EQ(icon->sheet.file, sheet) << icon->name;
    };
    {
        // The block ends this driver before the next one is made, so the second level starts from
        // a fresh run and not from the globals of this one.
        testing_support::LevelDriver d;
        auto& rt = d.rt();
        rt.scenes().gotoScene("skinSelect3");
        rt.frame();
        rt.advance(250);
        tapOn(rt, button(rt, "SelectButton"));
        rt.advance(2600);
        ASSERT_EQ(rt.scenes().currentName(), "mainmenu");
        expectSkin(d.enter(1), {"Character/ghost1-waiting3.png", "Character/ghost3.png"},
                   "Character/newGhost1-waiting3.png");
    }
    // A new start of the program: the default skin again.
    testing_support::LevelDriver d;
    expectSkin(d.enter(1), {"ghost1-waiting.png", "ghost1.png"}, "Character/newGhost1-waiting1.png");
}
