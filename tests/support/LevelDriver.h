// Driving a level scene headless: entering and leaving it, waiting for the
// round flow, aiming and flinging, playing it to a win or a loss, and reading
// its state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "levels/LevelProbe.h"
#include "levels/LevelScene.h"
#include "platform/Widgets.h"
#include "play/LevelPlay.h"
#include "play/WinningShots.h"
#include "support/BlankScene.h"
#include "support/Harness.h"
#include "support/RuntimeHelpers.h"

namespace testing_support {

inline constexpr const char* kBlankScene = "testBlank";

class LevelDriver {
public:
    explicit LevelDriver(HeadlessOptions o = {}) : h(o) {
        h.start();
        registerBlankScene(*h, kBlankScene);
        h->advance(1000);  // past the menu's loading scene
        toBlank();
    }

    eng::Runtime& rt() { return *h; }
    // The probe of the visit under way, or nullptr.
    const game::LevelProbe* scene() { return play_.scene(); }
    const game::LevelProbe& s() { return play_.s(); }
    // Enters level n directly (no loading scene); the scene is built in this frame.
    const game::LevelProbe& enter(int n) {
        if (scene()) toBlank();
        h->scenes().gotoScene("level" + std::to_string(n));
        h->frame();
        return s();
    }
    void toBlank() {
        h->scenes().gotoScene(kBlankScene);
        h->frame();
    }

    void frames(int n) { play_.frames(n); }
    // Runs frames until pred holds or maxMs have passed; returns whether it held.
    bool until(const std::function<bool()>& pred, double maxMs = 10000) { return play_.until(pred, maxMs); }
    // The ghost armed at the launch point, waiting to be aimed.
    bool untilArmed(double maxMs = 10000) {
        return until(
            [this] {
                auto* p = scene();
                return p && p->playLive && !p->shot.inAir() && p->overlay.pauseButton()->isVisible &&
                       p->shot.hoverTween() && !p->shot.hoverTween()->finished;
            },
            maxMs);
    }
    bool untilAwaitingTap(double maxMs = 10000) {
        return until([this] { return scene() && scene()->awaitingTap; }, maxMs);
    }

    // Aims from the launch point and lets go at (rx, ry); returns when the
    // release has been handled (the launch follows 175 ms later).
    void release(double rx, double ry) { play_.release(rx, ry); }
    // A release followed by its launch.
    void fling(double rx, double ry) {
        release(rx, ry);
        until([this] { return scene() && scene()->shot.inAir(); }, 1000);
    }
    // Plays the visit's level from its first round to its win with the kept
    // winning shots (tests/fixtures/winning_shots.tsv), in the first run the
    // shot search saw them win.
    level_play::Outcome win() {
        const level_play::WinningShots& kept = keptShots();
        const int n = s().record.levelNumber;
        const auto shots = kept.byLevel.find(n);
        const auto runs = kept.winsByLevel.find(n);
        if (shots == kept.byLevel.end() || runs == kept.winsByLevel.end() ||
            runs->second.find('W') == std::string::npos)
            throw std::runtime_error("no winning shots for level " + std::to_string(n));
        const int run = static_cast<int>(runs->second.find('W'));
        return play_.play(shots->second, level_play::hoverFramesOfRun(run, shots->second.size()));
    }
    // Level 1 after its first kept shot with the tap at once: the stack falls
    // on after the tap, and the next ghost is armed with no monster left, so
    // that the next touch wins.
    const game::LevelProbe& armedWithNoMonsterLeft() {
        constexpr int n = 1;
        const game::LevelProbe& p = enter(n);
        level_play::Shot first = keptShots().byLevel.at(n).front();
        first.waitMs = 0;
        play_.shoot(first);
        if (!untilArmed() || p.pieces.monstersLeft() != 0 || p.levelEnded)
            throw std::runtime_error("level " + std::to_string(n) + " armed no ghost with no monster left");
        return p;
    }
    // Every monster still standing knocked out as the physics would report a
    // contact above the break force to each: through the handler its piece
    // hears contacts with. For the moments no flight can time.
    void knockOutMonsters() {
        for (const eng::ObjPtr& m : pieces("monster")) testing_support::reportPostCollision(m, 2);
    }
    // The ghost's contact with other begins, as the physics reports it to the
    // ghost's contact handler: for a first contact no flight can aim at.
    void ghostTouches(const eng::ObjPtr& other) {
        eng::ObjPtr ghost = testing_support::findNamed(*h, "ghostFlyer");
        if (!ghost || !ghost->collision) throw std::runtime_error("no ghost hears contacts");
        testing_support::reportContact(ghost, eng::ContactPhase::Began, other);
    }
    // A shot flung backwards from the armed ghost: it leaves the field on the
    // left touching nothing. Returns once it is counted off.
    void miss() {
        if (!untilArmed()) throw std::runtime_error("no ghost armed to miss with");
        const int before = shotsLeft();
        fling(kMissX, kMissY);
        if (!until([&] { return s().shotsLeft < before; }, 3000)) throw std::runtime_error("the miss never ended");
    }
    // Misses until the level is lost: no points, no monster down.
    void lose() {
        while (!s().levelEnded) {
            miss();
            until([this] { return s().levelEnded || (s().playLive && !s().shot.inAir()); }, 5000);
        }
    }
    // A weak drag: the ghost drops onto the ground before it (500 points), and
    // the tap is awaited. Returns once the tap is awaited.
    void drop() {
        if (!untilArmed()) throw std::runtime_error("no ghost armed to drop");
        fling(game::level::launchX, game::level::launchY);
        if (!untilAwaitingTap(4000)) throw std::runtime_error("no tap awaited after the drop");
    }
    // Drops every shot onto the ground, tapping after each, until the level is lost.
    void loseByDrops() {
        while (!s().levelEnded) {
            drop();
            tap(level_play::kTapX, level_play::kTapY);
        }
    }

    // A touch that begins and ends at one point, one frame apart.
    void tap(double x, double y) { testing_support::touchTap(*h, x, y); }

    int shotsLeft() { return s().shotsLeft; }
    int monstersLeft() { return s().pieces.monstersLeft(); }

    // Pieces still in blockLayer with the given kind name ("wood", "monster", ...).
    std::vector<eng::ObjPtr> pieces(const std::string& name = "") {
        std::vector<eng::ObjPtr> out;
        const game::Pieces& ps = s().pieces;
        for (auto& c : ps.layer()->children())
            if (name.empty() || ps.nameOf(*c) == name) out.push_back(c);
        return out;
    }

    // Service calls of one kind, in order.
    std::vector<eng::ServiceCall> calls(const std::string& what) {
        std::vector<eng::ServiceCall> out;
        for (auto& c : h->headlessServices().calls())
            if (c.what == what) out.push_back(c);
        return out;
    }
    size_t plays(const std::string& file) {
        const auto& all = h->headlessAudio().plays();
        return static_cast<size_t>(std::count(all.begin(), all.end(), file));
    }
    size_t consoleCount(const std::string& prefix) {
        return static_cast<size_t>(std::count_if(h->services().consoleLines().begin(),
                                                 h->services().consoleLines().end(),
                                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    // A release on a shown button: a touch that begins and ends at its centre.
    void press(const eng::ButtonPtr& b) {
        double cx, cy;
        b->localToContent(0, 0, cx, cy);
        testing_support::touchTap(*h, cx, cy);
    }

    // Where a miss lets go: to the right of the ghost, at its height.
    static constexpr double kMissX = 300, kMissY = 195;

    Headless h;

private:
    level_play::Player play_{*h};  // the steps of play, on this runtime

    static const level_play::WinningShots& keptShots() {
        static const level_play::WinningShots kept = level_play::readWinningShots();
        return kept;
    }
};

}  // namespace testing_support
