// The ghost and what goes with a shot (aim ring, arrow, flare, puffs), the
// contact reports that end a flight, break wood and knock monsters out, and
// the score with its label.
#include <cmath>

#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

namespace {

// An image made outside any group; the caller inserts it where it belongs.
eng::ImagePtr looseImage(const std::string& file, double w, double h, double x = 0, double y = 0) {
    auto img = std::make_shared<eng::Image>(file, w, h);
    img->x = x;
    img->y = y;
    eng::Runtime::current().resolveImage(*img);
    return img;
}

bool isLevelPiece(const std::string& name) {
    return name == "wood" || name == "stone" || name == "tomb" || name == "monster";
}

// The points of a breaking contact, ceil(perForce x force). A force far beyond
// any the levels make (or an endless one) brings the most one contact can.
long long contactPoints(double perForce, double force) {
    constexpr double kMostPoints = 1e9;
    const double points = std::ceil(perForce * force);
    return static_cast<long long>(points < kMostPoints ? points : kMostPoints);
}

}  // namespace

std::string groupThousands(long long n) {
    std::string s = std::to_string(n);
    // Put a comma before the last three digits of the leading run of digits,
    // for as long as that run has four or more.
    for (;;) {
        const size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
        size_t end = start;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
        if (end - start < 4) return s;
        s.insert(end - 3, ",");
    }
}

void LevelScene::buildAimRing() {
    aimRing = eng::newImage(worldLayer.get(), "orb.png", 96, 96);
    aimRing->name = "aimRing";
    aimRing->xScale = aimRing->yScale = 1;
    aimRing->isVisible = false;
}

void LevelScene::buildGhostFlyer() {
    auto& rt = eng::Runtime::current();
    const Globals& gl = globals();

    aimArrow = eng::newImage(worldLayer.get(), "arrow.png", 240, 240, level::launchX, level::launchY);
    aimArrow->name = "aimArrow";
    aimArrow->isVisible = false;

    std::vector<std::string> frames{"ghost1-waiting.png", "ghost1.png"};
    if (gl.skinSelected) frames = {*gl.skinSelected, gl.skinFly.value_or("ghost1.png")};
    ghostFlyer = std::make_shared<GhostFlyer>(frames, 26, 26);
    rt.resolveMultiImage(*ghostFlyer);
    GhostFlyer& g = *ghostFlyer;
    g.name = "ghostFlyer";
    g.x = level::launchX;
    g.y = level::launchY;
    g.isVisible = false;
    g.isReady = false;
    g.inAir = false;
    g.isHit = false;
    g.isBullet = true;
    g.trailNum = 0;
    g.radius = 12;
    auto body = rt.physics().addBody(ghostFlyer, eng::BodyType::Static,
                                     {.density = 1, .friction = 0.15, .bounce = 0.4, .radius = g.radius});
    if (body) body->setBullet(g.isBullet);
    g.rotation = 0;
    g.stopAtFrame(1);
    g.collision = [this](const eng::CollisionEvent& e) { ghostCollision(e); };

    launchFlare = looseImage("blastglow.png", 54, 54, g.x, g.y);
    launchFlare->name = "launchFlare";
    launchFlare->isVisible = false;
    vanishPuff = looseImage("poof.png", 80, 70);
    woodPuff = looseImage("brownpoof.png", 70, 60);
    monsterPuff = looseImage("greenpoof.png", 80, 70);
    vanishPuff->name = "vanishPuff";
    woodPuff->name = "woodPuff";
    monsterPuff->name = "monsterPuff";
    for (auto* p : {&vanishPuff, &woodPuff, &monsterPuff}) {
        (*p)->alpha = 1;
        (*p)->isVisible = false;
    }
    // The protected character's puff, in the level that places her.
    bool hasGirl = false;
    for (const Piece& p : record.pieceList) hasGirl = hasGirl || p.kind == PieceKind::girl;
    if (hasGirl) {
        girlPuff = looseImage("girlPoof.png", 60, 50);
        girlPuff->name = "girlPuff";
        girlPuff->alpha = 1;
        girlPuff->isVisible = false;
    }

    worldLayer->insert(trailLayer);
    worldLayer->insert(launchFlare);
    worldLayer->insert(ghostFlyer);
    worldLayer->insert(vanishPuff);
    worldLayer->insert(woodPuff);
    worldLayer->insert(monsterPuff);
    if (girlPuff) worldLayer->insert(girlPuff);
}

void LevelScene::ghostCollision(const eng::CollisionEvent& e) {
    if (e.phase != "began") return;
    scope.play(impactSfx);
    GhostFlyer& g = *ghostFlyer;
    if (g.isHit) return;  // a later contact of the same shot
    if (launchFlare->isVisible) launchFlare->isVisible = false;
    // A contact within the 50 ms before the trail starts also keeps it from starting.
    cancelTimer(trailStartTimer);
    cancelTimer(trailTimer);
    g.isHit = true;
    finishShot(true, e.other && isLevelPiece(e.other->myName) ? "yes" : "no");
    showScore(levelScore + level::ghostContactPoints);
}

void LevelScene::showPuff(const eng::ImagePtr& puff, double x, double y) {
    cancelTween(puffTween);
    puff->x = x;
    puff->y = y;
    puff->alpha = 0;
    puff->isVisible = true;
    // The fade-out is held in no handle; clean ends it with the rest.
    puffTween = scope.tween(puff, {.time = 50, .alpha = 1.0, .onComplete = [this, puff] {
                                       scope.tween(puff, {.time = 500, .alpha = 0.0});
                                   }});
}

void LevelScene::monsterPostCollision(const eng::PostCollisionEvent& e) {
    const eng::ObjPtr& self = e.self;
    if (!(e.force > level::monsterBreakForce) || self->isHit) return;
    scope.play(monsterVanishSfx);
    self->isHit = true;
    eng::Runtime::current().print("Monster destroyed! Force: " + numberText(e.force));
    self->isVisible = false;
    if (self->body) self->body->setActive(false);
    showPuff(monsterPuff, self->x, self->y);
    monstersLeft = std::max(0, monstersLeft - 1);
    removeObject(self);
    showScore(levelScore + contactPoints(level::monsterPointsPerForce, e.force));
}

void LevelScene::plankPostCollision(const eng::PostCollisionEvent& e) {
    const eng::ObjPtr& self = e.self;
    if (!(e.force > record.plankBreakForce) || self->isHit) return;
    self->isHit = true;
    eng::Runtime::current().print("Wood destroyed! Force: " + numberText(e.force));
    self->isVisible = false;
    if (self->body) self->body->setActive(false);
    showPuff(woodPuff, self->x, self->y);
    removeObject(self);
    showScore(levelScore + contactPoints(level::plankPointsPerForce, e.force));
}

void LevelScene::girlPostCollision(const eng::PostCollisionEvent& e) {
    auto& rt = eng::Runtime::current();
    const eng::ObjPtr& self = e.self;
    if (self->isHit) return;
    if (e.force > level::girlHitForce && e.force < level::girlBreakForce) {
        // Marked: her picture changes, nothing else.
        if (girl) {
            girl->setSequence("after");
            girl->play();
        }
        rt.print("Hit!!!!");
        rt.print("girl force: " + numberText(e.force));
    } else if (e.force > level::girlBreakForce) {
        girlsLeft -= 1;
        rt.print("girl destroyed! Force: " + numberText(e.force));
        self->isHit = true;
        self->isVisible = false;
        if (self->body) self->body->setActive(false);
        if (girlPuff) showPuff(girlPuff, self->x, self->y);
        removeObject(self);
    }
}

void LevelScene::showScore(long long n) {
    // After a lost level the label is gone, and with it every score shown.
    if (!scoreLabel) return;
    levelScore = n < 0 ? 0 : n;
    scoreLabel->setText(groupThousands(levelScore));
    placeScoreLabel(15, 20);
}

void LevelScene::placeScoreLabel(double rightMargin, double y) {
    scoreLabel->xScale = scoreLabel->yScale = 0.5;
    const double shown = scoreLabel->width * scoreLabel->xScale;
    scoreLabel->x = 480 - shown / 2 - rightMargin;
    scoreLabel->y = y;
}

}  // namespace game
