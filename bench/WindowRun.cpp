/*
 * Plays one level in a real window with scripted touches and prints what a stretch of its frames
 * cost. Run is a state machine that tick() moves on once per frame: menu, settling, then measuring
 * for a level at rest. A shot goes through arming, aiming and launching first, and a held aim
 * through arming and aiming. begin() takes the starting clocks and turns the counters on; finish()
 * turns them off, prints the line and quits the runtime, which ends the window's loop.
 */
#include "bench/WindowRun.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/LevelCount.h"
#include "bench/Counters.h"
#include "game/StartGame.h"
#include "levels/LevelProbe.h"
#include "levels/LevelScene.h"
#include "platform/Runtime.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// User plus system time of the whole process, all threads included. For example, 1 s and 250000 us
// give 1250 ms.
double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Linux reports ru_maxrss in KiB, so 51200 reads as 50 MB. It is the peak since the process began,
// not only over the measured stretch.
double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Level 1's first winning release; any level flings the ghost with it.
constexpr double kReleaseX = 63, kReleaseY = 249;
// Three seconds at 30 frames a second, the same settling time that settledLevel gives by default.
constexpr int kSettleFrames = 90;
// Must keep the order of Mode: windowRun turns an index here into a Mode, and finish() turns a
// Mode back into an index.
constexpr const char* kModeNames[] = {"rest", "shot", "aim"};

// What the measured stretch shows: the level at rest, the ghost's flight
// after a release, or the aim held (the turned arrow and the scaled ring).
enum class Mode { rest, shot, aim };

// Steers the run from a per-frame listener: the level, the settling, the
// shot's touches, and the measured stretch.
class Run {
public:
    Run(eng::Runtime& rt, int level, int frames, Mode mode, std::string picture)
        : rt_(rt), level_(level), frames_(frames), mode_(mode), picture_(std::move(picture)) {}

    void tick() {
        switch (phase_) {
            case Phase::menu:
                if (rt_.now() >= 1100) {
                    rt_.scenes().gotoScene("level" + std::to_string(level_));
                    phase_ = Phase::settling;
                }
                break;
            case Phase::settling:
                // level() is null until the scene is shown, and the short circuit then leaves
                // wait_ alone, so only frames of the level count as settling.
                if (level() && ++wait_ >= kSettleFrames) {
                    if (mode_ != Mode::rest) phase_ = Phase::arming;
                    else begin();
                }
                break;
            case Phase::arming: arm(); break;
            case Phase::aiming: aim(); break;
            case Phase::launching:
                // Measuring starts at the first frame that finds the ghost flying, which leaves
                // the release itself out.
                if (level()->probe().shot.inAir()) begin();
                break;
            case Phase::measuring:
                // The tick that calls begin() is not counted, so with frames_ at 3 the third tick
                // after it finishes, three whole frames later.
                if (++measured_ >= frames_) finish();
                break;
            case Phase::done: break;
        }
    }

private:
    enum class Phase { menu, settling, arming, aiming, launching, measuring, done };

    // The level scene the scene manager shows, or nullptr before it is entered.
    const game::LevelScene* level() const { return dynamic_cast<const game::LevelScene*>(rt_.scenes().current()); }

    // Tried again every frame until the level is live, the pause button is up and the ghost's
    // hover tween is running; only then does the touch go down on the launch point.
    void arm() {
        const game::LevelProbe& p = level()->probe();
        if (p.playLive && !p.shot.inAir() && p.overlay.pauseButtonShown() && p.shot.hoverTween() &&
            !p.shot.hoverTween()->finished) {
            rt_.input().injectTouch(eng::TouchPhase::Began, game::level::launchX, game::level::launchY);
            phase_ = Phase::aiming;
            step_ = 0;
        }
    }

    void aim() {
        const double x0 = game::level::launchX, y0 = game::level::launchY;
        // Drags in four equal moves, one per frame: step 1 is a quarter of the way and step 4 is
        // exactly the release point. On the fifth call an aim run starts measuring with the touch
        // still down, while a shot lifts it.
        if (++step_ <= 4) {
            rt_.input().injectTouch(eng::TouchPhase::Moved, x0 + (kReleaseX - x0) * step_ / 4,
                                    y0 + (kReleaseY - y0) * step_ / 4);
        } else if (mode_ == Mode::aim) {
            begin();
        } else {
            rt_.input().injectTouch(eng::TouchPhase::Ended, kReleaseX, kReleaseY);
            phase_ = Phase::launching;
        }
    }

    // The counters go on last, so nothing done here is counted.
    void begin() {
        phase_ = Phase::measuring;
        measured_ = 0;
        cpu0_ = cpuMs();
        wall0_ = Clock::now();
        bench::start();
    }

    // The counters stop first, so that the printing and the picture below stay out of the figures.
    void finish() {
        const Counts c = bench::stop();
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - wall0_).count();
        const double cpu = cpuMs() - cpu0_;
        // A double, so that the divisions below keep their fractions. Wake-ups are per second
        // instead: 90 waits in 3000 ms print as 30.0.
        const double n = frames_;
        std::printf(
            "window level=%d mode=%s frames=%d cpu_ms_per_frame=%.3f wall_ms_per_frame=%.3f peak_rss_mb=%.1f "
            "presents_per_frame=%.3f most_presents_in_a_turn=%llu wakeups_per_s=%.1f news_per_frame=%.2f "
            "mallocs_per_frame=%.2f fs_per_frame=%.2f\n",
            level_, kModeNames[int(mode_)], frames_, cpu / n, wall / n, peakRssMb(), c.presents / n,
            static_cast<unsigned long long>(c.mostPresentsInATurn), wall > 0 ? c.waits * 1000.0 / wall : 0, c.news / n,
            c.mallocs / n, c.fsCalls / n);
        std::fflush(stdout);
        // The last measured frame as the window shows it, to set beside
        // another renderer's at the same moment.
        if (!picture_.empty() && !rt_.savePNG(picture_)) std::fprintf(stderr, "could not save %s\n", picture_.c_str());
        // Any tick that still comes after this does nothing, so the figures are printed once.
        phase_ = Phase::done;
        rt_.quit();
    }

    eng::Runtime& rt_;
    const int level_, frames_;
    const Mode mode_;
    const std::string picture_;
    Phase phase_ = Phase::menu;
    int wait_ = 0, step_ = 0, measured_ = 0;
    double cpu0_ = 0;
    Clock::time_point wall0_;
};

}  // namespace

// Expects argv to begin at LEVEL, with the --window word already taken off. Returns 2 for bad
// arguments, 1 when an exception stops the run, and otherwise what the window's loop returns.
int windowRun(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: game_bench --window LEVEL FRAMES [rest|shot|aim [PICTURE.png]]\n");
        return 2;
    }
    // atoi gives 0 for text that is no number, which the range check below then turns away.
    const int level = std::atoi(argv[0]), frames = std::atoi(argv[1]);
    Mode mode = Mode::rest;
    // A word that matches no mode leaves the run at rest.
    for (int m = 0; argc > 2 && m < 3; ++m)
        if (std::strcmp(argv[2], kModeNames[m]) == 0) mode = Mode(m);
    const std::string picture = argc > 3 ? argv[3] : "";
    if (level < 1 || level > game::kLevelCount || frames < 1) {
        std::fprintf(stderr, "LEVEL is 1 to %d and FRAMES at least 1\n", game::kLevelCount);
        return 2;
    }
    eng::RuntimeOptions opt;
    opt.headless = false;
    opt.assetDir = MV_ASSET_DIR;
    opt.documentsDir = "/tmp/mv-bench-window-docs";
    opt.echoConsole = false;
    try {
        eng::Runtime rt(opt);
        game::StartedGame started(rt);
        // Declared after the runtime and the game, so it is destroyed before them. The listener
        // holds it by reference, which holds good because runWindow() returns before this scope
        // ends.
        Run run(rt, level, frames, mode, picture);
        rt.listeners().onEnterFrame([&run] { run.tick(); });
        return rt.runWindow();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no window: %s\n", e.what());
        return 1;
    }
}

}  // namespace bench
