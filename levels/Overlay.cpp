/*
 * Puts the level's labels, buttons and shade into the overlay group, and the reserve icons into
 * the world group, where they move with the field. build must run before the other calls, since
 * most of them use its objects without a check. Timers and tweens are started through the scope,
 * which ends them at the scene's clean.
 */
#include "levels/Overlay.h"

#include "app/Game.h"
#include "levels/Score.h"

namespace game {

namespace {
constexpr double kHopEveryMs = 2700, kHopUpY = 244, kHopRestY = 250, kFallDelayMs = 100;
constexpr double kIconY = 250;
constexpr double kBlinkMs = 350;
constexpr double kPauseY = 273, kPauseSize = 44;
constexpr double kShadeAlpha = 0.5;
constexpr double kRevealMs = 1000;
}  // namespace

void Overlay::build(const eng::GroupPtr& overlay, const eng::GroupPtr& world, long long points, Controls controls) {
    layer_ = overlay;
    eng::Group& o = *overlay;
    auto top = eng::newRect(o, 0, -eng::kContentHeight / 2, eng::kContentWidth, eng::kContentHeight / 2);
    top->fill = {0, 0, 0, 255};
    auto bottom = eng::newRect(o, 0, eng::kContentHeight, eng::kContentWidth, eng::kContentHeight / 2);
    bottom->fill = {0, 0, 0, 255};

    buildIcons(world);

    scoreLabel_ = eng::newText(o, "", 0, 20, "Helvetica-Bold", 52);
    scoreLabel_->name = "scoreLabel";
    scoreLabel_->color = {255, 255, 255, 255};
    // Sets the text first and then the position, which depends on the text's width.
    showScore(points);

    prompt_ = eng::newText(o, "TAP TO CONTINUE", 240, 18, "Helvetica", 36);
    prompt_->name = "continuePrompt";
    prompt_->color = {249, 203, 64, 255};
    prompt_->xScale = prompt_->yScale = 0.5;
    prompt_->isVisible = false;

    buildPauseButtons(controls);
}

void Overlay::buildIcons(const eng::GroupPtr& world) {
    Globals& gl = scope_.game().globals;
    // The path is filled in only when the game's globals hold none, so a value already set there
    // wins.
    if (!gl.waitChar) gl.waitChar = gl.characterImagePath + "newGhost1-waiting1.png";
    const eng::SpriteSheet sheet{.file = *gl.waitChar,
                                 .frameWidth = 26,
                                 .frameHeight = 26,
                                 .sheetWidth = 52,
                                 .sheetHeight = 26,
                                 .frameCount = 2};
    // The lists hold 16, 15 and 14 frames for the same 2500 ms, so the three icons do not blink in
    // step.
    const std::vector<eng::SpriteSequence> blinks{
        {"default", {1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1}, 2500, 0},
        {"default2", {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1}, 2500, 0},
        {"default3", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1}, 2500, 0},
    };
    // Each icon hops on its own beat: 400, 500 and 600 ms up.
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        auto s = eng::newLooseSprite(world->host(), sheet, blinks);
        s->x = 20 + 28.0 * static_cast<double>(i);
        s->y = kIconY;
        s->setSequence(blinks[i].name);
        s->play();
        s->name = "reserveIcon" + std::to_string(i + 1);
        icons_[i] = s;
    }
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        const double ms = 400 + 100.0 * static_cast<double>(i);
        // The count of 0 keeps the timer repeating; i and ms are captured by value because the
        // loop's variables are gone when it fires.
        hops_[i] = scope_.timer(
            kHopEveryMs, [this, i, ms] { hop(icons_[i], ms); }, 0);
    }
    for (auto& icon : icons_) world->insert(icon);
}

void Overlay::buildPauseButtons(const Controls& controls) {
    struct Spec {
        eng::ButtonPtr* button;
        const char *id, *image, *pressed;
        double x;
        std::function<void()> fn;
    };
    const Spec specs[] = {
        {&pauseButton_, "PauseButton", "pausebtn.png", "pausebtn-over.png", 442, controls.pause},
        {&pauseMenuButton_, "PauseMenuButton", "pausemenubtn.png", "pausemenubtn-over.png", 38, controls.leave},
        {&pauseRestartButton_, "PauseRestartButton", "restartbtn.png", "restartbtn-over.png", 95, controls.restart},
    };
    // A release reaches the scene only while its button is live.
    for (const Spec& s : specs) {
        // The release handler needs the address of the Overlay's own member: the button does not
        // exist yet when the handler is made, and specs is gone by the time of a tap.
        eng::ButtonPtr* held = s.button;
        *held = makeButton(*layer_, s.image, s.pressed, kPauseSize, kPauseSize, s.id, s.x, kPauseY, [held, fn = s.fn] {
            if ((*held)->isActive) fn();
        });
        (*held)->isVisible = false;
        (*held)->isActive = false;
    }
}

// Both tweens are queued at once. The second ends ms + 100 after the call, at most 700 ms, well
// before the next hop is due at 2700.
void Overlay::hop(const eng::SpritePtr& icon, double ms) {
    scope_.tween(icon, {.time = ms, .transition = eng::Easing::outExpo, .y = kHopUpY});
    scope_.tween(icon, {.time = ms, .delay = kFallDelayMs, .transition = eng::Easing::inExpo, .y = kHopRestY});
}

// The label is gone after a loss, so a score that arrives later is dropped.
void Overlay::showScore(long long points) {
    if (!scoreLabel_) return;
    scoreLabel_->setText(groupThousands(points));
    placeScore(15, 20);
}

// x is the label's centre, so half its shown width comes off as well as the margin. A label 200
// wide shows as 100 at half scale; with a margin of 15 its centre lies 65 left of the right edge.
void Overlay::placeScore(double rightMargin, double y) {
    scoreLabel_->xScale = scoreLabel_->yScale = 0.5;
    const double shown = scoreLabel_->width * scoreLabel_->xScale;
    scoreLabel_->x = eng::kContentWidth - shown / 2 - rightMargin;
    scoreLabel_->y = y;
}

// With 2 shots left, icons 1 and 2 are hidden and icon 3 stays; with 4 left, none is hidden.
void Overlay::countShots(int shotsLeft) {
    // Icon n fades once no more than 4 - n shots are left.
    for (std::size_t i = 0; i < icons_.size(); ++i)
        if (shotsLeft <= 3 - static_cast<int>(i)) icons_[i]->alpha = 0;
}

// The prompt starts hidden and first shows after 350 ms. blink_ holds a single timer, so stop the
// prompt before starting it again.
void Overlay::startPromptBlink() {
    prompt_->isVisible = false;
    blink_ = scope_.timer(
        kBlinkMs, [this] { prompt_->isVisible = !prompt_->isVisible; }, 0);
}

void Overlay::stopPrompt() {
    // The timer goes first, as a later tick would show the prompt again.
    cancelTimer(blink_);
    prompt_->isVisible = false;
}

void Overlay::showPauseButton(bool shown) {
    pauseButton_->isVisible = shown;
    pauseButton_->isActive = shown;
}

// Without withRestart the restart button is left as it was, which is hidden and inactive after
// build or closePauseMenu.
void Overlay::openPauseMenu(bool withRestart) {
    for (auto* b : {&pauseMenuButton_, &pauseRestartButton_}) {
        if (b == &pauseRestartButton_ && !withRestart) continue;
        (*b)->isVisible = true;
        (*b)->isActive = true;
        (*b)->toFront();
    }
    pauseButton_->toFront();
}

void Overlay::closePauseMenu() {
    for (auto* b : {&pauseMenuButton_, &pauseRestartButton_}) {
        (*b)->isVisible = false;
        (*b)->isActive = false;
    }
}

void Overlay::shade() {
    // A shade already up is reused, so repeated calls do not stack and darken the field.
    if (!shade_) {
        shade_ = newShade(*layer_);
        shade_->name = "shadeRect";
    }
    shade_->alpha = kShadeAlpha;
}

void Overlay::unshade() {
    removeObject(shade_);
    // The empty pointer makes the next shade call build a new one.
    shade_.reset();
}

void Overlay::scoreToPanel(bool won) {
    if (!won) {
        removeObject(scoreLabel_);
        scoreLabel_.reset();
        return;
    }
    scoreLabel_->isVisible = false;
    // The prefix widens the label, so it is placed again afterwards. A later showScore would drop
    // the prefix and return the label to its in-play position.
    scoreLabel_->setText("Score: " + scoreLabel_->text());
    placeScore(30, 30);
    scoreLabel_->toFront();
    scope_.timer(kRevealMs, [this] {
        if (scoreLabel_) scoreLabel_->isVisible = true;
    });
}

}  // namespace game
