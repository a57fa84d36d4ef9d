// Playing a level headless on the virtual clock with injected touches: aim at
// the waiting ghost, drag, let go at a release point, wait for the shot to end,
// tap to continue. The shot search (tools/find_shots.cpp), the level tests and
// the behaviour trace play levels through it; it leans on nothing but the
// engine and the game.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/StartGame.h"
#include "levels/LevelProbe.h"
#include "levels/LevelScene.h"
#include "platform/Runtime.h"

namespace level_play {

// One shot: where the finger lets go, and how long to wait once the tap is
// awaited before tapping (the stacks may still be falling).
struct Shot {
    double rx = 0, ry = 0;
    double waitMs = 0;
};

// Where the tap to continue lands: clear of every button of the level.
inline constexpr double kTapX = 240, kTapY = 120;

// The armed ghost bobs up and down, 375 ms each way: at 30 frames a second a
// hand lets go at one of 23 frames of the cycle.
inline constexpr int kBobCycleFrames = 23;

// How many frames the ghost hovers before shot `shot` (from 0) is touched in
// run `run` (from 0) of a sequence played once a phase. Over the 23 runs every
// shot is let go at every frame of the cycle once, and the shots of one run at
// frames far apart, as a hand that does not keep the beat from shot to shot.
int hoverFramesOf(int run, size_t shot);

// The hover frames of every shot of a run.
std::vector<int> hoverFramesOfRun(int run, size_t shots);

// A fresh folder under the temporary folder, named after the process and tag.
std::string freshDocuments(const std::string& tag);

// What a played sequence came to.
struct Outcome {
    bool ended = false;  // the end panel is up
    bool won = false;    // ... showing the win
    int shotsTaken = 0;
    int monstersLeft = 0;
    long long score = 0;
    bool girlStanding = true;
};

// The probe of the level scene that rt's scene manager shows, or nullptr when
// it shows another scene.
const game::LevelProbe* levelUnderWay(eng::Runtime& rt);

// Plays the level scene of a runtime it does not own: enter, wait, aim,
// fling, tap. LevelPlay owns a runtime and plays on it; the level tests' driver
// plays on its own runtime.
class Player {
public:
    explicit Player(eng::Runtime& rt) : rt_(rt) {}

    eng::Runtime& rt() { return rt_; }
    // The probe of the level visit under way, or nullptr.
    const game::LevelProbe* scene();
    // ... which must be under way: it throws when there is none.
    const game::LevelProbe& s();

    // Enters level n at once (no loading scene); the scene is built in this frame.
    const game::LevelProbe& enter(int n);

    void frames(int n);
    // Runs frames until pred holds or maxMs have passed; returns whether it held.
    bool until(const std::function<bool()>& pred, double maxMs);

    bool ended();
    // The ghost armed at the launch point and hovering, ready to be aimed.
    bool armed();

    // Touch at the ghost, drag in four steps, let go at (rx, ry).
    void release(double rx, double ry);

    // Plays one shot from an armed ghost to the decision that follows it: the
    // tap after a hit, or the scene's own decision after a ghost that left the
    // field. The finger touches the ghost after it has hovered hoverFrames
    // frames. Returns false when the flow got stuck.
    bool shoot(const Shot& shot, int hoverFrames = 0);

    // Plays the shots in order from the first round on, stopping at the level's
    // end; shot k is touched after hoverFrames[k] frames of hover (none when
    // the list is shorter).
    Outcome play(const std::vector<Shot>& shots, const std::vector<int>& hoverFrames = {});

    Outcome outcome(Outcome o = {});

private:
    eng::Runtime& rt_;
};

namespace detail {

// The runtime a LevelPlay owns and the game started on it, made before the
// player that plays on it; the game ends before the runtime.
struct OwnRuntime {
    explicit OwnRuntime(const std::string& documentsDir);
    ~OwnRuntime();
    OwnRuntime(const OwnRuntime&) = delete;
    OwnRuntime& operator=(const OwnRuntime&) = delete;

    std::string ownDocuments;  // made here, removed with the runtime
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<game::StartedGame> game;
};

}  // namespace detail

// A game of its own on a headless runtime, started and through to the main menu.
class LevelPlay : private detail::OwnRuntime, public Player {
public:
    explicit LevelPlay(const std::string& documentsDir = "");

    std::string storePath();

    // Rows 1 to n of the score store, as a player who has reached level n has them.
    void unlockUpTo(int n);
};

}  // namespace level_play
