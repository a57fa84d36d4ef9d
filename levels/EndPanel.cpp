/*
 * Builds the end-of-level panel into the overlay group and fades it in. show makes the shade,
 * grade and result picture, then buildButtons adds the buttons, and stackAndFade orders them all
 * and starts the tweens. That order matters, because the last step uses the pointers the earlier
 * ones set. showBest needs the layer that show stores, so it comes after show.
 */
#include "levels/EndPanel.h"

#include "app/Game.h"
#include "levels/Score.h"

namespace game {

namespace {
constexpr double kButtonY = 186, kButtonStep = 72;

eng::ButtonPtr panelButton(eng::Group& parent, const char* id, const char* img, const char* over, double w, double h,
                           double x, double y, std::function<void()> fn) {
    auto b = makeButton(parent, img, over, w, h, id, x, y, std::move(fn));
    // Starts unseen; stackAndFade brings the alpha up.
    b->alpha = 0;
    return b;
}
}  // namespace

void EndPanel::show(const eng::GroupPtr& overlay, Result result, const std::string& gradeSequence, Controls controls) {
    layer_ = overlay;
    eng::Group& o = *overlay;
    const bool won = result == Result::won;

    shade_ = newShade(o);
    shade_->name = "endShade";
    shade_->alpha = 0;

    const eng::SpriteSheet sheet{.file = "grade.png",
                                 .frameWidth = 120,
                                 .frameHeight = 40,
                                 .sheetWidth = 120,
                                 .sheetHeight = 160,
                                 .frameCount = 4};
    grade_ = eng::newSprite(o, sheet,
                            {
                                {"gradeA", {1, 2, 3, 4}, 2000, 1},
                                {"gradeB", {1, 2, 3}, 2000, 1},
                                {"gradeC", {1, 2}, 2000, 1},
                            });
    grade_->name = "grade";
    grade_->x = 335;
    grade_->y = 65;
    // The sprite exists after a loss too, so the stacking step can use it without a null test.
    grade_->isVisible = won;
    if (won) {
        grade_->setSequence(gradeSequence);
        grade_->play();
    }

    result_ = eng::newImage(o, won ? "youwin.png" : "youlose.png", 390, 154);
    result_->name = "resultPicture";
    result_->x = 240;
    result_->y = 165;
    result_->alpha = 0;

    buildButtons(won, std::move(controls));
    stackAndFade(won);
}

void EndPanel::buildButtons(bool won, Controls controls) {
    eng::Group& o = *layer_;
    // A win places three buttons at 227, 299 and 371, a loss two at 266 and 338.
    const double menuX = won ? 227 : 266;
    menu_ = panelButton(o, "MenuButton", "menubtn.png", "menubtn-over.png", 60, 60, menuX, kButtonY, controls.menu);
    restart_ = panelButton(o, "RestartButton", "restartbtn.png", "restartbtn-over.png", 60, 60, menuX + kButtonStep,
                           kButtonY, controls.restart);
    if (won)
        next_ = panelButton(o, "NextButton", "nextlevelbtn.png", "nextlevelbtn-over.png", 60, 60,
                            restart_->x + kButtonStep, kButtonY, controls.next);
    // The post answers only while its button is live.
    facebook_ = panelButton(o, "FacebookButton", "facebookbtn.png", "facebookbtn-over.png", 302, 40, 240, 220,
                            [this, post = controls.post] {
                                // Reads the member at the time of the press, so a later change to
                                // isActive counts.
                                if (facebook_ && facebook_->isActive) post();
                            });
    // After a loss the button is built but hidden and inactive.
    facebook_->isVisible = won;
    facebook_->isActive = won;
}

void EndPanel::stackAndFade(bool won) {
    // Stacking, bottom to top.
    for (const eng::ObjPtr& obj :
         std::initializer_list<eng::ObjPtr>{shade_, facebook_, result_, menu_, restart_, grade_})
        obj->toFront();
    // Made only for a win, so it stays out of the list above, which calls through each pointer.
    if (next_) next_->toFront();

    scope_.tween(shade_, {.time = 200, .alpha = 0.65});
    for (const eng::ObjPtr& obj : std::initializer_list<eng::ObjPtr>{result_, menu_, restart_})
        scope_.tween(obj, {.time = 500, .alpha = 1.0});
    if (won) {
        scope_.tween(next_, {.time = 500, .alpha = 1.0});
        // Slides down from 220 to 255 while it fades in.
        scope_.tween(facebook_, {.time = 500, .transition = eng::Easing::inOutExpo, .y = 255.0, .alpha = 1.0});
    }
}

void EndPanel::showBest(long long best) {
    best_ = eng::newText(*layer_, "Best Score For This Level: " + groupThousands(best), 0, 284, "Helvetica-Bold", 18);
    best_->name = "bestLabel";
    best_->color = {228, 228, 228, 255};
    best_->xScale = best_->yScale = 0.5;
    // x is the middle of the label, so half the shown width is added to keep the left edge at 15:
    // a width of 200 shows as 100 and gives x = 65.
    best_->x = 15 + best_->width * best_->xScale / 2;
    best_->toFront();
}

}  // namespace game
