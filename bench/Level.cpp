/*
 * Brings the game to a chosen level on a runtime without a window, for the benchmarks.
 * settledLevel chains the other steps: options, a started game, the level's scene, then enough
 * game time for its stacks to settle.
 */
#include "bench/Level.h"

#include <string>

namespace bench {

eng::RuntimeOptions headlessOptions(int w, int h) {
    eng::RuntimeOptions o;
    o.headless = true;
    o.assetDir = MV_ASSET_DIR;
    o.documentsDir = "/tmp/mv-bench-docs";
    o.echoConsole = false;
    o.surfaceWidth = w;
    o.surfaceHeight = h;
    return o;
}

GameRun startedGame(const eng::RuntimeOptions& opt) {
    GameRun run;
    run.runtime = std::make_unique<eng::Runtime>(opt);
    run->render();  // the renderer is there from the start, as a window's is
    run.game = std::make_unique<game::StartedGame>(*run);
    // Also runs past the 1000 ms timer that start-up sets for its full-screen advert.
    run->advance(1100);
    return run;
}

void enterLevel(eng::Runtime& rt, int n) {
    rt.scenes().gotoScene("level" + std::to_string(n));
    rt.frame();
}

GameRun settledLevel(int n, int w, int h, double settleMs) {
    auto rt = startedGame(headlessOptions(w, h));
    enterLevel(*rt, n);
    rt->advance(settleMs);
    return rt;
}

}  // namespace bench
