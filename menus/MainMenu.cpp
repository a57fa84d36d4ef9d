// The main menu: the bobbing ghost, three buttons sliding in from below, and
// the level-selection panel that Play opens over the menu.
#include "app/Game.h"
#include "app/Scope.h"
#include "menus/MenuScenes.h"
#include "menus/ScreenKit.h"

namespace game {

namespace {

// A menu button is placed by the centre of its bottom edge.
struct SlideButton {
    const char* id;
    const char* image;
    const char* pressed;
    double w, h;
    double startX, startBottom;  // wholly below the screen
    double endX, endBottom;      // 5 above the screen's bottom edge
};

// The rise carries a button's bottom edge to 310, and settle then drops it 5 to its resting 315,
// which gives a small bounce.
constexpr double kOvershootBottom = 310;
constexpr double kRiseMs = 500, kSettleMs = 100;

constexpr SlideButton kCharacter{
    "SelectCharacterButton", "SelectCharacter_bt.png", "SelectCharacter_Push_bt.png", 135, 89, 133, 440, 133, 315};
constexpr SlideButton kOpenfeint{"OpenfeintButton", "menuofbtn.png", "menuofbtn-over.png", 118, 88, 281, 410, 268, 315};
constexpr SlideButton kPlay{"PlayButton", "playbtn.png", "playbtn-over.png", 146, 116, 365, 440, 378, 315};

// The up and down positions lie 5 to either side of the resting height, so the first leg covers 5
// and each later one 10 in the same 400 ms.
constexpr double kGhostX = 240, kGhostRestY = 188, kGhostUpY = 183, kGhostDownY = 193, kGhostLegMs = 400;

constexpr double kShadeAlpha = 0.85, kShadeFadeMs = 100;
constexpr double kPanelShowMs = 200, kCloseShowMs = 201;

// Visible objects belong to group_, while the tweens, timers and sounds come from scope_, so that
// clean can end them together. Two flags steer the handlers: change_ silences them once a scene
// change is asked for, and panelOpen_ blocks the menu buttons lying under the panel.
class MainMenu : public eng::Scene {
public:
    MainMenu(eng::Runtime& rt, GameState& game) : scope_(rt, game), change_(rt.scenes()) {}

    eng::GroupPtr newScene() override {
        auto& g = scope_.game().globals;
        group_ = eng::newLooseGroup(scope_.runtime().displayHost());
        tap_ = scope_.loadSound("tapsound.wav");

        newScreenPicture(*group_, "mainmenu.png");
        // The default goes into the shared globals, not a local, and holds until Select on a skin
        // screen writes another image there.
        if (!g.menuSkin) g.menuSkin = "menughost.png";
        ghost_ = eng::newImage(*group_, *g.menuSkin, 50, 62, kGhostX, kGhostRestY);

        // Only this button takes its images from the selectImagePath folder; the other two pass an
        // empty folder and use the bare file names.
        character_ = makeSlideButton(kCharacter, g.selectImagePath, [this] { onCharacter(); });
        openfeint_ = makeSlideButton(kOpenfeint, "", [this] { onOpenfeint(); });
        play_ = makeSlideButton(kPlay, "", [this] { onPlay(); });

        bob(kGhostUpY);
        // Step 1: Play rises; each rise hands on to the next button.
        playTween_ = rise(play_, kPlay, [this] {
            // The settle runs beside the next button's rise: Play settles from 500 to 600 ms while
            // the second button rises from 500 to 1000, so the third comes to rest at about 1600
            // ms.
            playTween_ = settle(play_, kPlay);
            openfeintTween_ = rise(openfeint_, kOpenfeint, [this] {
                openfeintTween_ = settle(openfeint_, kOpenfeint);
                characterTween_ =
                    rise(character_, kCharacter, [this] { characterTween_ = settle(character_, kCharacter); });
            });
        });
        return group_;
    }

    void clean() override {
        // The handlers capture this, so they are detached before the scene goes. The three panel
        // buttons are null while the panel is closed, which silence accepts.
        for (auto* b : {&character_, &openfeint_, &play_, &level1_, &level2_, &close_}) menus::silence(*b);
        // Stops and releases this screen's own sounds only: the screen that
        // replaces it is already built and may be playing its own.
        scope_.endAll();
    }

private:
    // Turns the bottom-edge position into the centre that makeButton is given: Play, 116 high with
    // its bottom at 440, gets y = 440 - 58 = 382.
    eng::ButtonPtr makeSlideButton(const SlideButton& s, const std::string& folder, std::function<void()> fn) {
        return makeButton(*group_, folder + s.image, folder + s.pressed, s.w, s.h, s.id, s.startX,
                          s.startBottom - s.h / 2, std::move(fn));
    }

    // Sets no x, so the button goes straight up; the sideways shift, such as Play's from 365 to
    // 378, is left to settle.
    eng::TweenHandle rise(const eng::ButtonPtr& b, const SlideButton& s, std::function<void()> then) {
        return scope_.tween(b, {.time = kRiseMs,
                                .transition = eng::Easing::inOutExpo,
                                .y = kOvershootBottom - s.h / 2,
                                .onComplete = std::move(then)});
    }

    eng::TweenHandle settle(const eng::ButtonPtr& b, const SlideButton& s) {
        return scope_.tween(b, {.time = kSettleMs, .x = s.endX, .y = s.endBottom - s.h / 2});
    }

    // Swings without end: each finished leg starts the opposite one. The exact comparison of
    // doubles holds because callers pass only the two constants.
    void bob(double toY) {
        const double next = toY == kGhostUpY ? kGhostDownY : kGhostUpY;
        bobTween_ = scope_.tween(ghost_, {.time = kGhostLegMs, .y = toY, .onComplete = [this, next] { bob(next); }});
    }

    void tapSound() { scope_.play(tap_); }

    // The test for the three menu buttons. Panel buttons cannot use it, since panelOpen_ is true
    // whenever they exist.
    bool menuLive(const eng::ButtonPtr& b) const { return !change_.leaving() && !panelOpen_ && b->isActive; }

    void onCharacter() {
        if (!menuLive(character_)) return;
        tapSound();
        character_->isActive = false;
        // The change is asked for before the interstitial is shown, so from here on the other
        // handlers are already shut off.
        change_.ask("skinSelect", eng::SceneEffect::fade, 500);
        showInterstitial(scope_.runtime().services());
    }

    // Asks for no change and leaves the button active, so it can be tapped again.
    void onOpenfeint() {
        if (!menuLive(openfeint_)) return;
        tapSound();
        scope_.runtime().services().print("OpenFeint Button Pressed.");
    }

    void onPlay() {
        if (!menuLive(play_)) return;
        tapSound();
        // Opening the panel makes menuLive false, which keeps a second tap on Play from building a
        // second panel. Play itself stays active for use after Close.
        openPanel();
    }

    void openPanel() {
        panelOpen_ = true;
        // Creation order is stacking order: the shade covers the menu, and the panel and its
        // buttons come above the shade.
        shade_ = newShade(*group_);
        shade_->alpha = 0;
        shadeTween_ = scope_.tween(shade_, {.time = kShadeFadeMs, .alpha = kShadeAlpha});

        panel_ = eng::newImage(*group_, "levelselection.png", 328, 194, 240, 160);
        level1_ = makeButton(*group_, "level1btn.png", "level1btn-over.png", 114, 114, "Level1Button", 174, 175,
                             [this] { onLevel1(); });
        level2_ = makeButton(*group_, "comingSoonbtn.png", "comingSoonbtn-over.png", 114, 114, "Level2Button", 308, 175,
                             [this] { onLevel2(); });
        close_ = makeButton(*group_, "closebtn.png", "closebtn-over.png", 44, 44, "CloseButton", 85, 110,
                            [this] { onClose(); });
        // All four are built now but stay hidden until the timers below fire, after the shade's
        // 100 ms fade has had time to end.
        for (const eng::ObjPtr& o :
             {eng::ObjPtr(panel_), eng::ObjPtr(level1_), eng::ObjPtr(level2_), eng::ObjPtr(close_)})
            o->isVisible = false;
        panelTimer_ = scope_.timer(kPanelShowMs, [this] {
            panel_->isVisible = true;
            level1_->isVisible = true;
            level2_->isVisible = true;
        });
        closeTimer_ = scope_.timer(kCloseShowMs, [this] { close_->isVisible = true; });
    }

    void onLevel1() {
        if (change_.leaving() || !level1_->isActive) return;
        tapSound();
        level1_->isActive = false;
        change_.ask("stage1Select", eng::SceneEffect::flip);
    }

    // Gives only the tap sound; the panel stays open and the button active.
    void onLevel2() {
        if (change_.leaving() || !level2_->isActive) return;
        tapSound();
    }

    void onClose() {
        if (change_.leaving()) return;
        tapSound();
        // The timer callbacks reach panel_, the level buttons and close_ through this, so they
        // must be cancelled before those pointers are reset, or a late one would follow a null
        // pointer.
        cancelTween(shadeTween_);
        cancelTimer(panelTimer_);
        cancelTimer(closeTimer_);
        // Close runs inside its own handler: removing the panel is enough,
        // since removed controls take no touch.
        removeObject(panel_);
        removeObject(level1_);
        removeObject(level2_);
        removeObject(shade_);
        removeObject(close_);
        panel_.reset();
        level1_.reset();
        level2_.reset();
        shade_.reset();
        close_.reset();
        // Gives the menu buttons back their taps; a later Play builds the panel anew.
        panelOpen_ = false;
    }

    Scope scope_;
    menus::OneChange change_;
    eng::GroupPtr group_;
    eng::SoundHandle tap_;
    bool panelOpen_ = false;
    eng::ImagePtr ghost_;
    eng::TweenHandle bobTween_;
    eng::ButtonPtr character_, openfeint_, play_;
    eng::TweenHandle characterTween_, openfeintTween_, playTween_;
    // The level-selection panel, while it is open.
    eng::RectPtr shade_;
    eng::ImagePtr panel_;
    eng::ButtonPtr level1_, level2_, close_;
    eng::TweenHandle shadeTween_;
    eng::TimerHandle panelTimer_, closeTimer_;
};

}  // namespace

std::unique_ptr<eng::Scene> makeMainMenu(eng::Runtime& rt, GameState& game) {
    return std::make_unique<MainMenu>(rt, game);
}

}  // namespace game
