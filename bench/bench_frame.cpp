// The frame against its yardsticks, each printed as a ratio:
//  - logic + physics of a level-15 frame against a plain Box2D world of the
//    same bodies, stepped in the same loop (counter "ratio");
//  - a software-rendered level-15 frame against the 33 ms a frame has
//    (counter "budget", a fraction);
//  - heap allocations, filesystem calls and presents per steady level frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/Counters.h"
#include "bench/Level.h"
#include "bench/PlainWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Both worlds start from the bodies the level has just made and settle in step.
void BM_LevelFifteenVsPlainBox2D(benchmark::State& state) {
    auto rt = bench::startedGame(bench::headlessOptions());
    bench::enterLevel(*rt, 15);
    bench::PlainWorld plain(*rt->physics().world());
    for (int i = 0; i < 90; ++i) {
        rt->frame();
        plain.step();
    }
    double engineMs = 0, plainMs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rt->frame();
        engineMs += msSince(t0);
        t0 = Clock::now();
        plain.step();
        plainMs += msSince(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bodies"] = plain.bodies();
    state.counters["engine_ms"] = engineMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["ratio"] = plainMs > 0 ? engineMs / plainMs : 0;
}
BENCHMARK(BM_LevelFifteenVsPlainBox2D)->MinTime(2.0);

// The software renderer draws a settled level 15 at w x h pixels.
void BM_SoftwareFrameLevelFifteen(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 2 / 3;
    auto rt = bench::settledLevel(15, w, h);
    rt->render();
    double ms = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rt->render();
        ms += msSince(t0);
    }
    const double per = ms / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = per;
    state.counters["budget"] = per / eng::kFrameMs;
}
BENCHMARK(BM_SoftwareFrameLevelFifteen)->Arg(480)->Arg(960)->MinTime(2.0);

// What one steady frame (logic, physics and the render) asks of the heap and
// the filesystem, at 1x and at @2x.
void BM_SteadyFrameCounts(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 2 / 3;
    auto rt = bench::settledLevel(15, w, h);
    // Ten seconds more, so that the lists a frame uses have grown to their size.
    for (int i = 0; i < 300; ++i) {
        rt->frame();
        rt->render();
    }
    bench::start();
    for (auto _ : state) {
        rt->frame();
        rt->render();
    }
    const bench::Counts c = bench::stop();
    const double n = static_cast<double>(state.iterations());
    state.counters["news_per_frame"] = c.news / n;
    state.counters["mallocs_per_frame"] = c.mallocs / n;
    state.counters["fs_per_frame"] = c.fsCalls / n;
}
BENCHMARK(BM_SteadyFrameCounts)->Arg(480)->Arg(960)->Iterations(300);

}  // namespace
