// Owns the level's nine sound effects, loaded into the scene's scope at its
// start and released at its clean, for the level scene's parts to play.
#pragma once

#include <array>

#include "app/Scope.h"

namespace game {

enum class Sfx { tap, launch, ghostVanish, monsterVanish, impact, flight, newRound, win, lose };

class LevelSounds {
public:
    explicit LevelSounds(Scope& scope) : scope_(scope) {}

    void load();
    void play(Sfx s);
    // Stops every channel and disposes the effects; harmless twice.
    void release();

private:
    static constexpr std::size_t kCount = 9;
    Scope& scope_;
    std::array<eng::SoundHandle, kCount> handles_{};
};

}  // namespace game
