// The level scene's frame: its groups, sounds, start order and clean.
#include "levels/LevelScene.h"

#include <malloc.h>

#include <cmath>
#include <cstdio>

#include "app/Game.h"
#include "app/SceneList.h"

namespace game {

namespace {
LevelScene* gCurrent = nullptr;
}

LevelScene* currentLevelScene() { return gCurrent; }

LevelScene::LevelScene(const LevelRecord& r) : record(r) {}

LevelScene::~LevelScene() {
    if (!cleaned_ && worldLayer) clean();
    if (gCurrent == this) gCurrent = nullptr;
}

eng::GroupPtr LevelScene::newScene() {
    gCurrent = this;
    overlayLayer = eng::newGroup(nullptr);
    overlayLayer->name = "overlayLayer";
    worldLayer = std::make_shared<eng::Group>();
    worldLayer->name = "worldLayer";
    worldLayer->x = level::targetViewX;
    trailLayer = std::make_shared<eng::Group>();
    trailLayer->name = "trailLayer";
    blockLayer = std::make_shared<eng::Group>();
    blockLayer->name = "blockLayer";

    tapSfx = scope.loadSound("tapsound.wav");
    launchSfx = scope.loadSound("blastoff.wav");
    ghostVanishSfx = scope.loadSound("ghostpoof.wav");
    monsterVanishSfx = scope.loadSound("monsterpoof.wav");
    impactSfx = scope.loadSound("impact.wav");
    flightSfx = scope.loadSound("wee.wav");
    newRoundSfx = scope.loadSound("newround.wav");
    winSfx = scope.loadSound("youwin.wav");
    loseSfx = scope.loadSound("youlose.wav");

    // Level 4 watches its memory in every frame of the visit.
    if (record.levelNumber == 4) monitorListener_ = scope.onEnterFrame([this] { monitorMem(); });

    startLevel();
    return worldLayer;
}

void LevelScene::startLevel() {
    auto& physics = eng::Runtime::current().physics();
    physics.start(true);  // bodies never sleep
    physics.setGravity(0, 11);
    buildBackdrop();
    buildTerrain();
    buildAimRing();
    buildGhostFlyer();
    buildLayout();
    buildOverlay();
    readLevelBest();
    touchListener_ = scope.onTouch([this](const eng::TouchEvent& e) { handleTouch(e); });
    frameListener_ = scope.onEnterFrame([this] { frameTick(); });
    systemListener_ = scope.onSystem([this](const eng::SystemEvent& e) { handleSystemEvent(e); });
    firstRoundTimer = scope.timer(level::kFirstRoundMs, [this] { beginRound(); });
}

void LevelScene::restackLayers() {
    worldLayer->insert(blockLayer);
    groundLeft->toFront();
    groundRight->toFront();
    ghostFlyer->toFront();
    vanishPuff->toFront();
    if (record.levelNumber == 2) {
        // Level 2 shows its wood puff above its monster puff.
        monsterPuff->toFront();
        woodPuff->toFront();
    } else {
        woodPuff->toFront();
        monsterPuff->toFront();
    }
    if (girlPuff) girlPuff->toFront();
    overlayLayer->toFront();
}

void LevelScene::releaseSounds() {
    auto& audio = eng::Runtime::current().audio();
    audio.stop(-1);
    for (auto* s : {&tapSfx, &launchSfx, &ghostVanishSfx, &monsterVanishSfx, &impactSfx, &flightSfx, &newRoundSfx,
                    &winSfx, &loseSfx}) {
        if (*s) {
            audio.dispose(*s);
            s->reset();
        }
    }
}

void LevelScene::monitorMem() {
    auto& rt = eng::Runtime::current();
    // The heap in use by the program, and the pictures on the stage at four
    // bytes a content pixel: the nearest measures this build has.
    const struct mallinfo2 mi = mallinfo2();
    double texBytes = 0;
    for (auto& o : rt.findAll([](const eng::DisplayObject& d) {
             return d.kind == eng::Kind::Image || d.kind == eng::Kind::Sprite;
         }))
        texBytes += std::fabs(o->width * o->height) * 4;
    rt.print("\nMemUsage: " + numberText(static_cast<double>(mi.uordblks) / 1024.0));
    rt.print("TexMem:   " + numberText(texBytes / 1000000.0));
}

void LevelScene::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    *alive_ = false;
    auto& rt = eng::Runtime::current();
    if (monitorListener_) scope.removeListener(monitorListener_);
    // A level entered straight from another has already taken the world over;
    // this visit's bodies go with its objects.
    if (gCurrent == this || gCurrent == nullptr) rt.physics().stop();
    scope.removeListener(touchListener_);
    scope.removeListener(frameListener_);
    scope.removeListener(systemListener_);
    for (auto* g : {&overlayLayer, &trailLayer, &blockLayer}) {
        if (*g) removeObject(*g);
        g->reset();
    }
    cancelTween(hoverTween);
    cancelTween(puffTween);
    cancelTween(panTween);
    cancelTimer(pendingTimer);
    cancelTimer(promptBlinkTimer);
    // Every other timer and tween of the visit, those held in no handle too.
    scope.endAll();
    if (shadeRect) removeObject(shadeRect);
    shadeRect.reset();
    releaseSounds();
    // A login still under way reports to no one. While a post is on its way
    // the listener stays: it hears only the post's answer, to log out.
    if (*postsUnderWay == 0) rt.social().detach();
    if (gCurrent == this) gCurrent = nullptr;
}

std::unique_ptr<eng::Scene> makeLevel(int n) {
    const LevelRecord* r = levelRecord(n);
    if (!r) return nullptr;
    return std::make_unique<LevelScene>(*r);
}

}  // namespace game
