// The skin screen: one of the eight skins of the ring, built from its row of
// the skin table, with paging, the outside skin page, and Select.
#include "app/Game.h"
#include "app/Scope.h"
#include "menus/MenuScenes.h"
#include "menus/ScreenKit.h"
#include "menus/SkinTable.h"

namespace game {

namespace {

constexpr double W = eng::kContentWidth, H = eng::kContentHeight;
// The middle of the swing; bob tells the two ends apart by which side of this height they lie on.
constexpr double kPictureRestY = 0.54 * H;
constexpr double kBobReach = 5, kBobLegMs = 800;
constexpr double kShowMs = 201;
constexpr double kPopupHoldMs = 1000, kPopupSmall = 0.8;

// One class serves all eight skins: the row supplies the picture, the neighbouring scenes and the
// popup, and its choosable flag decides whether Select changes anything beyond showing that popup.
class SkinSelect : public eng::Scene {
public:
    SkinSelect(eng::Runtime& rt, GameState& game, const menus::SkinRow& row)
        : row_(row), scope_(rt, game), change_(rt.scenes()) {}

    eng::GroupPtr newScene() override {
        const auto& g = scope_.game().globals;
        const std::string& sel = g.selectImagePath;
        group_ = eng::newLooseGroup(scope_.runtime().displayHost());
        tap_ = scope_.loadSound("tapsound.wav");

        eng::newImage(*group_, sel + "background.png", W, H, 0.5 * W, 0.5 * H);
        picture_ = eng::newImage(*group_, g.characterImagePath + row_.picture, 113, 139, 0.5 * W, kPictureRestY);
        bob(kPictureRestY - kBobReach);

        // One line of the button table: slot is the member that receives the finished button, and
        // act the handler its release calls.
        struct Spec {
            eng::ButtonPtr* slot;
            const char* id;
            const char* image;
            const char* pressed;
            double w, h, x, y;
            void (SkinSelect::*act)();
        };
        const Spec specs[] = {
            {&leftBtn_, "LeftButton", "L_Bt.png", "L_Push_Bt.png", 64, 94, 0.1 * W, 0.5 * H, &SkinSelect::onLeft},
            {&rightBtn_, "RightButton", "R_Bt.png", "R_Push_Bt.png", 64, 94, 0.9 * W, 0.5 * H, &SkinSelect::onRight},
            {&mainBtn_, "MainButton", "Main_Bt.png", "Main_Push_Bt.png", 91, 30, 0.13 * W, 30, &SkinSelect::onMain},
            {&exportBtn_, "ExportButton", "Export_Bt.png", "Export_Push_Bt.png", 91, 30, 0.87 * W, 30,
             &SkinSelect::onExport},
            {&selectBtn_, "SelectButton", "Select_Bt.png", "Select_Push_Bt.png", 120, 39, 0.85 * W, 0.81 * H,
             &SkinSelect::onSelect},
        };
        for (const Spec& s : specs) {
            // The handler copies the member pointer out of the table entry, because specs is gone
            // when newScene returns.
            auto b = makeButton(*group_, sel + s.image, sel + s.pressed, s.w, s.h, s.id, s.x, s.y,
                                [this, act = s.act] { (this->*act)(); });
            b->isVisible = false;
            *s.slot = b;
            // Captures the button itself, not this, so the callback does not depend on the scene's
            // members.
            showTimers_.push_back(scope_.timer(kShowMs, [b] { b->isVisible = true; }));
        }
        return group_;
    }

    void clean() override {
        // The button handlers capture this and must be detached before the scene goes.
        for (auto* b : {&leftBtn_, &rightBtn_, &mainBtn_, &exportBtn_, &selectBtn_}) menus::silence(*b);
        // Stops and releases this screen's own sounds only: the screen that
        // replaces it is already built and may be playing its own.
        scope_.endAll();
    }

private:
    // Each finished leg starts the one to the other side of the resting height. The first covers 5
    // and the later ones 10, all in 800 ms.
    void bob(double toY) {
        const double next = toY < kPictureRestY ? kPictureRestY + kBobReach : kPictureRestY - kBobReach;
        bobTween_ = scope_.tween(picture_, {.time = kBobLegMs, .y = toY, .onComplete = [this, next] { bob(next); }});
    }

    // The common gate: a button acts once per visit, and not at all once the
    // screen has asked for a change.
    bool take(const eng::ButtonPtr& b) {
        if (change_.leaving() || !b->isActive) return false;
        scope_.play(tap_);
        // Nothing in this class sets the flag back, so a button that was taken stays spent until
        // the screen is built again.
        b->isActive = false;
        return true;
    }

    // The ring's wrap lies in the table: left of skin 1 is skinSelect8.
    void onLeft() {
        if (take(leftBtn_)) change_.ask(row_.left, eng::SceneEffect::fade);
    }
    void onRight() {
        if (take(rightBtn_)) change_.ask(row_.right, eng::SceneEffect::fade);
    }
    void onMain() {
        if (take(mainBtn_)) change_.ask("mainmenu", eng::SceneEffect::flip);
    }
    // Opens the page without asking for a scene change, so the other buttons keep working
    // afterwards.
    void onExport() {
        if (take(exportBtn_)) scope_.runtime().services().openURL(menus::exportAddress(row_.skin));
    }

    // For a choosable skin, stores the choice, shows the popup and then returns to the main menu.
    // For the others it shows their popup and stays on this screen, with Select spent.
    void onSelect() {
        if (!take(selectBtn_)) return;
        if (row_.choosable) {
            // The choice stands from the release on, whatever becomes of the popup.
            auto& g = scope_.game().globals;
            // skinChoice throws for skins above 5, so it may be called only inside the choosable
            // branch.
            const menus::SkinChoice c = menus::skinChoice(row_.skin, g.characterImagePath);
            g.skinSelected = c.skinSelected;
            g.skinFly = c.skinFly;
            g.menuSkin = c.menuSkin;
            g.waitChar = c.waitChar;
            if (row_.skin == 1) scope_.runtime().services().print("event.id: " + selectBtn_->id);
        }
        popup_ = eng::newImage(*group_, scope_.game().globals.selectImagePath + row_.popup, 231, 137, 240, 160);
        // The popup starts at 0.8 size and fully transparent, and the tween below grows it to full
        // size and opacity.
        popup_->xScale = popup_->yScale = kPopupSmall;
        popup_->alpha = 0;
        popupTween_ = scope_.tween(
            popup_,
            {.transition = eng::Easing::outExpo, .alpha = 1.0, .xScale = 1.0, .yScale = 1.0, .onComplete = [this] {
                 popupOut();
             }});
    }

    // Waits 1000 ms at full size, then fades and shrinks the popup.
    void popupOut() {
        popupTween_ = scope_.tween(popup_, {.delay = kPopupHoldMs,
                                            .transition = eng::Easing::inExpo,
                                            .alpha = 0.0,
                                            .xScale = kPopupSmall,
                                            .yScale = kPopupSmall,
                                            .onComplete = [this] {
                                                // Left, Right and Main still work while the popup
                                                // shows. If one of them has already asked for a
                                                // change, ask ignores this request.
                                                if (row_.choosable) change_.ask("mainmenu", eng::SceneEffect::fade);
                                            }});
    }

    // Refers to the static table behind skinRow, which outlives every scene.
    const menus::SkinRow& row_;
    Scope scope_;
    menus::OneChange change_;
    eng::GroupPtr group_;
    eng::SoundHandle tap_;
    eng::ImagePtr picture_, popup_;
    eng::TweenHandle bobTween_, popupTween_;
    std::vector<eng::TimerHandle> showTimers_;
    // Each screen keeps its own buttons: during a fade two skin screens are
    // alive at once and neither may touch the other's.
    eng::ButtonPtr leftBtn_, rightBtn_, mainBtn_, exportBtn_, selectBtn_;
};

}  // namespace

// A skin outside 1 to 8 makes skinRow throw std::out_of_range before any scene is built.
std::unique_ptr<eng::Scene> makeSkinSelect(eng::Runtime& rt, GameState& game, int skin) {
    return std::make_unique<SkinSelect>(rt, game, menus::skinRow(skin));
}

}  // namespace game
