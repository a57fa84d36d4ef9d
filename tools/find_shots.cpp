// The shot search: plays a level headless on the virtual clock and looks for
// a sequence of release points (at most four shots) that wins the level from
// as many hover phases as it can.
//
//   find_shots LEVEL [--step UNITS] [--beam N] [--workers N] [--wait MS] [--hand N]
//
// A hand cannot choose the frame it lets go at: the ghost hovers, and the
// pieces go on moving a little while it does, so the same release point wins
// at one frame and loses at the next. A sequence is therefore played once per
// phase: 23 runs, the frames of one bob cycle (up and down 375 ms each); in
// run i shot k is let go level_play::hoverFramesOf(i, k) frames after its
// ghost is armed. The sequence kept wins in the most runs, with the fewest
// shots; when it wins fewer than all, its last shot is tried once more on a
// finer grid around it. Of the sequences that win as many runs (the twelve
// whose neighbours on the grid win the most), the one kept wins the most hand
// runs: a hand that hovers up to two seconds and waits 2 to 6 s before each
// tap. With --hand N the first N hand runs are played in the search as well,
// and steer it next to the runs of the bob cycle (N = 23 costs twice the time).
//
// Prints the fixture lines of the sequence kept: one a shot (level, shot
// number, release x, release y, wait before the tap in ms), then the level's
// wins line (level, "wins", one mark a run: W won, . lost; the runs won of all)
// and a comment with the hand runs won.
//
// The search is a beam search over a grid of release points. Each candidate
// is played from a snapshot of the level taken with fork(): for every run the
// parent plays the sequence so far once, and every candidate runs in a child
// of it. Every win is saved to the score store, so run it with TMPDIR on a
// memory file system (TMPDIR=/dev/shm).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/LevelCount.h"
#include "play/LevelPlay.h"

namespace {

using level_play::LevelPlay;
using level_play::Outcome;
using level_play::Shot;

struct Options {
    int level = 0;
    double step = 6;
    int beam = 4;
    int workers = 4;
    double waitMs = 3000;
    int hand = 0;  // hand runs played in the search beside the runs of the bob cycle
};

// One run a frame of the bob cycle.
constexpr int kRuns = level_play::kBobCycleFrames;
// The sequences winning the most runs that are tried in the hand runs.
constexpr int kTies = 12;

// How one run plays a sequence: the frames the ghost hovers before each shot
// is touched, and the wait before each tap.
struct RunSpec {
    std::vector<int> hoverFrames;
    std::vector<double> waitMs;
};

// A hand also hovers longer than one bob cycle before it lets go, and taps
// to go on 2 to 6 s after the tap is awaited: the hand runs, the same for
// every search, let go 0 to 60 frames into the hover and tap after a wait
// drawn from that span.
std::vector<RunSpec> handRuns() {
    constexpr int kHandRuns = 23, kHoverFramesMost = 60;
    constexpr double kWaitLeastMs = 2000, kWaitMostMs = 6000;
    std::mt19937 draw(1);
    std::uniform_int_distribution<int> hover(0, kHoverFramesMost);
    std::uniform_real_distribution<double> wait(kWaitLeastMs, kWaitMostMs);
    std::vector<RunSpec> runs(kHandRuns);
    for (RunSpec& r : runs)
        for (int k = 0; k < game::level::kShots; ++k) {
            r.hoverFrames.push_back(hover(draw));
            r.waitMs.push_back(wait(draw));
        }
    return runs;
}

// The runs of a search: one a frame of the bob cycle, each shot waited
// for as long as the options say, then the first o.hand hand runs.
std::vector<RunSpec> searchRuns(const Options& o) {
    std::vector<RunSpec> runs(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        runs[i].hoverFrames = level_play::hoverFramesOfRun(i, game::level::kShots);
        runs[i].waitMs.assign(game::level::kShots, o.waitMs);
    }
    const auto hand = handRuns();
    runs.insert(runs.end(), hand.begin(), hand.begin() + std::min<size_t>(o.hand, hand.size()));
    return runs;
}

// What one run of a sequence came to; read back from a child as bytes.
struct Run {
    int ok = 1;  // the flow went through
    int won = 0;
    int ended = 0;
    int monstersLeft = 99;
    long long score = 0;
};

Run runOf(bool ok, const Outcome& o) { return {ok ? 1 : 0, o.won ? 1 : 0, o.ended ? 1 : 0, o.monstersLeft, o.score}; }

bool lost(const Run& r) { return !r.ok || (r.ended && !r.won); }
bool goesOn(const Run& r) { return !lost(r) && !r.ended; }

// A sequence and its runs: those of the bob cycle first, then the hand runs
// of the search.
struct Plan {
    std::vector<Shot> shots;
    std::vector<Run> runs;
    std::vector<Run> runsBefore;  // the runs of the shots but the last
    int wins = 0;                 // in the runs of the bob cycle
    int handWins = 0, losses = 0, monstersLeft = 0;
    long long score = 0;
    int around = 0;  // wins of the grid points around the last shot, itself included
    void tally() {
        wins = handWins = losses = monstersLeft = 0;
        score = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            const Run& r = runs[i];
            (i < static_cast<size_t>(kRuns) ? wins : handWins) += r.won;
            losses += lost(r) ? 1 : 0;
            monstersLeft += r.won ? 0 : r.monstersLeft;
            score += r.score;
        }
    }
    bool anyGoesOn() const { return std::any_of(runs.begin(), runs.end(), goesOn); }
};

// Better first: more wins, more hand wins, a steadier neighbourhood, fewer
// losses, fewer monsters left, more points.
bool better(const Plan& a, const Plan& b) {
    if (a.wins != b.wins) return a.wins > b.wins;
    if (a.handWins != b.handWins) return a.handWins > b.handWins;
    if (a.around != b.around) return a.around > b.around;
    if (a.losses != b.losses) return a.losses < b.losses;
    if (a.monstersLeft != b.monstersLeft) return a.monstersLeft < b.monstersLeft;
    return a.score > b.score;
}

// Release points worth trying: from the ghost back and down to where the
// launch force reaches its limit on both axes.
std::vector<std::pair<double, double>> grid(double step) {
    const double x0 = game::level::launchX, y0 = game::level::launchY;
    const double reach = game::level::launchForceLimit / -game::level::launchForcePerUnit;  // about 111.6
    std::vector<std::pair<double, double>> out;
    for (double dx = step; dx <= reach + step; dx += step)
        for (double dy = 0; dy <= reach + step; dy += step) out.push_back({x0 - dx, y0 + dy});
    return out;
}

// Shot k of shots with the wait before its tap that run plays it with.
Shot asPlayed(const RunSpec& run, const std::vector<Shot>& shots, size_t k) {
    Shot s = shots[k];
    s.waitMs = run.waitMs[k];
    return s;
}

// Plays the level from its start through the shots of prefix as run plays
// them, and on to the frame the next shot is let go at.
std::unique_ptr<LevelPlay> replay(int level, const std::vector<Shot>& prefix, const RunSpec& run) {
    auto p = std::make_unique<LevelPlay>();
    p->unlockUpTo(level);
    p->enter(level);
    for (size_t k = 0; k < prefix.size(); ++k) {
        if (p->ended() || !p->shoot(asPlayed(run, prefix, k), run.hoverFrames[k])) break;
    }
    if (p->until([&] { return p->ended() || p->armed(); }, 10000) && !p->ended())
        p->frames(run.hoverFrames[prefix.size()]);
    return p;
}

// Runs one child a candidate, at most workers at a time, and collects what
// each reports.
class Children {
public:
    explicit Children(int workers) : workers_(workers) {}

    template <class Play>
    void start(size_t index, Play play) {
        while (static_cast<int>(running_.size()) >= workers_) collectFirst();
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        const pid_t pid = ::fork();
        if (pid < 0) std::abort();
        if (pid == 0) {
            ::close(fds[0]);
            const Run r = play();
            if (::write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
            _exit(0);
        }
        ::close(fds[1]);
        running_.push_back({pid, fds[0], index});
    }

    // Waits for every child; gives each one's index with what it reported (a
    // child that reported nothing counts as a flow that got stuck).
    std::vector<std::pair<size_t, Run>> finish() {
        while (!running_.empty()) collectFirst();
        return std::move(done_);
    }

private:
    struct Running {
        pid_t pid;
        int fd;
        size_t index;
    };
    void collectFirst() {
        const Running c = running_.front();
        running_.erase(running_.begin());
        Run r;
        ssize_t got = 0;
        while (got < static_cast<ssize_t>(sizeof r)) {
            const ssize_t n = ::read(c.fd, reinterpret_cast<char*>(&r) + got, sizeof r - got);
            if (n <= 0) break;
            got += n;
        }
        ::close(c.fd);
        ::waitpid(c.pid, nullptr, 0);
        if (got != static_cast<ssize_t>(sizeof r)) r = Run{0};
        done_.push_back({c.index, r});
    }
    int workers_;
    std::vector<Running> running_;
    std::vector<std::pair<size_t, Run>> done_;
};

// Every candidate as the next shot of plan, played in every run that goes on.
std::vector<Plan> extend(const Options& o, const Plan& plan, const std::vector<std::pair<double, double>>& candidates) {
    std::vector<Plan> out(candidates.size());
    for (size_t c = 0; c < candidates.size(); ++c) {
        out[c].shots = plan.shots;
        out[c].shots.push_back({candidates[c].first, candidates[c].second, o.waitMs});
        out[c].runs = out[c].runsBefore = plan.runs;
    }
    const std::vector<RunSpec> runs = searchRuns(o);
    for (size_t run = 0; run < runs.size(); ++run) {
        if (!goesOn(plan.runs[run])) continue;
        std::fflush(stdout);
        std::fflush(stderr);
        auto p = replay(o.level, plan.shots, runs[run]);
        Children children(o.workers);
        for (size_t c = 0; c < candidates.size(); ++c) {
            const Shot shot = asPlayed(runs[run], out[c].shots, plan.shots.size());
            children.start(c, [&] {
                const bool ok = p->shoot(shot);
                // A decision carried out late (after a ghost that left the field) still counts.
                p->until([&] { return p->ended() || p->armed(); }, 3000);
                return runOf(ok, p->outcome());
            });
        }
        for (const auto& [c, r] : children.finish()) out[c].runs[run] = r;
    }
    for (Plan& n : out) n.tally();
    // The neighbourhood of each candidate: the wins of the points around it.
    std::map<std::pair<long, long>, int> winsAt;
    auto key = [&](const Shot& s) { return std::make_pair(std::lround(s.rx / o.step), std::lround(s.ry / o.step)); };
    for (const Plan& n : out) winsAt[key(n.shots.back())] = n.wins;
    for (Plan& n : out) {
        const auto [kx, ky] = key(n.shots.back());
        for (long dx = -1; dx <= 1; ++dx)
            for (long dy = -1; dy <= 1; ++dy) {
                const auto it = winsAt.find({kx + dx, ky + dy});
                if (it != winsAt.end()) n.around += it->second;
            }
    }
    return out;
}

// Better to go on from: fewer runs lost, fewer monsters left, more wins.
bool promising(const Plan& a, const Plan& b) {
    if (a.losses != b.losses) return a.losses < b.losses;
    if (a.monstersLeft != b.monstersLeft) return a.monstersLeft < b.monstersLeft;
    if (a.wins != b.wins) return a.wins > b.wins;
    return a.around > b.around;
}

// The plans to go on from, taken in turn from the best and from the most
// promising: no two of them a grid step apart after the same shots, and each
// with a run left that goes on.
std::vector<Plan> nextBeam(const Options& o, std::vector<Plan> sorted) {
    auto close = [&](const Plan& a, const Plan& b) {
        const size_t n = a.shots.size();
        for (size_t i = 0; i + 1 < n; ++i)
            if (a.shots[i].rx != b.shots[i].rx || a.shots[i].ry != b.shots[i].ry) return false;
        return std::abs(a.shots[n - 1].rx - b.shots[n - 1].rx) <= o.step + 1e-9 &&
               std::abs(a.shots[n - 1].ry - b.shots[n - 1].ry) <= o.step + 1e-9;
    };
    std::vector<Plan> hopeful = sorted;
    std::sort(hopeful.begin(), hopeful.end(), promising);
    std::vector<Plan> beam;
    size_t i = 0, j = 0;
    for (int turn = 0; static_cast<int>(beam.size()) < o.beam; ++turn) {
        const std::vector<Plan>& from = turn % 2 == 0 ? sorted : hopeful;
        size_t& at = turn % 2 == 0 ? i : j;
        while (at < from.size() && (!from[at].anyGoesOn() || std::any_of(beam.begin(), beam.end(), [&](const Plan& b) {
                   return close(from[at], b);
               })))
            ++at;
        if (at < from.size()) beam.push_back(from[at++]);
        if (i >= sorted.size() && j >= hopeful.size()) break;
    }
    return beam;
}

// "(rx, ry) (rx, ry) ..." of a sequence.
std::string describe(const std::vector<Shot>& shots) {
    std::string d;
    char b[64];
    for (const Shot& s : shots) {
        std::snprintf(b, sizeof b, "%s(%g, %g)", d.empty() ? "" : " ", s.rx, s.ry);
        d += b;
    }
    return d;
}

// The marks of a plan's runs: W won, . lost.
std::string marks(const std::vector<Run>& runs) {
    std::string m;
    for (int i = 0; i < kRuns; ++i) m += runs[i].won ? 'W' : '.';
    return m;
}

// The last shot of plan tried again on a grid three times finer, one coarse
// step around it each way; the plan itself when none of them wins more.
Plan refine(const Options& o, const Plan& plan) {
    const Shot last = plan.shots.back();
    Options fine = o;
    fine.step = o.step / 3;
    std::vector<std::pair<double, double>> points;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) points.push_back({last.rx + i * fine.step, last.ry + j * fine.step});
    Plan prefix;
    prefix.shots.assign(plan.shots.begin(), plan.shots.end() - 1);
    prefix.runs = plan.runsBefore;
    auto tried = extend(fine, prefix, points);
    std::sort(tried.begin(), tried.end(), better);
    return tried.front().wins > plan.wins ? tried.front() : plan;
}

// The hand runs that shots win, each played from the start in a child.
int handWins(const Options& o, const std::vector<Shot>& shots) {
    std::fflush(stdout);
    std::fflush(stderr);
    const std::vector<RunSpec> runs = handRuns();
    Children children(o.workers);
    for (size_t i = 0; i < runs.size(); ++i) {
        children.start(i, [&] {
            std::vector<Shot> played = shots;
            for (size_t k = 0; k < played.size(); ++k) played[k].waitMs = runs[i].waitMs[k];
            LevelPlay p;
            p.unlockUpTo(o.level);
            p.enter(o.level);
            return runOf(true, p.play(played, runs[i].hoverFrames));
        });
    }
    int wins = 0;
    for (const auto& [i, r] : children.finish()) wins += r.won;
    return wins;
}

// Of plans that win as many runs of the bob cycle, the one that wins the
// most hand runs (the first of them on a tie), with the hand runs it wins.
std::pair<Plan, int> steadiestForAHand(const Options& o, const std::vector<Plan>& ties) {
    size_t pick = 0;
    int most = -1;
    for (size_t i = 0; i < ties.size(); ++i) {
        const int w = handWins(o, ties[i].shots);
        std::fprintf(stderr, "    %s: %d of %zu hand runs\n", describe(ties[i].shots).c_str(), w, handRuns().size());
        if (w > most) {
            most = w;
            pick = i;
        }
    }
    return {ties[pick], most};
}

// Plays shots from the start once a run, as the tests replay them.
std::string replayMarks(const Options& o, const std::vector<Shot>& shots) {
    std::string m;
    for (int run = 0; run < kRuns; ++run) {
        LevelPlay p;
        p.unlockUpTo(o.level);
        p.enter(o.level);
        m += p.play(shots, level_play::hoverFramesOfRun(run, shots.size())).won ? 'W' : '.';
    }
    return m;
}

bool parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.level = std::atoi(argv[1]);
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        const double v = std::atof(argv[i + 1]);
        if (k == "--step") o.step = v;
        else if (k == "--beam") o.beam = static_cast<int>(v);
        else if (k == "--workers") o.workers = static_cast<int>(v);
        else if (k == "--wait") o.waitMs = v;
        else if (k == "--hand") o.hand = static_cast<int>(v);
        else return false;
    }
    if (argc % 2 != 0) return false;  // an option without its value
    return o.level >= 1 && o.level <= game::kLevelCount && o.step > 0 && o.beam > 0 && o.workers > 0 && o.waitMs >= 0 &&
           o.hand >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: find_shots LEVEL [--step UNITS] [--beam N] [--workers N] [--wait MS] [--hand N]\n");
        return 2;
    }
    const auto candidates = grid(o.step);
    std::fprintf(stderr, "level %d: %zu release points a shot, %d phases\n", o.level, candidates.size(), kRuns);

    Plan best;
    best.runs.assign(searchRuns(o).size(), Run{});
    std::vector<Plan> ties;  // the best of the depth best comes from, that win as many runs
    std::vector<Plan> beam{best};
    for (int depth = 1; depth <= game::level::kShots && !beam.empty(); ++depth) {
        std::vector<Plan> next;
        for (const Plan& plan : beam) {
            auto more = extend(o, plan, candidates);
            next.insert(next.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
        std::sort(next.begin(), next.end(), better);
        if (next.empty()) break;
        const Plan& top = next.front();
        std::fprintf(stderr, "  shot %d: best wins %d of %d (%s), %d hand runs, %d around it\n", depth, top.wins, kRuns,
                     marks(top.runs).c_str(), top.handWins, top.around);
        if (top.wins > best.wins) {
            best = top;
            ties.clear();
            for (const Plan& p : next)
                if (p.wins == top.wins && static_cast<int>(ties.size()) < kTies) ties.push_back(p);
        }
        if (best.wins == kRuns) break;
        beam = nextBeam(o, next);
    }
    if (best.wins == 0) {
        std::fprintf(stderr, "level %d: no win found in %d shots\n", o.level, game::level::kShots);
        return 1;
    }
    if (best.wins < kRuns) {
        const Plan refined = refine(o, best);
        if (refined.wins > best.wins) ties = {refined};
        std::fprintf(stderr, "  finer grid around the last shot: wins %d of %d (%s)\n", refined.wins, kRuns,
                     marks(refined.runs).c_str());
    }
    std::fprintf(stderr, "  %zu sequences win %d of %d; the one kept wins the most hand runs:\n", ties.size(),
                 ties.front().wins, kRuns);
    int handWon = 0;
    std::tie(best, handWon) = steadiestForAHand(o, ties);
    // Checked once more by plain replays from the start, as the tests replay it.
    const std::string found = marks(best.runs), replayed = replayMarks(o, best.shots);
    if (replayed != found) {
        std::fprintf(stderr, "level %d: the wins did not replay (%s found, %s replayed)\n", o.level, found.c_str(),
                     replayed.c_str());
        return 1;
    }
    int k = 0;
    for (const Shot& s : best.shots) std::printf("%d\t%d\t%g\t%g\t%g\n", o.level, ++k, s.rx, s.ry, s.waitMs);
    std::printf("%d\twins\t%s\t%d/%d\n", o.level, found.c_str(), best.wins, kRuns);
    std::printf("# level %d wins %d of %zu hand runs\n", o.level, handWon, handRuns().size());
    return 0;
}
