// Program-wide game state and the safe operations every scene uses.
#pragma once

#include <optional>
#include <string>

#include "platform/Runtime.h"

namespace game {

// Game-state globals, set once at start-up.
struct Globals {
    int currentLevel = 1;
    std::string selectImagePath = "Select Screen/";
    std::string characterImagePath = "Character/";
    // Skin globals: unset until a skin screen's Select button writes them.
    std::optional<std::string> skinSelected;
    std::optional<std::string> skinFly;
    std::optional<std::string> menuSkin;
    std::optional<std::string> waitChar;
};

Globals& globals();
void resetGlobals();

// Cancels the timer when a handle is given; a missing, fired or cancelled
// handle does nothing.
void cancelTimer(const eng::TimerHandle& h);
void cancelTween(const eng::TweenHandle& h);
// Takes the object off the per-frame listeners, then removes it with its
// children; a missing object is ignored.
void removeObject(const eng::ObjPtr& o);

// A number as the game prints it: whole numbers (and -0) without a decimal
// point, others with up to 14 significant digits.
std::string numberText(double v);

}  // namespace game
