/*
 * Pairs each Sfx value with a sound handle by its position in the enum, so the file table, the
 * enum and kCount must change together.
 */
#include "levels/LevelSounds.h"

namespace game {

namespace {
// In the order of Sfx.
constexpr const char* kFiles[] = {"tapsound.wav", "blastoff.wav", "ghostpoof.wav", "monsterpoof.wav", "impact.wav",
                                  "wee.wav",      "newround.wav", "youwin.wav",    "youlose.wav"};
}  // namespace

void LevelSounds::load() {
    for (std::size_t i = 0; i < kCount; ++i) handles_[i] = scope_.loadSound(kFiles[i]);
}

void LevelSounds::play(Sfx s) { scope_.play(handles_[static_cast<std::size_t>(s)]); }

void LevelSounds::release() {
    auto& audio = scope_.runtime().audio();
    audio.stop(-1);
    for (auto& h : handles_) {
        if (!h) continue;
        audio.dispose(h);
        // An empty handle marks an effect already disposed, so a second release skips it.
        h.reset();
    }
}

}  // namespace game
