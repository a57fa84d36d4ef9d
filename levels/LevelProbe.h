// A read-only view of a level visit under way, filled by the level scene with
// its parts and round state, for tests and the tools built on them to read.
#pragma once

#include "levels/Camera.h"
#include "levels/EndPanel.h"
#include "levels/LevelRecord.h"
#include "levels/Overlay.h"
#include "levels/Pieces.h"
#include "levels/Score.h"
#include "levels/Shot.h"
#include "levels/World.h"

namespace game {

struct LevelProbe {
    const LevelRecord& record;
    const Score& score;
    const Camera& camera;
    const Shot& shot;
    const Pieces& pieces;
    const World& world;
    const Overlay& overlay;
    const EndPanel& panel;
    const eng::GroupPtr& worldLayer;    // the scene's group: the two-screen field; its x is the camera
    const eng::GroupPtr& overlayLayer;  // on the stage, above the scene view
    const bool& playLive;
    const bool& awaitingTap;
    const bool& levelEnded;
    const int& shotsLeft;
    const eng::TimerHandle& pendingTimer;  // a decision or the tap prompt, due 300 ms after a shot
};

}  // namespace game
