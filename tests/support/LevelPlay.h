// Playing a level headless on the virtual clock with injected touches: aim at
// the waiting ghost, drag, let go at a release point, wait for the shot to end,
// tap to continue. Shared by the level tests and the shot search tool, so it
// leans on nothing but the engine and the game (no test framework).
#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Game.h"
#include "app/ScoreStore.h"
#include "app/Startup.h"
#include "levels/LevelScene.h"
#include "platform/Runtime.h"
#include "support/SceneLog.h"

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
inline int hoverFramesOf(int run, size_t shot) {
    constexpr int kShift = 9;
    return static_cast<int>((static_cast<size_t>(run) + kShift * shot) % kBobCycleFrames);
}

// The hover frames of every shot of a run.
inline std::vector<int> hoverFramesOfRun(int run, size_t shots) {
    std::vector<int> f;
    for (size_t k = 0; k < shots; ++k) f.push_back(hoverFramesOf(run, k));
    return f;
}

inline std::string freshDocuments(const std::string& tag) {
    namespace fs = std::filesystem;
    static int counter = 0;
    const fs::path p = fs::temp_directory_path() / ("mv-play-" + std::to_string(::getpid()) + "-" + tag + "-" +
                                                    std::to_string(++counter));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// What a played sequence came to.
struct Outcome {
    bool ended = false;      // the end panel is up
    bool won = false;        // ... showing the win
    int shotsTaken = 0;
    int monstersLeft = 0;
    long long score = 0;
    bool girlStanding = true;
};

// Plays the level scene of a runtime it does not own: enter, wait, aim,
// fling, tap. LevelPlay owns a runtime and plays on it; the level tests' driver
// plays on its own runtime.
class Player {
public:
    explicit Player(eng::Runtime& rt) : rt_(rt) {}

    eng::Runtime& rt() { return rt_; }
    const game::LevelProbe* scene() {
        game::LevelScene* p = game::currentLevelScene();
        return p ? &p->probe() : nullptr;
    }
    const game::LevelProbe& s() {
        const game::LevelProbe* p = scene();
        if (!p) throw std::runtime_error("no level scene");
        return *p;
    }

    // Enters level n at once (no loading scene); the scene is built in this frame.
    const game::LevelProbe& enter(int n) {
        rt_.scenes().gotoScene("level" + std::to_string(n));
        rt_.frame();
        return s();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt_.frame();
    }
    // Runs frames until pred holds or maxMs have passed; returns whether it held.
    bool until(const std::function<bool()>& pred, double maxMs) {
        const double end = rt_.now() + maxMs;
        while (rt_.now() < end) {
            if (pred()) return true;
            rt_.frame();
        }
        return pred();
    }

    bool ended() { return scene() && scene()->levelEnded; }
    // The ghost armed at the launch point and hovering, ready to be aimed.
    bool armed() {
        auto* p = scene();
        return p && p->playLive && !p->shot.inAir() && !p->shot.aiming() && p->camera.side() == game::ViewSide::launcher &&
               p->shot.hoverTween() && !p->shot.hoverTween()->finished;
    }

    // Touch at the ghost, drag in four steps, let go at (rx, ry).
    void release(double rx, double ry) {
        const double x0 = game::level::launchX, y0 = game::level::launchY;
        rt_.input().injectTouch(eng::TouchPhase::Began, x0, y0);
        rt_.frame();
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            rt_.input().injectTouch(eng::TouchPhase::Moved, x0 + (rx - x0) * i / kSteps, y0 + (ry - y0) * i / kSteps);
            rt_.frame();
        }
        rt_.input().injectTouch(eng::TouchPhase::Ended, rx, ry);
        rt_.frame();
    }

    // Plays one shot from an armed ghost to the decision that follows it: the
    // tap after a hit, or the scene's own decision after a ghost that left the
    // field. The finger touches the ghost after it has hovered hoverFrames
    // frames. Returns false when the flow got stuck.
    bool shoot(const Shot& shot, int hoverFrames = 0) {
        if (!until([this] { return armed() || ended(); }, 10000)) return false;
        if (ended()) return true;
        frames(hoverFrames);
        const int before = s().shotsLeft;
        release(shot.rx, shot.ry);
        // The shot ends at its first contact or when it leaves the field.
        if (!until([&] { return ended() || s().shotsLeft < before; }, 15000)) return false;
        if (!until([this] { return ended() || s().awaitingTap || armed(); }, 5000)) return false;
        if (ended() || armed()) return true;
        rt_.advance(shot.waitMs);
        rt_.input().injectTouch(eng::TouchPhase::Began, kTapX, kTapY);
        rt_.frame();
        rt_.input().injectTouch(eng::TouchPhase::Ended, kTapX, kTapY);
        rt_.frame();
        return true;
    }

    // Plays the shots in order from the first round on, stopping at the level's
    // end; shot k is touched after hoverFrames[k] frames of hover (none when
    // the list is shorter).
    Outcome play(const std::vector<Shot>& shots, const std::vector<int>& hoverFrames = {}) {
        Outcome o;
        for (size_t k = 0; k < shots.size(); ++k) {
            if (ended()) break;
            if (!shoot(shots[k], k < hoverFrames.size() ? hoverFrames[k] : 0)) break;
            ++o.shotsTaken;
        }
        // A decision carried out late (after a ghost that left the field) still counts.
        until([this] { return ended() || armed(); }, 3000);
        return outcome(o);
    }

    Outcome outcome(Outcome o = {}) {
        const game::LevelProbe& sc = s();
        o.ended = sc.levelEnded;
        o.won = sc.levelEnded && sc.panel.nextButton() != nullptr;
        o.monstersLeft = sc.pieces.monstersLeft();
        o.score = sc.score.points();
        o.girlStanding = sc.pieces.girlsLeft() >= 1;
        return o;
    }

private:
    eng::Runtime& rt_;
};

namespace detail {

// The runtime a LevelPlay owns, made before the player that plays on it.
struct OwnRuntime {
    explicit OwnRuntime(const std::string& documentsDir) {
        eng::RuntimeOptions opt;
        opt.headless = true;
        opt.assetDir = MV_ASSET_DIR;
        if (documentsDir.empty()) ownDocuments = freshDocuments("docs");
        opt.documentsDir = documentsDir.empty() ? ownDocuments : documentsDir;
        opt.platformName = "Linux";
        opt.echoConsole = false;
        runtime = std::make_unique<eng::Runtime>(opt);
    }
    ~OwnRuntime() {
        runtime.reset();
        std::error_code ec;
        if (!ownDocuments.empty()) std::filesystem::remove_all(ownDocuments, ec);
    }
    OwnRuntime(const OwnRuntime&) = delete;
    OwnRuntime& operator=(const OwnRuntime&) = delete;

    std::string ownDocuments;  // made here, removed with the runtime
    std::unique_ptr<eng::Runtime> runtime;
};

}  // namespace detail

// A game of its own on a headless runtime, started and through to the main menu.
class LevelPlay : private detail::OwnRuntime, public Player {
public:
    explicit LevelPlay(const std::string& documentsDir = "") : OwnRuntime(documentsDir), Player(*runtime) {
        testing_support::recordScenes(*runtime);
        game::startGame(*runtime);
        // Through the first loading scene to the main menu.
        until([this] { return rt().scenes().currentName() == "mainmenu"; }, 3000);
    }

    std::string storePath() { return rt().documentsPath(game::kScoreStoreFile); }

    // Rows 1 to n of the score store, as a player who has reached level n has them.
    void unlockUpTo(int n) {
        for (int k = 1; k < n; ++k) game::winSave(storePath(), k, 0);
    }
};

}  // namespace level_play
