// Random play, headless, on the whole game from its first loading scene on:
// touches at random points and on every control that shows, random gaps that
// land on any frame, suspends and resumes, alerts answered at random, and now
// and then a level's kept winning shots so that the end of the stage is
// reached too. Each seed runs in a child process of its own, so a crash or a
// sanitizer report of one seed is caught and named.
//
//   game_soak [--seeds 1-24|1,5,9] [--touches N] [--jobs J] [--require-all-scenes]
//
// A seed fails on a crash, a sanitizer report, a scene change that never
// finishes, or a count of live timers, tweens, listeners, sounds, bodies or
// display objects that is not back to its baseline whenever the soak returns to
// the main menu and lets it settle.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/LevelCount.h"
#include "app/ScoreStore.h"
#include "game/StartGame.h"
#include "levels/LevelProbe.h"
#include "levels/LevelScene.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "play/LevelPlay.h"
#include "play/WinningShots.h"
#include "support/LiveCounts.h"
#include "support/RuntimeHelpers.h"
#include "support/Store.h"
#include "support/TouchNames.h"

namespace {

namespace fs = std::filesystem;

// The screen in whole content units, for random touches.
constexpr int kScreenW = static_cast<int>(eng::kContentWidth), kScreenH = static_cast<int>(eng::kContentHeight);
constexpr double kSettleMs = 3000;        // idle time on the menu before its counts are read
constexpr double kChangeLimitMs = 4000;   // longest a transition may take
constexpr double kLoadingLimitMs = 3000;  // longest a loading scene may stand

struct Failure {
    std::string what;
};

// What a seed's game looks like: the platform and the progress in the store.
struct SeedSetup {
    std::string platform;
    bool onDevice;
    int rows;     // rows of the score store before the start (0: none; kLevelCount + 1: every level open and won)
    bool assist;  // plays kept winning shots now and then
};

SeedSetup setupFor(unsigned seed) {
    SeedSetup s;
    s.platform = seed % 4 == 3 ? "Android" : "Linux";
    s.onDevice = seed % 4 == 3;
    switch (seed % 3) {
        case 0: s.rows = game::kLevelCount + 1; break;
        case 1: s.rows = 0; break;
        default: s.rows = 1 + static_cast<int>(seed % game::kLevelCount); break;
    }
    s.assist = seed % 2 == 0 || s.rows == game::kLevelCount + 1;
    return s;
}

// The level scene as the soak sees it.
struct LevelView {
    bool present = false;
    bool armed = false;        // the ghost hovers at the launch point, ready to aim
    bool awaitingTap = false;  // a shot hit something and waits for the tap
    bool ended = false;
    int levelNumber = 0;
    int shotsTaken = 0;
};

LevelView viewLevel(eng::Runtime& rt) {
    LevelView v;
    const game::LevelProbe* s = level_play::levelUnderWay(rt);
    if (!s) return v;
    v.present = true;
    v.levelNumber = s->record.levelNumber;
    v.ended = s->levelEnded;
    v.awaitingTap = s->awaitingTap;
    v.shotsTaken = game::level::kShots - s->shotsLeft;
    v.armed = s->playLive && s->shot.ghost() && !s->shot.inAir() && !s->shot.aiming() &&
              s->camera.side() == game::ViewSide::launcher && s->shot.hoverTween() && !s->shot.hoverTween()->finished;
    return v;
}

// Whether o and all its groups are shown.
bool shown(const eng::DisplayObject& o) {
    for (const eng::DisplayObject* p = &o; p; p = p->parent()) {
        if (!p->isVisible || p->removed() || p->alpha <= 0) return false;
    }
    return true;
}

// What a child has done so far, in memory shared with the parent, so that a
// crash can still be placed.
struct Progress {
    long touches = 0, frames = 0;
    char scene[48] = {};
};

class Soak {
public:
    Soak(unsigned seed, long touchBudget, Progress* progress)
        : seed_(seed), budget_(touchBudget), rng_(seed), setup_(setupFor(seed)), progress_(progress) {}

    // Runs the seed; returns the failure, if any.
    std::optional<Failure> run() {
        docs_ = fs::temp_directory_path() / ("mv-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed_));
        fs::remove_all(docs_);
        fs::create_directories(docs_);
        prepareStore();
        std::optional<Failure> f;
        {
            eng::RuntimeOptions opt;
            opt.headless = true;
            opt.assetDir = MV_ASSET_DIR;
            opt.documentsDir = docs_.string();
            opt.platformName = setup_.platform;
            opt.onDevice = setup_.onDevice;
            opt.echoConsole = false;
            eng::Runtime rt(opt);
            rt_ = &rt;
            rt.scenes().setChangeObserver([this](const eng::SceneChange& c) {
                reached_.insert(c.name);
                if (trace_)
                    std::fprintf(stderr, "[%ld] -> %s %s objects %ld\n", frames_, c.name.c_str(),
                                 eng::effectName(c.effect), eng::DisplayObject::liveCount());
            });
            game::StartedGame started(rt);
            f = loop();
            rt_ = nullptr;
        }
        std::error_code ec;
        fs::remove_all(docs_, ec);
        return f;
    }

    long touches() const { return touches_; }
    long frames() const { return frames_; }
    const std::set<std::string>& reached() const { return reached_; }

private:
    void prepareStore() {
        if (setup_.rows == 0) return;
        testing_support::Rows rows;
        for (int id = 1; id <= setup_.rows; ++id) rows.emplace_back(id, std::to_string(uniform(0, 250000)));
        testing_support::writeRows((docs_ / game::kScoreStoreFile).string(), rows);
    }

    std::optional<Failure> loop() {
        while (touches_ < budget_) {
            if (auto f = step()) return f;
            if (rt_->quitRequested()) break;
        }
        return std::nullopt;
    }

    // One action, then a gap.
    std::optional<Failure> step() {
        if (rt_->services().shownAlert() && chance(0.5)) rt_->headlessServices().answerAlert(uniform(1, 2));

        const LevelView lv = viewLevel(*rt_);
        const double r = uniform01();
        if (suspended_ && r < 0.3) {
            rt_->input().injectSystem(eng::SystemEventType::ApplicationResume);
            suspended_ = false;
        } else if (r < 0.03 && !suspended_) {
            rt_->input().injectSystem(eng::SystemEventType::ApplicationSuspend);
            suspended_ = true;
        } else if (lv.present && setup_.assist && lv.armed && r < 0.5) {
            if (auto f = keptShot(lv)) return f;
        } else if (lv.present && setup_.assist && lv.awaitingTap && r < 0.6) {
            if (auto f = gap(uniform(0, 90))) return f;
            tap(240, 120);
        } else if (lv.present && lv.armed && r < 0.35) {
            if (auto f = aimedShot()) return f;
        } else if (r < 0.65) {
            if (auto f = pressControl()) return f;
        } else {
            if (auto f = randomTouch()) return f;
        }
        return gap(chance(0.3) ? 0 : uniform(1, 90));
    }

    // --- Actions

    std::optional<Failure> pressControl() {
        // Only the points are kept: the soak holds no object of a screen while
        // it lets time pass, or a screen left meanwhile would look leaked.
        std::vector<std::pair<double, double>> points;
        for (auto& o : testing_support::findAll(
                 *rt_, [](const eng::DisplayObject& d) { return (d.touch || d.tap) && shown(d); })) {
            double cx = o->x, cy = o->y;
            if (o->parent()) o->parent()->localToContent(o->x, o->y, cx, cy);
            if (cx >= 0 && cx <= eng::kContentWidth && cy >= 0 && cy <= eng::kContentHeight)
                points.emplace_back(cx, cy);
        }
        if (points.empty()) return randomTouch();
        const auto [cx, cy] = points[static_cast<size_t>(uniform(0, static_cast<int>(points.size()) - 1))];
        touch(eng::TouchPhase::Began, cx, cy);
        if (auto f = gap(uniform(0, 4))) return f;
        touch(chance(0.05) ? eng::TouchPhase::Cancelled : eng::TouchPhase::Ended, cx + uniform(-3, 3),
              cy + uniform(-3, 3));
        return std::nullopt;
    }

    std::optional<Failure> randomTouch() {
        double x = uniform(0, kScreenW), y = uniform(0, kScreenH);
        touch(eng::TouchPhase::Began, x, y);
        const int moves = uniform(0, 8);
        for (int i = 0; i < moves; ++i) {
            if (auto f = gap(uniform(0, 3))) return f;
            x = std::clamp(x + uniform(-120, 120), -20.0, kScreenW + 20.0);
            y = std::clamp(y + uniform(-80, 80), -20.0, kScreenH + 20.0);
            touch(eng::TouchPhase::Moved, x, y);
        }
        if (auto f = gap(uniform(0, 3))) return f;
        touch(chance(0.05) ? eng::TouchPhase::Cancelled : eng::TouchPhase::Ended, x, y);
        return std::nullopt;
    }

    // A drag from the ghost, let go somewhere behind it.
    std::optional<Failure> aimedShot() {
        const double x0 = game::level::launchX + uniform(-10, 10), y0 = game::level::launchY + uniform(-10, 10);
        const double rx = uniform(0, 200), ry = uniform(150, 320);
        return drag(x0, y0, rx, ry, uniform(1, 6));
    }

    // The kept winning shot for this shot of the level, from the first armed frame.
    std::optional<Failure> keptShot(const LevelView& lv) {
        static const level_play::WinningShots kept = level_play::readWinningShots();
        auto it = kept.byLevel.find(lv.levelNumber);
        if (it == kept.byLevel.end() || lv.shotsTaken >= static_cast<int>(it->second.size())) return aimedShot();
        const level_play::Shot& s = it->second[static_cast<size_t>(lv.shotsTaken)];
        return drag(game::level::launchX, game::level::launchY, s.rx, s.ry, 4);
    }

    std::optional<Failure> drag(double x0, double y0, double x1, double y1, int steps) {
        touch(eng::TouchPhase::Began, x0, y0);
        for (int i = 1; i <= steps; ++i) {
            if (auto f = gap(1)) return f;
            touch(eng::TouchPhase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        }
        if (auto f = gap(1)) return f;
        touch(eng::TouchPhase::Ended, x1, y1);
        return std::nullopt;
    }

    void tap(double x, double y) {
        touch(eng::TouchPhase::Began, x, y);
        frame();
        touch(eng::TouchPhase::Ended, x, y);
    }

    void touch(eng::TouchPhase phase, double x, double y) {
        if (trace_) std::fprintf(stderr, "[%ld] %s %.0f %.0f\n", frames_, testing_support::phaseName(phase), x, y);
        rt_->input().injectTouch(phase, x, y);
        ++injected_;
        if (phase == eng::TouchPhase::Began) ++touches_;
    }

    // --- Time and checks

    void frame() {
        deliveredThisFrame_ = injected_;
        injected_ = 0;
        rt_->frame();
        ++frames_;
        progress_->touches = touches_;
        progress_->frames = frames_;
        const std::string& name = rt_->scenes().currentName();
        if (name != progress_->scene) std::snprintf(progress_->scene, sizeof progress_->scene, "%s", name.c_str());
    }

    // Runs n frames (none: the next input lands in the same frame), checking
    // after each that the scene flow keeps moving.
    std::optional<Failure> gap(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
            if (auto f = checkFlow()) return f;
        }
        return std::nullopt;
    }

    std::optional<Failure> checkFlow() {
        auto& sc = rt_->scenes();
        const std::string& name = sc.currentName();
        if (name != lastScene_) {
            lastScene_ = name;
            sceneSince_ = rt_->now();
            // A fresh menu that no input has reached yet (the one input of the
            // frame may be the release that asked for it) is left to settle.
            if (name == "mainmenu" && deliveredThisFrame_ <= 1 && injected_ == 0)
                if (auto f = settleAndCount()) return f;
        }
        if (sc.changing()) {
            if (changingSince_ < 0) changingSince_ = rt_->now();
            if (rt_->now() - changingSince_ > kChangeLimitMs)
                return Failure{"the change to " + name + " never finishes"};
        } else {
            changingSince_ = -1;
        }
        if (name.rfind("load", 0) == 0 && rt_->now() - sceneSince_ > kLoadingLimitMs)
            return Failure{"the loading scene " + name + " never moves on"};
        return std::nullopt;
    }

    // The menu, left alone, holds what it held the first time.
    std::optional<Failure> settleAndCount() {
        if (suspended_) {
            rt_->input().injectSystem(eng::SystemEventType::ApplicationResume);
            suspended_ = false;
        }
        const double until = rt_->now() + kSettleMs;
        while (rt_->now() < until) {
            frame();
            if (rt_->scenes().currentName() != "mainmenu") return std::nullopt;
        }
        if (rt_->scenes().changing()) return Failure{"the change to the main menu never finishes"};
        const testing_support::Counts c = testing_support::counts(*rt_);
        if (trace_) std::fprintf(stderr, "[%ld] settled on the menu: %s\n", frames_, describe(c).c_str());
        const std::multiset<std::string> objects = stageObjects();
        if (!baseline_) {
            baseline_ = c;
            baselineObjects_ = objects;
            return std::nullopt;
        }
        if (c == *baseline_) return std::nullopt;
        std::string extra;
        for (auto& o : objects)
            if (objects.count(o) > baselineObjects_.count(o)) extra += "\n    more: " + o;
        for (auto& o : baselineObjects_)
            if (baselineObjects_.count(o) > objects.count(o)) extra += "\n    fewer: " + o;
        return Failure{"back on the main menu, the live counts are " + describe(c) + ", not " + describe(*baseline_) +
                       extra};
    }

    // What the stage shows, one line an object, for a report of what stayed behind.
    std::multiset<std::string> stageObjects() const {
        std::multiset<std::string> out;
        for (auto& o : testing_support::findAll(*rt_, [](const eng::DisplayObject&) { return true; })) {
            std::string d = "kind " + std::to_string(static_cast<int>(o->kind)) + " " + o->name;
            if (o->kind == eng::Kind::Image) d += " " + static_cast<const eng::Image&>(*o).file;
            if (o->kind == eng::Kind::Text) d += " \"" + static_cast<const eng::Text&>(*o).text() + "\"";
            out.insert(d);
        }
        return out;
    }

    static std::string describe(const testing_support::Counts& c) {
        std::ostringstream o;
        testing_support::PrintTo(c, &o);
        return o.str();
    }

    // --- Randomness

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    double uniform01() { return uniform(0.0, 1.0); }
    bool chance(double p) { return uniform01() < p; }

    unsigned seed_;
    long budget_;
    bool trace_ = std::getenv("MV_SOAK_TRACE") != nullptr;
    std::mt19937 rng_;
    SeedSetup setup_;
    Progress* progress_;
    fs::path docs_;
    eng::Runtime* rt_ = nullptr;
    long touches_ = 0, frames_ = 0;
    std::set<std::string> reached_;
    std::string lastScene_;
    double sceneSince_ = 0, changingSince_ = -1;
    bool suspended_ = false;
    int injected_ = 0, deliveredThisFrame_ = 0;  // inputs waiting for the next frame, and those of the last one
    std::optional<testing_support::Counts> baseline_;
    std::multiset<std::string> baselineObjects_;
};

// Every scene name the game registers.
std::set<std::string> everyScene() {
    std::set<std::string> all{"loadmainmenu", "mainmenu",         "stage1Select", "loadStartAni",
                              "startAni",     "loadstage1EndAni", "stage1EndAni", "skinSelect"};
    for (int k = 2; k <= 8; ++k) all.insert("skinSelect" + std::to_string(k));
    for (int n = 1; n <= game::kLevelCount; ++n) {
        all.insert("loadlevel" + std::to_string(n));
        all.insert("level" + std::to_string(n));
    }
    return all;
}

std::vector<unsigned> parseSeeds(const std::string& text) {
    std::vector<unsigned> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto dash = part.find('-');
        if (dash == std::string::npos) {
            out.push_back(static_cast<unsigned>(std::stoul(part)));
        } else {
            const unsigned a = static_cast<unsigned>(std::stoul(part.substr(0, dash)));
            const unsigned b = static_cast<unsigned>(std::stoul(part.substr(dash + 1)));
            for (unsigned s = a; s <= b; ++s) out.push_back(s);
        }
    }
    return out;
}

// The child's report, one line: touches, frames, then the scenes reached.
int runChild(unsigned seed, long touches, int out, Progress* progress) {
    Soak soak(seed, touches, progress);
    const auto failure = soak.run();
    std::string line = std::to_string(soak.touches()) + " " + std::to_string(soak.frames());
    for (auto& s : soak.reached()) line += " " + s;
    line += "\n";
    if (failure) line = "FAIL " + failure->what + "\n" + line;
    const ssize_t written = ::write(out, line.data(), line.size());
    (void)written;
    return failure ? 1 : 0;
}

struct Child {
    unsigned seed;
    pid_t pid;
    int pipe;
    Progress* progress;
    std::string report;
};

}  // namespace

int main(int argc, char** argv) {
    std::string seedsText = "1-8";
    long touches = 2000;
    int jobs = static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    bool requireAll = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seeds") seedsText = value();
        else if (a == "--touches") touches = std::stol(value());
        else if (a == "--jobs") jobs = std::max(1, std::stoi(value()));
        else if (a == "--require-all-scenes") requireAll = true;
        else {
            std::fprintf(stderr, "usage: %s [--seeds 1-24|1,5,9] [--touches N] [--jobs J] [--require-all-scenes]\n",
                         argv[0]);
            return 2;
        }
    }
    const std::vector<unsigned> seeds = parseSeeds(seedsText);

    std::vector<Child> running;
    std::set<std::string> reached;
    long allTouches = 0;
    int failed = 0;
    size_t next = 0;
    auto reap = [&] {
        int status = 0;
        const pid_t pid = ::wait(&status);
        auto it = std::find_if(running.begin(), running.end(), [pid](const Child& c) { return c.pid == pid; });
        if (it == running.end()) return;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(it->pipe, buf, sizeof buf)) > 0) it->report.append(buf, static_cast<size_t>(n));
        ::close(it->pipe);
        std::istringstream rep(it->report);
        std::string line, failure;
        if (it->report.rfind("FAIL ", 0) == 0) {
            std::getline(rep, line);
            failure = line.substr(5);
        }
        long t = it->progress->touches, f = it->progress->frames;
        std::string stats;
        std::getline(rep, stats);
        std::istringstream s(stats);
        s >> t >> f;
        std::string name;
        while (s >> name) reached.insert(name);
        allTouches += t;
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) {
            ++failed;
            if (failure.empty())
                failure = (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                               : "exited with " + std::to_string(WEXITSTATUS(status))) +
                          " in " + it->progress->scene + " (a crash or a sanitizer report above)";
        }
        std::printf("seed %u: %s, %ld touches, %ld frames\n", it->seed, ok ? "ok" : ("FAILED: " + failure).c_str(), t,
                    f);
        std::fflush(stdout);
        ::munmap(it->progress, sizeof(Progress));
        running.erase(it);
    };
    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) return 2;
            void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
            if (shared == MAP_FAILED) return 2;
            auto* progress = new (shared) Progress();
            std::fflush(stdout);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                std::exit(runChild(seeds[next], touches, fds[1], progress));  // exit, so LeakSanitizer checks the child
            }
            ::close(fds[1]);
            running.push_back({seeds[next], pid, fds[0], progress, {}});
            ++next;
        }
        reap();
    }

    std::string names;
    for (auto& r : reached) names += " " + r;
    std::printf("%zu seeds, %ld touches, %zu scenes reached:%s\n", seeds.size(), allTouches, reached.size(),
                names.c_str());
    std::vector<std::string> missing;
    for (auto& s : everyScene())
        if (!reached.count(s)) missing.push_back(s);
    if (!missing.empty()) {
        std::string list;
        for (auto& m : missing) list += " " + m;
        std::printf("scenes never reached:%s\n", list.c_str());
        if (requireAll) ++failed;
    }
    return failed ? 1 : 0;
}
