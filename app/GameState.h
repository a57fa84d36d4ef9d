// The state of one run of the game: the game-state globals, the root group,
// whether progress is saved and which level visit holds the physics world.
// The started game (game/StartGame.h) holds it, start-up (app/Startup.h) sets
// it, and each scene reaches it through its Scope.
#pragma once

#include <optional>
#include <string>

#include "app/ProgressSaving.h"
#include "platform/Display.h"
#include "platform/Scenes.h"

namespace game {

// Game-state globals, set once at start-up.
struct Globals {
    // The shared level number: 1 from start-up on; no scene changes it (the
    // grid and each level keep numbers of their own).
    int currentLevel = 1;
    std::string selectImagePath = "Select Screen/";
    std::string characterImagePath = "Character/";
    // Skin globals: unset until a skin screen's Select button writes them.
    std::optional<std::string> skinSelected;
    std::optional<std::string> skinFly;
    std::optional<std::string> menuSkin;
    std::optional<std::string> waitChar;
};

struct GameState {
    Globals globals;
    // Made at start-up on the stage; it holds the scene manager's view.
    eng::GroupPtr root;
    ProgressSaving saving;
    // The level visit that holds the physics world: the one entered last,
    // until its clean (a level entered straight from another has taken the
    // world over). The level scenes keep it.
    const eng::Scene* worldHolder = nullptr;
};

}  // namespace game
