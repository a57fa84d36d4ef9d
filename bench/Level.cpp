#include "bench/Level.h"

#include <string>

#include "game/StartGame.h"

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

std::unique_ptr<eng::Runtime> startedGame(const eng::RuntimeOptions& opt) {
    auto rt = std::make_unique<eng::Runtime>(opt);
    rt->render();  // the renderer is there from the start, as a window's is
    game::startGame(*rt);
    rt->advance(1100);
    return rt;
}

void enterLevel(eng::Runtime& rt, int n) {
    rt.scenes().gotoScene("level" + std::to_string(n));
    rt.frame();
}

std::unique_ptr<eng::Runtime> settledLevel(int n, int w, int h, double settleMs) {
    auto rt = startedGame(headlessOptions(w, h));
    enterLevel(*rt, n);
    rt->advance(settleMs);
    return rt;
}

}  // namespace bench
