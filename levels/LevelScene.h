// The level scene that "level1" to "level15" run, made and cleaned by the scene
// manager: it owns a visit's parts and round state, routes touches, contacts
// and application events to the parts, and carries out the round decisions
// (tests read it through its probe).
#pragma once

#include <memory>
#include <string>

#include "app/Scope.h"
#include "levels/Camera.h"
#include "levels/EndPanel.h"
#include "levels/LevelRecord.h"
#include "levels/LevelSounds.h"
#include "levels/Overlay.h"
#include "levels/Pieces.h"
#include "levels/Round.h"
#include "levels/Saving.h"
#include "levels/Score.h"
#include "levels/ScorePost.h"
#include "levels/Shot.h"
#include "levels/World.h"
#include "platform/Runtime.h"

namespace game {

struct LevelProbe;

// The scene a level's restart goes to: its loading scene.
inline std::string pauseRestartTarget(const LevelRecord& r) { return "load" + r.thisLevelName; }

class LevelScene : public eng::Scene {
public:
    LevelScene(eng::Runtime& rt, GameState& game, const LevelRecord& record);
    ~LevelScene() override;

    // The scene's `new` and `clean`.
    eng::GroupPtr newScene() override;
    void clean() override;

    // The read-only view of the visit (LevelProbe.h).
    const LevelProbe& probe() const;

private:
    // Frame and lifecycle (LevelScene.cpp)
    void startLevel();
    void restackLayers();
    void frameTick();
    void monitorMem();
    // Rounds (Rounds.cpp)
    void beginRound();
    void readyGhost();
    void armGhost();
    void finishShot(bool collided, bool hitPiece);
    void vanishGhost();
    Decision decideNow(DecisionPlace place) const;
    void carryOut(Decision d);
    void showScore(long long n);
    void ghostContact(const eng::CollisionEvent& e);
    void showLevelEnd(Result result);
    void saveBest();
    void leaveTo(const std::string& scene);
    // Touches (Touch.cpp)
    void handleTouch(const eng::TouchEvent& e);
    void launchGhost(double releaseX, double releaseY);
    // Pause and application events (Pause.cpp)
    void pausePressed();
    void pausePlay();
    void askToLeave();
    void handleSystemEvent(const eng::SystemEvent& e);

    const LevelRecord& record_;
    // Everything the visit starts, ended by clean. Made first, ended last.
    Scope scope_;
    LevelSounds sounds_{scope_};
    Score score_;
    Camera camera_{scope_};
    Shot shot_{scope_, sounds_};
    Pieces pieces_;
    World world_;
    Overlay overlay_{scope_};
    EndPanel panel_{scope_};
    LevelSaving saving_;
    ScorePost post_;

    eng::GroupPtr overlayLayer_;  // on the stage, above the scene view
    eng::GroupPtr worldLayer_;    // the scene's group: the two-screen field; its x is the camera

    // The round.
    bool playLive_ = false;
    bool awaitingTap_ = false;
    bool levelEnded_ = false;
    int shotsLeft_ = level::kShots;
    eng::TimerHandle pendingTimer_;

    bool cleaned_ = false;
    std::unique_ptr<const LevelProbe> probe_;
};

// The scene of level levelNumber (1 to 15), made with the runtime it runs on
// and the state of the game it belongs to; nullptr for a level that does not
// exist.
std::unique_ptr<eng::Scene> makeLevel(eng::Runtime& rt, GameState& game, int levelNumber);

}  // namespace game
