// How long the engine's per-frame work takes: a physics step with a level's
// worth of pieces, and a software-rendered frame of a busy stage.
#include <benchmark/benchmark.h>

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
        rt.physics().addBody(r, eng::BodyType::Dynamic, {.density = 1, .friction = 0.5,
                                                          .shape = {{-6, -20}, {6, -20}, {6, 20}, {-6, 20}}});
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

// A whole frame of the busiest level, its stacks settling, without rendering.
void BM_LevelFifteenFrame(benchmark::State& state) {
    auto rt = bench::settledLevel(15);
    for (auto _ : state) rt->frame();
}
BENCHMARK(BM_LevelFifteenFrame);

}  // namespace
