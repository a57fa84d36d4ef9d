// The end of a level: the panel with the result, the win bonus, the grade,
// the score and the level's best, and the buttons that leave the level.
#include "Settings.h"
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

std::string gradeFor(long long total) {
    if (total > level::gradeAAbove) return "gradeA";
    if (total > level::gradeBAbove) return "gradeB";
    return "gradeC";
}

namespace {
constexpr double kButtonY = 186, kButtonStep = 72;

eng::ButtonPtr panelButton(eng::Group* parent, const char* id, const char* img, const char* over, double w, double h,
                           double x, double y, std::function<void(const eng::ButtonEvent&)> fn) {
    auto b = eng::newButton(parent, {.defaultSrc = img, .overSrc = over, .width = w, .height = h, .id = id,
                                     .onEvent = std::move(fn)});
    b->x = x;
    b->y = y;
    b->alpha = 0;
    return b;
}
}  // namespace

void LevelScene::showLevelEnd(const std::string& result) {
    if (levelEnded) return;
    levelEnded = true;
    auto& rt = eng::Runtime::current();
    eng::Group* o = overlayLayer.get();
    const bool won = result == "yes";

    if (rt.platformName() == "Android") {
        rt.print("android");
        rt.ads().init("admob", settings::kInterstitialId);
        rt.ads().show("interstitial", 0, 0);
    }

    scope.play(won ? winSfx : loseSfx);

    playLive = false;
    rt.physics().pause();
    pauseButton->isVisible = false;
    pauseButton->isActive = false;
    cancelTimer(promptBlinkTimer);
    continuePrompt->isVisible = false;

    endShade = eng::newRect(o, 0, 0, 480, 320);
    endShade->name = "endShade";
    endShade->fill = {0, 0, 0, 255};
    endShade->alpha = 0;

    gradeSheet = {.file = "grade.png", .frameWidth = 120, .frameHeight = 40, .sheetWidth = 120, .sheetHeight = 160,
                  .frameCount = 4};
    gradeSprite = {
        {"gradeA", {1, 2, 3, 4}, 2000, 1},
        {"gradeB", {1, 2, 3}, 2000, 1},
        {"gradeC", {1, 2}, 2000, 1},
    };
    grade = eng::newSprite(o, gradeSheet, gradeSprite);
    grade->myName = "grade";
    grade->name = "grade";
    grade->x = 335;
    grade->y = 65;
    grade->isVisible = false;

    if (won) {
        if (record.levelNumber == 15) rt.print("Win");
        resultPicture = eng::newImage(o, "youwin.png", 390, 154);
        const long long bonus = shotsLeft * level::shotBonusPoints;
        showScore(levelScore + bonus);
        grade->isVisible = true;
        saveWin();
        grade->setSequence(gradeFor(levelScore));
        grade->play();
    } else {
        resultPicture = eng::newImage(o, "youlose.png", 390, 154);
    }
    resultPicture->name = "resultPicture";
    resultPicture->x = 240;
    resultPicture->y = 165;
    resultPicture->alpha = 0;

    const double menuX = won ? 227 : 266;
    menuButton = panelButton(o, "MenuButton", "menubtn.png", "menubtn-over.png", 60, 60, menuX, kButtonY,
                             [this](const eng::ButtonEvent& e) { menuButtonEvent(e); });
    restartButton = panelButton(o, "RestartButton", "restartbtn.png", "restartbtn-over.png", 60, 60,
                                menuX + kButtonStep, kButtonY, [this](const eng::ButtonEvent& e) { restartButtonEvent(e); });
    if (won)
        nextButton = panelButton(o, "NextButton", "nextlevelbtn.png", "nextlevelbtn-over.png", 60, 60,
                                 restartButton->x + kButtonStep, kButtonY,
                                 [this](const eng::ButtonEvent& e) { nextButtonEvent(e); });
    facebookButton = panelButton(o, "FacebookButton", "facebookbtn.png", "facebookbtn-over.png", 302, 40, 240, 220,
                                 [this](const eng::ButtonEvent& e) { facebookButtonEvent(e); });
    facebookButton->isVisible = won;
    facebookButton->isActive = won;

    // Stacking, bottom to top.
    for (const eng::ObjPtr& obj : std::initializer_list<eng::ObjPtr>{endShade, facebookButton, resultPicture, menuButton,
                                                                    restartButton, grade})
        obj->toFront();
    if (nextButton) nextButton->toFront();

    scope.tween(endShade, {.time = 200, .alpha = 0.65});
    scope.tween(resultPicture, {.time = 500, .alpha = 1.0});
    scope.tween(menuButton, {.time = 500, .alpha = 1.0});
    scope.tween(restartButton, {.time = 500, .alpha = 1.0});
    if (won) {
        scope.tween(nextButton, {.time = 500, .alpha = 1.0});
        scope.tween(facebookButton, {.time = 500, .transition = eng::Easing::inOutExpo, .y = 255.0, .alpha = 1.0});
    }

    if (won) {
        scoreLabel->isVisible = false;
        scoreLabel->setText("Score: " + scoreLabel->text());
        placeScoreLabel(30, 30);
        scoreLabel->toFront();
        scoreRevealTimer = scope.timer(1000, [this] {
            if (scoreLabel) scoreLabel->isVisible = true;
        });
    } else {
        removeObject(scoreLabel);
        scoreLabel.reset();
    }

    updateBest();

    bestLabel = eng::newText(o, "Best Score For This Level: " + groupThousands(levelBest), 0, 284, "Helvetica-Bold", 18);
    bestLabel->name = "bestLabel";
    bestLabel->color = {228, 228, 228, 255};
    bestLabel->xScale = bestLabel->yScale = 0.5;
    bestLabel->x = 15 + bestLabel->width * bestLabel->xScale / 2;
    bestLabel->toFront();
}

void LevelScene::menuButtonEvent(const eng::ButtonEvent& e) {
    if (e.phase != "release") return;
    scope.play(tapSfx);
    eng::Runtime::current().scenes().gotoScene("loadmainmenu");
}

void LevelScene::restartButtonEvent(const eng::ButtonEvent& e) {
    if (e.phase != "release") return;
    scope.play(tapSfx);
    eng::Runtime::current().scenes().gotoScene("load" + thisLevelName);
}

void LevelScene::nextButtonEvent(const eng::ButtonEvent& e) {
    if (e.phase != "release") return;
    scope.play(tapSfx);
    eng::Runtime::current().scenes().gotoScene("load" + nextLevelName);
}

}  // namespace game
