// The level scene's frame: its groups, its parts in their start order, the
// per-frame step and the clean.
#include "levels/LevelScene.h"

#include <malloc.h>

#include <cmath>

#include "app/Game.h"
#include "levels/LevelProbe.h"

namespace game {

namespace {
eng::GroupPtr namedGroup(const eng::HostRef& host, const char* name) {
    auto g = eng::newLooseGroup(host);
    g->name = name;
    return g;
}
}  // namespace

LevelScene::LevelScene(eng::Runtime& rt, GameState& game, const LevelRecord& r)
    : record_(r), scope_(rt, game), pieces_(scope_, sounds_, r), world_(rt.physics()), saving_(rt, game.saving, r),
      post_(rt.services(), r, score_),
      probe_(new LevelProbe{record_, score_, camera_, shot_, pieces_, world_, overlay_, panel_, worldLayer_,
                            overlayLayer_, playLive_, awaitingTap_, levelEnded_, shotsLeft_, pendingTimer_}) {}

LevelScene::~LevelScene() {
    if (!cleaned_ && worldLayer_) clean();
    if (scope_.game().worldHolder == this) scope_.game().worldHolder = nullptr;
}

const LevelProbe& LevelScene::probe() const { return *probe_; }

eng::GroupPtr LevelScene::newScene() {
    scope_.game().worldHolder = this;
    auto& rt = scope_.runtime();
    overlayLayer_ = eng::newGroup(*rt.stage());
    overlayLayer_->name = "overlayLayer";
    worldLayer_ = namedGroup(rt.displayHost(), "worldLayer");
    camera_.attach(worldLayer_);
    sounds_.load();
    if (record_.quirks.has(Quirk::watchesMemory)) scope_.onEnterFrame([this] { monitorMem(); });
    startLevel();
    return worldLayer_;
}

void LevelScene::startLevel() {
    auto& physics = scope_.runtime().physics();
    physics.start(true);  // bodies never sleep
    physics.setGravity(0, 11);
    world_.build(worldLayer_, record_.leftBackdropFile, record_.rightBackdropFile);
    shot_.build(worldLayer_, [this](const eng::CollisionEvent& e) { ghostContact(e); });
    pieces_.buildPuffs(worldLayer_);
    pieces_.build([this](long long points) { showScore(score_.points() + points); });
    restackLayers();
    overlay_.build(overlayLayer_, worldLayer_, score_.points(),
                   {.pause = [this] { pausePressed(); },
                    .leave = [this] { askToLeave(); },
                    .restart = [this] { leaveTo(pauseRestartTarget(record_)); }});
    score_.setBest(saving_.readBest());
    scope_.onTouch([this](const eng::TouchEvent& e) { handleTouch(e); });
    scope_.onEnterFrame([this] { frameTick(); });
    scope_.onSystem([this](const eng::SystemEvent& e) { handleSystemEvent(e); });
    scope_.timer(level::kFirstRoundMs, [this] { beginRound(); });
}

void LevelScene::restackLayers() {
    pieces_.stackLayerInto(worldLayer_);
    world_.bringGroundForward(false);
    shot_.bringForward();
    pieces_.bringPuffsForward();
    overlayLayer_->toFront();
}

void LevelScene::frameTick() {
    if (!playLive_) return;
    camera_.follow(shot_.ghost()->x, awaitingTap_);
    shot_.steerInFlight();
    world_.driftClouds();
    // A ghost that touched nothing and crosses a field edge ends its shot.
    if (shot_.leftField()) finishShot(false, false);
}

void LevelScene::monitorMem() {
    auto& rt = scope_.runtime();
    // The heap in use by the program, and the pictures on the stage at four
    // bytes a content pixel: the nearest measures this build has.
    const struct mallinfo2 mi = mallinfo2();
    double texBytes = 0;
    eng::forEachObject(rt.stage(), [&](const eng::ObjPtr& o) {
        if (o->kind == eng::Kind::Image || o->kind == eng::Kind::MultiImage || o->kind == eng::Kind::Sprite)
            texBytes += std::fabs(o->width * o->height) * 4;
    });
    rt.services().print("\nMemUsage: " + numberText(static_cast<double>(mi.uordblks) / 1024.0));
    rt.services().print("TexMem:   " + numberText(texBytes / 1000000.0));
}

void LevelScene::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    auto& rt = scope_.runtime();
    const eng::Scene*& holder = scope_.game().worldHolder;
    // A level entered straight from another has already taken the world over:
    // then only this visit's bodies and contact handlers leave it, here and
    // now, so that nothing of this visit hears that world's contacts.
    if (holder == this || holder == nullptr) rt.physics().stop();
    shot_.end();
    pieces_.end();
    world_.end();
    removeObject(overlayLayer_);
    overlayLayer_.reset();
    // Every timer, tween and listener of the visit.
    scope_.endAll();
    overlay_.unshade();
    sounds_.release();
    post_.end();
    if (holder == this) holder = nullptr;
}

std::unique_ptr<eng::Scene> makeLevel(eng::Runtime& rt, GameState& game, int n) {
    const LevelRecord* r = levelRecord(n);
    if (!r) return nullptr;
    return std::make_unique<LevelScene>(rt, game, *r);
}

}  // namespace game
