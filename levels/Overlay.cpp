// The overlay: letterbox bars, the three hopping reserve-shot icons, the
// score label and the "TAP TO CONTINUE" prompt (the pause buttons are made
// at its end, in Pause.cpp).
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {
constexpr double kHopEveryMs = 2700, kHopUpY = 244, kHopRestY = 250, kFallDelayMs = 100;
constexpr double kIconY = 250;
}  // namespace

void LevelScene::buildOverlay() {
    auto& rt = eng::Runtime::current();
    Globals& gl = globals();
    eng::Group* o = overlayLayer.get();

    auto top = eng::newRect(o, 0, -160, 480, 160);
    top->fill = {0, 0, 0, 255};
    auto bottom = eng::newRect(o, 0, 320, 480, 160);
    bottom->fill = {0, 0, 0, 255};

    if (!gl.waitChar) gl.waitChar = gl.characterImagePath + "newGhost1-waiting1.png";
    life1Sheet = {.file = *gl.waitChar,
                  .frameWidth = 26,
                  .frameHeight = 26,
                  .sheetWidth = 52,
                  .sheetHeight = 26,
                  .frameCount = 2};
    life1Sprite = {
        {"default", {1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1}, 2500, 0},
        {"default2", {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1}, 2500, 0},
        {"default3", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1}, 2500, 0},
    };
    auto makeIcon = [&](double x, const char* seq) {
        auto s = std::make_shared<eng::Sprite>(life1Sheet, life1Sprite);
        rt.resolveSprite(*s);
        rt.trackSprite(s);
        s->x = x;
        s->y = kIconY;
        s->setSequence(seq);
        s->play();
        return s;
    };
    reserveIcon1 = makeIcon(20, "default");
    reserveIcon2 = makeIcon(48, "default2");
    reserveIcon3 = makeIcon(76, "default3");
    reserveIcon1->name = "reserveIcon1";
    reserveIcon2->name = "reserveIcon2";
    reserveIcon3->name = "reserveIcon3";
    hopTimer1 = scope.timer(kHopEveryMs, [this] { hopIcon(reserveIcon1, 400); }, 0);
    hopTimer2 = scope.timer(kHopEveryMs, [this] { hopIcon(reserveIcon2, 500); }, 0);
    hopTimer3 = scope.timer(kHopEveryMs, [this] { hopIcon(reserveIcon3, 600); }, 0);
    worldLayer->insert(reserveIcon1);
    worldLayer->insert(reserveIcon2);
    worldLayer->insert(reserveIcon3);

    scoreLabel = eng::newText(o, "", 0, 20, "Helvetica-Bold", 52);
    scoreLabel->name = "scoreLabel";
    scoreLabel->color = {255, 255, 255, 255};
    scoreLabel->setText(groupThousands(levelScore));
    placeScoreLabel(15, 20);

    continuePrompt = eng::newText(o, "TAP TO CONTINUE", 240, 18, "Helvetica", 36);
    continuePrompt->name = "continuePrompt";
    continuePrompt->color = {249, 203, 64, 255};
    continuePrompt->xScale = continuePrompt->yScale = 0.5;
    continuePrompt->isVisible = false;

    buildPauseButtons();
}

void LevelScene::hopIcon(const eng::SpritePtr& icon, double ms) {
    scope.tween(icon, {.time = ms, .transition = eng::Easing::outExpo, .y = kHopUpY});
    scope.tween(icon, {.time = ms, .delay = kFallDelayMs, .transition = eng::Easing::inExpo, .y = kHopRestY});
}

}  // namespace game
