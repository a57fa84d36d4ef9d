// The shot search: plays a level headless on the virtual clock and looks for
// release points that win it in at most four shots. The physics runs at a
// fixed step, so a sequence found here wins the same way every time it is
// replayed; the level tests keep the sequences as fixtures.
//
//   find_shots LEVEL [--step UNITS] [--beam N] [--workers N] [--wait MS]
//
// Prints one fixture line per shot of the first winning sequence found:
// level, shot number, release x, release y, wait before the tap (ms).
//
// The search is a beam search over a grid of release points. Each candidate
// is played from a snapshot of the level taken with fork(): the parent plays
// the sequence so far once, and every candidate runs in a child of it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/LevelPlay.h"

namespace {

using level_play::LevelPlay;
using level_play::Outcome;
using level_play::Shot;

struct Options {
    int level = 0;
    double step = 3;
    int beam = 4;
    int workers = 4;
    double waitMs = 3000;
};

// What a candidate shot came to, as the child reports it.
struct Result {
    double rx = 0, ry = 0;
    int ok = 0;  // the flow went through
    int won = 0;
    int ended = 0;
    int monstersLeft = 99;
    int girlStanding = 1;
    long long score = 0;
};

// Better first: wins, then fewer monsters left, then more points.
bool better(const Result& a, const Result& b) {
    if (a.won != b.won) return a.won > b.won;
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

// Plays the level from its start through the shots of prefix, in this process.
std::unique_ptr<LevelPlay> replay(int level, const std::vector<Shot>& prefix) {
    auto p = std::make_unique<LevelPlay>();
    p->unlockUpTo(level);
    p->enter(level);
    for (const Shot& s : prefix) {
        if (p->ended()) break;
        p->shoot(s);
    }
    return p;
}

// Tries every candidate from the state that prefix leaves, each in a child.
std::vector<Result> tryAll(const Options& o, const std::vector<Shot>& prefix,
                           const std::vector<std::pair<double, double>>& candidates) {
    std::fflush(stdout);
    std::fflush(stderr);
    auto p = replay(o.level, prefix);
    std::vector<Result> results(candidates.size());
    if (p->ended()) return results;
    struct Running {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<Running> running;
    auto collect = [&](const Running& r) {
        Result res;
        ssize_t got = 0;
        while (got < static_cast<ssize_t>(sizeof res)) {
            const ssize_t n = ::read(r.fd, reinterpret_cast<char*>(&res) + got, sizeof res - got);
            if (n <= 0) break;
            got += n;
        }
        ::close(r.fd);
        ::waitpid(r.pid, nullptr, 0);
        if (got == static_cast<ssize_t>(sizeof res)) results[r.index] = res;
    };
    for (size_t i = 0; i < candidates.size(); ++i) {
        while (static_cast<int>(running.size()) >= o.workers) {
            collect(running.front());
            running.erase(running.begin());
        }
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            Result r;
            r.rx = candidates[i].first;
            r.ry = candidates[i].second;
            r.ok = p->shoot({r.rx, r.ry, o.waitMs}) ? 1 : 0;
            // A decision carried out late (after a ghost that left the field) still counts.
            p->until([&] { return p->ended() || p->armed(); }, 3000);
            const Outcome out = p->outcome();
            r.won = out.won;
            r.ended = out.ended;
            r.monstersLeft = out.monstersLeft;
            r.girlStanding = out.girlStanding;
            r.score = out.score;
            if (::write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
            _exit(0);
        }
        ::close(fds[1]);
        running.push_back({pid, fds[0], i});
    }
    for (const Running& r : running) collect(r);
    return results;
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
        else return false;
    }
    return o.level >= 1 && o.level <= 15 && o.step > 0 && o.beam > 0 && o.workers > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: find_shots LEVEL [--step UNITS] [--beam N] [--workers N] [--wait MS]\n");
        return 2;
    }
    const auto candidates = grid(o.step);
    std::fprintf(stderr, "level %d: %zu release points a shot\n", o.level, candidates.size());

    std::vector<std::vector<Shot>> beam{{}};
    for (int depth = 1; depth <= game::level::kShots; ++depth) {
        struct Next {
            std::vector<Shot> shots;
            Result r;
        };
        std::vector<Next> next;
        for (const auto& prefix : beam) {
            for (const Result& r : tryAll(o, prefix, candidates)) {
                if (!r.ok || !r.girlStanding) continue;
                if (r.ended && !r.won) continue;
                auto shots = prefix;
                shots.push_back({r.rx, r.ry, o.waitMs});
                next.push_back({shots, r});
            }
        }
        std::sort(next.begin(), next.end(), [](const Next& a, const Next& b) { return better(a.r, b.r); });
        if (next.empty()) break;
        std::fprintf(stderr, "  shot %d: best leaves %d monsters (score %lld)\n", depth, next.front().r.monstersLeft,
                     next.front().r.score);
        if (next.front().r.won) {
            // Of the winning shots, the one with the most winning neighbours on the
            // grid: the least sensitive to a small change in the level.
            auto samePrefix = [](const Next& a, const Next& b) {
                if (a.shots.size() != b.shots.size()) return false;
                for (size_t i = 0; i + 1 < a.shots.size(); ++i)
                    if (a.shots[i].rx != b.shots[i].rx || a.shots[i].ry != b.shots[i].ry) return false;
                return true;
            };
            auto neighbours = [&](const Next& a) {
                int n = 0;
                for (const Next& b : next)
                    if (b.r.won && samePrefix(a, b) && std::abs(a.r.rx - b.r.rx) <= o.step + 1e-9 &&
                        std::abs(a.r.ry - b.r.ry) <= o.step + 1e-9)
                        ++n;
                return n;
            };
            size_t pick = 0;
            int most = -1;
            for (size_t i = 0; i < next.size() && next[i].r.won; ++i) {
                const int n = neighbours(next[i]);
                if (n > most) {
                    most = n;
                    pick = i;
                }
            }
            std::swap(next[0], next[pick]);
            std::fprintf(stderr, "  chosen with %d winning points around it (itself included)\n", most);
            // Checked once more by a plain replay from the start, as the tests replay it.
            LevelPlay p;
            p.unlockUpTo(o.level);
            p.enter(o.level);
            if (!p.play(next.front().shots).won) {
                std::fprintf(stderr, "level %d: the win did not replay\n", o.level);
                return 1;
            }
            int k = 0;
            for (const Shot& s : next.front().shots)
                std::printf("%d\t%d\t%g\t%g\t%g\n", o.level, ++k, s.rx, s.ry, s.waitMs);
            return 0;
        }
        beam.clear();
        for (const Next& n : next) {
            if (static_cast<int>(beam.size()) >= o.beam) break;
            beam.push_back(n.shots);
        }
    }
    std::fprintf(stderr, "level %d: no win found in %d shots\n", o.level, game::level::kShots);
    return 1;
}
