// How long the engine's per-frame work takes: a physics step with a level's
// worth of pieces, a software-rendered frame of a busy stage, and what
// smoothing turned pictures adds to one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Level.h"
#include "platform/Runtime.h"

namespace {

void BM_PhysicsStepThirtyPieces(benchmark::State& state) {
    eng::Runtime rt(bench::headlessOptions());
    rt.physics().start(true);
    rt.physics().setGravity(0, 11);
    auto ground = eng::newRect(*rt.stage(), 0, 264, 960, 56);
    rt.physics().addBody(ground, eng::BodyType::Static, {.friction = 0.5});
    for (int i = 0; i < 30; ++i) {
        auto r = eng::newRect(*rt.stage(), 560 + (i % 6) * 50, 40 + (i / 6) * 45, 12, 40);
        rt.physics().addBody(r, eng::BodyType::Dynamic,
                             {.density = 1, .friction = 0.5, .shape = {{-6, -20}, {6, -20}, {6, 20}, {-6, 20}}});
    }
    for (auto _ : state) rt.frame();
}
BENCHMARK(BM_PhysicsStepThirtyPieces);

void BM_SoftwareFrameTwoHundredImages(benchmark::State& state) {
    eng::Runtime rt(bench::headlessOptions());
    eng::newImage(*rt.stage(), "altbackground1.png", 480, 320, 240, 160);
    for (int i = 0; i < 200; ++i) {
        auto img = eng::newImage(*rt.stage(), "horizontal-wood.png", 98, 14, (i * 37) % 480, (i * 53) % 320);
        img->rotation = i * 7;
    }
    for (auto _ : state) rt.render();
}
BENCHMARK(BM_SoftwareFrameTwoHundredImages);

// What smoothing a turned picture costs: a 960 x 640 frame (the window's) of
// a hundred planks, turned, against the same planks unturned, which are
// copied a texel to a pixel. Counters: each frame's time, their ratio, and
// the time smoothing adds per turned plank.
void BM_SmoothedPlanksAgainstCopiedOnes(benchmark::State& state) {
    constexpr int kPlanks = 100;
    eng::Runtime rt(bench::headlessOptions(960, 640));
    eng::newImage(*rt.stage(), "altbackground1.png", 480, 320, 240, 160);
    std::vector<eng::ImagePtr> planks;
    for (int i = 0; i < kPlanks; ++i)
        planks.push_back(
            eng::newImage(*rt.stage(), "horizontal-wood.png", 98, 14, 40 + (i % 10) * 44, 20 + (i / 10) * 30));
    auto turn = [&](bool turned) {
        for (int i = 0; i < kPlanks; ++i) planks[i]->rotation = turned ? 3 + i * 7 : 0;
    };
    using Clock = std::chrono::steady_clock;
    double turnedMs = 0, copiedMs = 0;
    for (auto _ : state) {
        turn(true);
        auto t0 = Clock::now();
        rt.render();
        turnedMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        turn(false);
        t0 = Clock::now();
        rt.render();
        copiedMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["turned_ms"] = turnedMs / n;
    state.counters["copied_ms"] = copiedMs / n;
    state.counters["ratio"] = copiedMs > 0 ? turnedMs / copiedMs : 0;
    state.counters["us_per_turned_plank"] = (turnedMs - copiedMs) / n * 1000 / kPlanks;
}
BENCHMARK(BM_SmoothedPlanksAgainstCopiedOnes)->MinTime(1.0);

// A whole frame of the busiest level, its stacks settling, without rendering.
void BM_LevelFifteenFrame(benchmark::State& state) {
    auto rt = bench::settledLevel(15);
    for (auto _ : state) rt->frame();
}
BENCHMARK(BM_LevelFifteenFrame);

}  // namespace
